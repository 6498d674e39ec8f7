// Whether the next frame can look different from this one without input.
#include "engine/core/Component.h"
#include "engine/core/Engine.h"

namespace engine {

FrameDemand Engine::frameDemand() {
    FrameDemand demand;
    const RoutineWake wake = routines_.nextWake();
    demand.wakeIn = wake.inSeconds;
    demand.animating = wake.nextFrame || input_.touchCount() > 0 || hostMessages_.pending() ||
                       lifecycle_.startsPending() || pendingScene_.has_value() || quit_;
    for (const auto& s : systems_) demand.animating = demand.animating || s->animating();
    if (!demand.animating)
        lifecycle_.forEachLive([&demand](Component& c) { demand.animating = demand.animating || c.animating(); });
    return demand;
}

}  // namespace engine
