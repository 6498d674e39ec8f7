#include "engine/core/Lifecycle.h"

#include "engine/core/Component.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/SceneObject.h"

namespace engine {

namespace {
template <class F>
void walkActive(SceneObject& o, F&& f) {
    // Only the part of the subtree whose own flags are on: an inactive child
    // stays asleep when its parent wakes.
    if (!o.activeSelf() || o.isDestroying()) return;
    f(o);
    for (std::size_t i = 0; i < o.childCount(); ++i) walkActive(*o.child(i), f);
}
// The hooks called here (awake, onEnable, onDisable, onDestroy) may add
// components to the same object, which reallocates its list: walk it by
// index, up to the components it had when the walk began.
template <class F>
void forEachComponent(SceneObject& o, F&& f) {
    const std::size_t count = o.components().size();
    for (std::size_t i = 0; i < count && i < o.components().size(); ++i) f(*o.components()[i]);
}
}  // namespace

void Lifecycle::componentAttached(Component& c) {
    if (building()) {
        pendingWake_.push_back(&c);
        return;
    }
    if (c.object().activeInHierarchy()) wake(c);
}

void Lifecycle::endBuild() {
    if (--buildDepth_ > 0) return;
    std::vector<Component*> batch;
    batch.swap(pendingWake_);
    for (Component* c : batch)
        if (!c->isDestroying() && c->object().activeInHierarchy()) wake(*c);
}

void Lifecycle::wake(Component& c) {
    if (!c.awoken_) {
        c.awoken_ = true;
        c.awake();
    }
    if (c.enabled_ && !c.destroying_ && c.object().activeInHierarchy()) goLive(c);
}

void Lifecycle::goLive(Component& c) {
    if (c.live_) return;
    c.live_ = true;
    c.liveIndex_ = live_.size();
    live_.push_back(&c);
    ++liveCount_;
    c.onEnable();
    if (!c.started_) pendingStart_.emplace_back(c);
}

void Lifecycle::leaveLive(Component& c) {
    if (!c.live_) return;
    c.live_ = false;
    if (c.liveIndex_ < live_.size() && live_[c.liveIndex_] == &c) live_[c.liveIndex_] = nullptr;
    --liveCount_;
    c.onDisable();
}

void Lifecycle::componentEnabledChanged(Component& c) {
    if (building() && !c.awoken_) return;  // woken with the rest of the build
    if (c.enabled_) {
        if (c.object().activeInHierarchy()) wake(c);
    } else {
        leaveLive(c);
    }
}

void Lifecycle::objectActivated(SceneObject& o) {
    if (building()) return;
    walkActive(o, [&](SceneObject& obj) {
        forEachComponent(obj, [&](Component& c) {
            if (!c.destroying_) wake(c);
        });
    });
}

void Lifecycle::objectDeactivated(SceneObject& o) {
    // `o` itself is already inactive; walk it and its active descendants.
    auto visit = [&](SceneObject& obj) {
        forEachComponent(obj, [&](Component& c) {
            leaveLive(c);
            routines_.stopAll(c);
        });
    };
    visit(o);
    for (std::size_t i = 0; i < o.childCount(); ++i) walkActive(*o.child(i), visit);
}

void Lifecycle::componentDestroyed(Component& c) {
    leaveLive(c);
    routines_.stopAll(c);
    routines_.cancelInvokes(c);
    if (c.awoken_) c.onDestroy();
}

void Lifecycle::objectDestroyed(SceneObject& o) {
    for (std::size_t i = 0; i < o.childCount(); ++i) objectDestroyed(*o.child(i));
    forEachComponent(o, [&](Component& c) { componentDestroyed(c); });
}

void Lifecycle::runStarts() {
    if (pendingStart_.empty()) return;
    std::vector<Ref<Component>> batch;
    batch.swap(pendingStart_);
    for (const Ref<Component>& ref : batch) {
        Component* c = ref.get();
        if (!c || c->started_ || c->destroying_) continue;
        if (!c->live_) {
            continue;  // starts when it next goes live
        }
        c->started_ = true;
        c->start();
    }
}

void Lifecycle::forEachLive(const std::function<void(Component&)>& hook) {
    // The list as it was when the phase began, without copying it: what goes
    // live meanwhile is appended past `end`, what leaves is nulled in place,
    // and compact() waits until no walk is running.
    struct Walking {
        int& depth;
        explicit Walking(int& d) : depth(d) { ++depth; }
        ~Walking() { --depth; }
    } walking(walkDepth_);
    const std::size_t end = live_.size();
    for (std::size_t i = 0; i < end; ++i) {
        Component* c = live_[i];
        if (c && c->live_ && c->started_ && !c->destroying_) hook(*c);
    }
}

void Lifecycle::compact() {
    if (walkDepth_ > 0) return;
    std::size_t out = 0;
    for (Component* c : live_) {
        if (!c) continue;
        c->liveIndex_ = out;
        live_[out++] = c;
    }
    live_.resize(out);
}

}  // namespace engine
