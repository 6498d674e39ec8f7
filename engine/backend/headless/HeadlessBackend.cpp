#include "engine/backend/headless/HeadlessBackend.h"

#include <cmath>

#include "engine/core/Engine.h"

namespace engine {

HeadlessBackend::HeadlessBackend(double frameSeconds)
    : frameSeconds_(frameSeconds > 0 && std::isfinite(frameSeconds) ? frameSeconds : kDefaultFrameSeconds) {}

void HeadlessBackend::runFrame(Engine& engine) {
    engine.frame(frameSeconds_);
}

int HeadlessBackend::runFrames(Engine& engine, int count) {
    int ran = 0;
    while (ran < count && !engine.quitRequested()) {
        runFrame(engine);
        ++ran;
    }
    return ran;
}

int HeadlessBackend::framesFor(double seconds) const {
    if (!(seconds > 0)) return 0;
    // The small tolerance keeps 0.5 s at 1/60 s per frame at 30 frames, not 31.
    return static_cast<int>(std::ceil(seconds / frameSeconds_ - 1e-6));
}

int HeadlessBackend::runFor(Engine& engine, double seconds) {
    return runFrames(engine, framesFor(seconds));
}

}  // namespace engine
