/*
 * Runs coroutines and delayed calls by name on behalf of components. start() runs a coroutine up
 * to its first wait, beginWait() records what it waits for, and resumeDue() or resumeEndOfFrame()
 * continues it once that is met. Ending a routine only marks and queues its entry; purge()
 * destroys the coroutine frame later and does nothing while a walk is running, so the entry
 * pointers a walk holds stay valid. Delayed calls live in a separate list that runDueInvokes()
 * serves.
 */
#include "engine/core/RoutineScheduler.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

namespace {
// Delays reach the scheduler as floats: 0.2f is 0.2 plus 3e-9, and twelve frames of 1/60 s
// sum to a hair under 0.2. A wait counts as reached within rounding of its length (a
// millionth of it, plus a microsecond), far less than any frame, so rounding never costs one.
double slackFor(double seconds) {
    return 1e-6 + std::abs(seconds) * 1e-6;
}
}  // namespace

RoutineScheduler::~RoutineScheduler() {
    // purge() clears root after destroying a frame, so an ended entry still in the list is not
    // destroyed twice.
    for (auto& e : entries_)
        if (e->root) e->root.destroy();
}

RoutineHandle RoutineScheduler::start(Component& owner, Routine routine, std::string name) {
    if (!routine.valid()) return {};
    auto entry = std::make_unique<RoutineEntry>();
    entry->scheduler = this;
    entry->id = nextId_++;
    entry->owner = Ref<Component>(owner);
    entry->name = std::move(name);
    entry->root = routine.release();
    entry->root.promise().entry = entry.get();
    entry->active = entry->root;
    RoutineEntry& e = *entry;
    // Registered in all three containers before the first resume, because the body may already
    // stop itself, look itself up or start other routines.
    entries_.push_back(std::move(entry));
    ++visits_;
    byId_.emplace(e.id, &e);
    byOwner_[&owner].push_back(&e);
    // Copied out first: a routine that never waits has ended by the time purge() runs, which may
    // free the entry.
    RoutineHandle handle{e.id};
    resume(e);  // runs synchronously up to its first wait
    purge();
    return handle;
}

void RoutineScheduler::beginWait(RoutineEntry& e, WaitKind kind, double amount, std::uint64_t routineId) {
    e.wait = kind;
    e.frame = time_.frameCount();
    e.awaited = routineId;
    switch (kind) {
        case WaitKind::GameSeconds:
            e.until = time_.timePrecise() + amount;
            e.slack = slackFor(amount);
            break;
        case WaitKind::RealSeconds:
            e.until = time_.realtimeSinceStartup() + amount;
            e.slack = slackFor(amount);
            break;
        default:
            e.until = 0;
            break;
    }
}

// An ended entry can stay in byId_ until the next purge, so done and stopped ones are reported as
// missing.
RoutineEntry* RoutineScheduler::find(std::uint64_t id) const {
    ++visits_;
    auto it = byId_.find(id);
    return it != byId_.end() && !it->second->done && !it->second->stopped ? it->second : nullptr;
}

// Keyed by address, which a new component can reuse after the old one dies. Callers therefore also
// compare each entry's owner reference.
std::vector<RoutineEntry*>* RoutineScheduler::ownedBy(const Component& owner) {
    auto it = byOwner_.find(&owner);
    return it == byOwner_.end() ? nullptr : &it->second;
}

bool RoutineScheduler::due(const RoutineEntry& e) const {
    // A wait never ends in the frame in which it began.
    if (time_.frameCount() <= e.frame) return false;
    switch (e.wait) {
        case WaitKind::GameSeconds:
            return time_.timePrecise() >= e.until - e.slack;
        case WaitKind::RealSeconds:
            return time_.realtimeSinceStartup() >= e.until - e.slack;
        case WaitKind::NextFrame:
            return true;
        case WaitKind::Routine:
            // Also true for an id that was stopped or is unknown, so the waiter is not left
            // hanging.
            return find(e.awaited) == nullptr;
        case WaitKind::EndOfFrame:
        case WaitKind::None:
            return false;
    }
    return false;
}

