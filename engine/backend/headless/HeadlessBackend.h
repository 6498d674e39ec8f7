#pragma once
// Runs the engine with no window and no audio device: every frame lasts the
// same fixed time, input comes from scripts and tests (queued straight into
// engine.input()), and sounds are only recorded (engine.audio().history()).
// The same script therefore gives the same frames on every machine.
#include <cstdint>
#include <memory>

#include "engine/platform/Backend.h"
#include "engine/platform/FrameLoop.h"

namespace engine {

class Engine;

class HeadlessBackend : public Backend {
public:
    static constexpr double kDefaultFrameSeconds = 1.0 / 60.0;

    explicit HeadlessBackend(double frameSeconds = kDefaultFrameSeconds);

    double frameSeconds() const { return frameSeconds_; }

    // Scripted input is already queued in the engine's input service.
    void pollInput(Input&) override {}
    AudioOutput* audioOutput() override { return nullptr; }

    // One frame of the fixed duration, through the frame loop every front end shares.
    void runFrame(Engine& engine);
    // The loop of the engine last run (null before the first frame): whether it
    // would sleep now, were it a window.
    const FrameLoop* loop() const { return loop_.get(); }
    // `count` frames, stopping early once the game has asked to quit; the number run.
    int runFrames(Engine& engine, int count);
    // Whole frames until at least `seconds` have passed (0 runs none).
    int runFor(Engine& engine, double seconds);
    // The whole frames `seconds` take: a wait never ends early.
    int framesFor(double seconds) const;

private:
    double frameSeconds_;
    Engine* loopEngine_ = nullptr;
    std::unique_ptr<FrameLoop> loop_;
};

}  // namespace engine
