#include "engine/platform/FrameLoop.h"

#include <algorithm>

#include "engine/core/Engine.h"

namespace engine {

double FrameLoop::frameInterval() const {
    const int fps = engine_.time().targetFrameRate();
    return 1.0 / (fps > 0 ? fps : 60);
}

void FrameLoop::step() {
    // What the last frame changed is saved in the time the loop would wait anyway: no
    // frame (the first one above all) waits for the disk, and nothing lies unsaved
    // while the screen stands still.
    engine_.prefs().flush();
    const double interval = frameInterval();
    double now = host_.now();
    if (idle_) {
        host_.waitForEvents(wakeAt_ ? std::max(0.0, *wakeAt_ - now) : -1.0);
    } else if (lastFrame_ && now < nextFrame_) {
        host_.sleep(nextFrame_ - now);
    }
    now = host_.now();
    double delta = lastFrame_ ? now - *lastFrame_ : interval;
    if (idle_ && delta > interval) {
        // A sleep, not a stall: the time reaches the game whole.
        engine_.time().passIdle(delta - interval);
        delta = interval;
    }
    // The next frame's time; after a late frame the schedule starts again from now.
    nextFrame_ = lastFrame_ && now - nextFrame_ < interval ? nextFrame_ + interval : now + interval;
    lastFrame_ = now;

    engine_.frame(delta);

    const FrameDemand demand = engine_.frameDemand();
    const Backend* backend = engine_.backend();
    idle_ = !demand.animating && !(backend && backend->frameChanged());
    wakeAt_.reset();
    if (demand.wakeIn) wakeAt_ = now + *demand.wakeIn;
}

void FrameLoop::run() {
    while (!engine_.quitRequested() && !host_.closed()) step();
}

}  // namespace engine
