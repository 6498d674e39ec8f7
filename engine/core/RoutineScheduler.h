#pragma once
// Runs the routines and delayed calls of every component of one engine.
#include <coroutine>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Arg.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"

namespace engine {

class Component;
class Time;
class Log;

struct RoutineEntry {
    RoutineScheduler* scheduler = nullptr;
    std::uint64_t id = 0;
    Ref<Component> owner;
    std::string name;
    Routine::Handle root;
    std::coroutine_handle<> active;  // innermost running coroutine
    WaitKind wait = WaitKind::None;
    double until = 0;
    double slack = 0;         // rounding of the wait's length that still counts as reached
    std::uint64_t frame = 0;  // the frame in which the wait began
    std::uint64_t awaited = 0;
    bool running = false;
    bool done = false;
    bool stopped = false;
};

// When the routines and delayed calls next need a frame.
struct RoutineWake {
    bool nextFrame = false;           // one waits a frame (or has not run yet)
    std::optional<double> inSeconds;  // real seconds until the earliest timed one is due
};

class RoutineScheduler {
public:
    RoutineScheduler(Time& time, Log& log) : time_(time), log_(log) {}
    ~RoutineScheduler();

    RoutineHandle start(Component& owner, Routine routine, std::string name);
    void stop(RoutineHandle handle);
    void stop(const Component& owner, std::string_view name);
    void stopAll(const Component& owner);
    bool isRunning(RoutineHandle handle) const;
    std::size_t count() const;

    // Delayed calls of a named operation.
    void invoke(Component& owner, std::string name, double delay, double repeat = -1);
    void cancelInvoke(const Component& owner, std::string_view name);
    void cancelInvokes(const Component& owner);
    bool isInvoking(const Component& owner, std::string_view name) const;

    // Frame-loop steps.
    void resumeDue();  // game-time, real-time, next-frame and routine waits
    void runDueInvokes();
    void resumeEndOfFrame();
    // Seen from the start of the frame that just ran; game-time waits at time scale 0 never come.
    RoutineWake nextWake() const;

    // Routine entries looked at so far, by every call: what a test of the work
    // done per call counts (a call's work must not grow with the other routines).
    std::uint64_t visits() const { return visits_; }

    // Used by the wait awaiters.
    void beginWait(RoutineEntry& entry, WaitKind kind, double amount, std::uint64_t routineId);

private:
    bool due(const RoutineEntry& e) const;
    void resume(RoutineEntry& e);
    void finish(RoutineEntry& e);
    // Notes an entry that ended (done or stopped) for purge().
    void ended(RoutineEntry& e);
    void purge();
    RoutineEntry* find(std::uint64_t id) const;
    std::vector<RoutineEntry*>* ownedBy(const Component& owner);

    struct Invoke {
        std::uint64_t id;
        Ref<Component> owner;
        const Component* ownerPtr;
        std::string name;
        double due;
        double repeat;
        double slack;
        bool cancelled = false;
    };

    Time& time_;
    Log& log_;
    std::uint64_t nextId_ = 1;
    std::vector<std::unique_ptr<RoutineEntry>> entries_;
    // Looked up by id and by owner, so starting, stopping and destroying one
    // component's routines costs the same however many others there are.
    std::unordered_map<std::uint64_t, RoutineEntry*> byId_;
    std::unordered_map<const Component*, std::vector<RoutineEntry*>> byOwner_;
    std::vector<RoutineEntry*> ended_;  // whose frames purge() frees
    std::size_t endedInList_ = 0;       // ended entries still in entries_
    std::vector<Invoke> invokes_;
    std::uint64_t nextInvokeId_ = 1;
    // While a phase walks its snapshot of entries, purging waits until it is done,
    // so a routine that stops others from inside the walk frees nothing the walk still holds.
    int walking_ = 0;
    mutable std::uint64_t visits_ = 0;
};

}  // namespace engine