void RoutineScheduler::resume(RoutineEntry& e) {
    // While this is set, purge() keeps the frame, even if the body stops itself or starts another
    // routine.
    e.running = true;
    // Cleared before resuming, since a wait recorded while the body runs must survive.
    e.wait = WaitKind::None;
    e.active.resume();
    e.running = false;
    // If the body stopped itself, finish() has already queued the entry; a second queueing would
    // count it twice in purge().
    if (e.done && !e.stopped) ended(e);
    Routine::promise_type& p = e.root.promise();
    if (e.done && p.error) {
        try {
            std::rethrow_exception(p.error);
        } catch (const std::exception& ex) {
            log_.error("Routine '" + e.name + "' stopped by an error: " + ex.what());
        } catch (...) {
            log_.error("Routine '" + e.name + "' stopped by an unknown error");
        }
    }
}

void RoutineScheduler::finish(RoutineEntry& e) {
    // A running one is destroyed once it yields back to us.
    if (!e.stopped && !e.done) {
        e.stopped = true;
        ended(e);
    }
    e.stopped = true;
}

void RoutineScheduler::ended(RoutineEntry& e) {
    ended_.push_back(&e);
}

void RoutineScheduler::purge() {
    if (walking_ > 0) return;  // the walk purges when it ends
    // Only the entries that ended are visited; a running one stays for a later purge.
    std::vector<RoutineEntry*> later;
    std::vector<RoutineEntry*> ended;
    // Swapped out so that routines ended by destructors running inside destroy() join a fresh list
    // instead of changing the one being looped over.
    ended.swap(ended_);
    for (RoutineEntry* e : ended) {
        ++visits_;
        if (e->running) {
            later.push_back(e);
            continue;
        }
        if (e->root) {
            e->root.destroy();
            e->root = {};
        }
        byId_.erase(e->id);
        // Counts entries whose frame is gone but which still sit in entries_. With 100 entries the
        // full pass waits for 58 of them; a list shorter than 16 is never compacted.
        ++endedInList_;
    }
    ended_.insert(ended_.end(), later.begin(), later.end());
    // The list itself is compacted once half of it has ended: a whole pass now and then,
    // not one for every routine that stops.
    if (endedInList_ * 2 < entries_.size() + 16) return;
    visits_ += 2 * entries_.size();
    // The raw pointers go first: erasing from entries_ frees what they point at.
    for (auto& [owner, list] : byOwner_) std::erase_if(list, [](RoutineEntry* e) { return !e->root && !e->running; });
    std::erase_if(byOwner_, [](const auto& pair) { return pair.second.empty(); });
    std::erase_if(entries_, [](const std::unique_ptr<RoutineEntry>& e) { return !e->root && !e->running; });
    endedInList_ = 0;
}

void RoutineScheduler::resumeDue() {
    std::vector<RoutineEntry*> snapshot;
    snapshot.reserve(entries_.size());
    // Resumed routines may start others and grow entries_, so the walk uses a copy; newcomers are
    // not visited in this pass.
    for (auto& e : entries_) snapshot.push_back(e.get());
    visits_ += snapshot.size();
    ++walking_;
    for (RoutineEntry* e : snapshot) {
        if (e->done || e->stopped) continue;
        // The owner died without its routines being stopped first.
        if (!e->owner) {
            finish(*e);
            continue;
        }
        if (due(*e)) resume(*e);
    }
    --walking_;
    purge();
}

// Does not ask due(), so a wait begun in this same frame can end here. A routine that waits for
// the end of frame again is resumed once per call.
void RoutineScheduler::resumeEndOfFrame() {
    std::vector<RoutineEntry*> snapshot;
    visits_ += entries_.size();
    for (auto& e : entries_)
        if (e->wait == WaitKind::EndOfFrame) snapshot.push_back(e.get());
    ++walking_;
    for (RoutineEntry* e : snapshot) {
        if (e->done || e->stopped || e->wait != WaitKind::EndOfFrame) continue;
        if (!e->owner) {
            finish(*e);
            continue;
        }
        resume(*e);
    }
    --walking_;
    purge();
}

void RoutineScheduler::stop(RoutineHandle handle) {
    if (RoutineEntry* e = find(handle.id)) finish(*e);
    purge();
}

void RoutineScheduler::stop(const Component& owner, std::string_view name) {
    // finish() leaves this list untouched; only the purge() after the loop may shrink it.
    if (auto* owned = ownedBy(owner))
        for (RoutineEntry* e : *owned) {
            ++visits_;
            if (e->owner.get() == &owner && e->name == name) finish(*e);
        }
    purge();
}

void RoutineScheduler::stopAll(const Component& owner) {
    if (auto* owned = ownedBy(owner))
        for (RoutineEntry* e : *owned) {
            ++visits_;
            if (e->owner.get() == &owner) finish(*e);
        }
    purge();
}

