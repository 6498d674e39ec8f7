#pragma once
// Calls the component hooks at the right moments and keeps the list of live
// (active and enabled) components that the per-frame phases walk. A phase
// sees the list as it began: what is disabled or destroyed meanwhile is
// skipped, what is created meanwhile begins next frame.
#include <cstddef>
#include <functional>
#include <vector>

#include "engine/core/Handle.h"

namespace engine {

class Component;
class SceneObject;
class RoutineScheduler;

class Lifecycle {
public:
    explicit Lifecycle(RoutineScheduler& routines) : routines_(routines) {}

    void componentAttached(Component& c);
    void componentEnabledChanged(Component& c);
    void objectActivated(SceneObject& o);
    void objectDeactivated(SceneObject& o);
    // Called when an object leaves for good: disable, stop routines, onDestroy.
    void objectDestroyed(SceneObject& o);
    void componentDestroyed(Component& c);

    // Scene building: components created meanwhile wake up together at the
    // end, once all their fields are set.
    void beginBuild() { ++buildDepth_; }
    void endBuild();
    bool building() const { return buildDepth_ > 0; }

    void runStarts();
    void forEachLive(const std::function<void(Component&)>& hook);
    void compact();
    std::size_t liveCount() const { return liveCount_; }
    bool startsPending() const { return !pendingStart_.empty(); }

private:
    void wake(Component& c);
    void goLive(Component& c);
    void leaveLive(Component& c);

    RoutineScheduler& routines_;
    int buildDepth_ = 0;
    std::vector<Component*> pendingWake_;
    std::vector<Ref<Component>> pendingStart_;  // may die before their start (a scene loaded twice)
    std::vector<Component*> live_;
    int walkDepth_ = 0;  // forEachLive calls running
    std::size_t liveCount_ = 0;
};

}  // namespace engine
