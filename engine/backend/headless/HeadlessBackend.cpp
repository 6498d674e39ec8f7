#include "engine/backend/headless/HeadlessBackend.h"

#include <cmath>
#include <limits>

#include "engine/core/Engine.h"

namespace engine {

HeadlessBackend::HeadlessBackend(double frameSeconds)
    : frameSeconds_(frameSeconds > 0 && std::isfinite(frameSeconds) ? frameSeconds : kDefaultFrameSeconds) {}

void HeadlessBackend::runFrame(Engine& engine) {
    if (!loop_ || loopEngine_ != &engine) {
        loop_ = std::make_unique<FrameLoop>(engine, frameSeconds_);
        loopEngine_ = &engine;
    }
    loop_->runFrame();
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
    const double frames = std::ceil(seconds / frameSeconds_ - 1e-6);
    // A wait beyond what an int counts (`wait 1e9`, infinity) runs as many frames as it can.
    return frames >= static_cast<double>(std::numeric_limits<int>::max()) ? std::numeric_limits<int>::max()
                                                                          : static_cast<int>(frames);
}

int HeadlessBackend::runFor(Engine& engine, double seconds) {
    return runFrames(engine, framesFor(seconds));
}

}  // namespace engine