bool RoutineScheduler::isRunning(RoutineHandle handle) const {
    return find(handle.id) != nullptr;
}

std::size_t RoutineScheduler::count() const {
    // Ended entries linger until compaction, so the size of entries_ would be too high.
    return static_cast<std::size_t>(
        std::count_if(entries_.begin(), entries_.end(), [](const auto& e) { return !e->done && !e->stopped; }));
}

// A repeat of zero or less means a single call. The same name may be queued several times, and
// cancelInvoke() then cancels them all.
void RoutineScheduler::invoke(Component& owner, std::string name, double delay, double repeat) {
    invokes_.push_back(Invoke{nextInvokeId_++, Ref<Component>(owner), &owner, std::move(name),
                              time_.timePrecise() + delay, repeat, slackFor(delay)});
}

void RoutineScheduler::cancelInvoke(const Component& owner, std::string_view name) {
    for (auto& i : invokes_)
        if (i.ownerPtr == &owner && i.name == name) i.cancelled = true;
}

void RoutineScheduler::cancelInvokes(const Component& owner) {
    for (auto& i : invokes_)
        if (i.ownerPtr == &owner) i.cancelled = true;
}

bool RoutineScheduler::isInvoking(const Component& owner, std::string_view name) const {
    return std::any_of(invokes_.begin(), invokes_.end(), [&](const Invoke& i) {
        return !i.cancelled && i.ownerPtr == &owner && i.name == name && i.owner;
    });
}

void RoutineScheduler::runDueInvokes() {
    const double now = time_.timePrecise();
    // Ids are gathered first because a call may add invokes and reallocate the list. What is added
    // meanwhile waits for the next run, even with no delay.
    std::vector<std::uint64_t> due;
    for (const auto& i : invokes_)
        if (!i.cancelled && i.owner && now >= i.due - i.slack) due.push_back(i.id);
    for (std::uint64_t id : due) {
        // Looked up again each time: an earlier call may have cancelled this one or added others.
        auto it = std::find_if(invokes_.begin(), invokes_.end(), [id](const Invoke& i) { return i.id == id; });
        if (it == invokes_.end() || it->cancelled || !it->owner) continue;
        // Owner and name are copied because the iterator may dangle once the call adds an invoke.
        Ref<Component> owner = it->owner;
        const std::string name = it->name;
        // Updated before the call, so the called method can still cancel its own repeat. The next
        // time counts from the old due time, not from now: due 1.0 with repeat 0.5, run at 1.02,
        // gives 1.5. After a long frame it catches up by one call per run.
        if (it->repeat > 0)
            it->due += it->repeat;
        else
            it->cancelled = true;
        if (Component* c = owner.get()) c->call(name);
    }
    std::erase_if(invokes_, [](const Invoke& i) { return i.cancelled || !i.owner; });
}

// Gives the real seconds until the earliest timed wait or invoke, left empty if there is none, and
// flags routines that need the very next frame.
RoutineWake RoutineScheduler::nextWake() const {
    RoutineWake wake;
    const double scale = time_.timeScale();
    auto earliest = [&wake](double seconds) {
        // An overdue wait counts as zero, not as negative time.
        seconds = std::max(0.0, seconds);
        if (!wake.inSeconds || seconds < *wake.inSeconds) wake.inSeconds = seconds;
    };
    auto gameSeconds = [&](double until) {
        // Converts game time to real time: 1 s left at scale 0.5 is 2 s. At scale 0 the wait
        // cannot end, so it contributes nothing.
        if (scale > 0) earliest((until - time_.timePrecise()) / scale);
    };
    visits_ += entries_.size();
    for (const auto& e : entries_) {
        if (e->done || e->stopped || !e->owner) continue;
        switch (e->wait) {
            case WaitKind::GameSeconds:
                gameSeconds(e->until);
                break;
            case WaitKind::RealSeconds:
                earliest(e->until - time_.realtimeSinceStartup());
                break;
            case WaitKind::NextFrame:
            case WaitKind::EndOfFrame:
            case WaitKind::None:
                wake.nextFrame = true;
                break;
            case WaitKind::Routine:
                break;  // wakes with the routine it waits for
        }
    }
    for (const auto& i : invokes_)
        if (!i.cancelled && i.owner) gameSeconds(i.due);
    return wake;
}

}  // namespace engine
