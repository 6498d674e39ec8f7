#pragma once
// The frame loop every front end runs: the desktop window, headless runs and
// the browser. `runFrame()` is the one step each of them calls; what differs
// is only how a front end waits between steps, so the waiting is asked for
// apart from the running (`nextWait()`): a window blocks in its event queue,
// a browser's animation-frame callback asks `tick()` and returns at once.
//
// While something moves, frames come at the engine's target frame rate and
// the loop sleeps between them instead of spinning; a press ends that sleep,
// so it is answered at once rather than at the next frame time, and the
// schedule starts again from the press's frame. Once a frame changed
// nothing on the screen and nothing animates (see Engine::frameDemand), the
// loop sleeps until the next input event or the earliest timed wake-up (a
// routine's wait, a delayed call), and the time it slept reaches the game
// whole: a routine waiting 3 s wakes after 3 s, touch or no touch.
//
// Headless runs use a fixed pace instead: every frame lasts the same time
// and nothing sleeps, so a script gives the same frames on every machine.
#include <optional>

namespace engine {

class Engine;

class FrameLoop {
public:
    // The window system: its clock and its event queue.
    class Host {
    public:
        virtual ~Host() = default;
        virtual double now() = 0;  // seconds, monotonic
        // Returns when an event is queued or after `seconds` (negative: no limit).
        virtual void waitForEvents(double seconds) = 0;
        // The pause between paced frames: returns after `seconds`, or as soon as a press is
        // queued (a finger, a button or a key going down or up), so that the frame that reads
        // it runs at once. A moving pointer does not end it: moves are read at the frames' pace.
        virtual void waitForPress(double seconds) = 0;
        virtual bool closed() = 0;
    };

    // What may pass before the next frame.
    struct Wait {
        enum class Until {
            Now,            // a frame is due
            Time,           // pacing: `seconds` pass, or a press comes
            InputOrTimer,   // a still screen: the first input, or `seconds` (negative: no timer)
        };
        Until until = Until::Now;
        double seconds = 0;
    };

    // A window's loop, on the host's clock.
    FrameLoop(Engine& engine, Host& host) : engine_(engine), host_(&host) {}
    // A headless loop: every frame lasts `frameSeconds`, with no waiting.
    FrameLoop(Engine& engine, double frameSeconds);

    // How long the host may wait before the next frame (from its clock's now).
    Wait nextWait() const;
    // One frame at the host's now, the time since the last one measured as the
    // wait left it (see the .cpp); the step every front end shares.
    void runFrame();

    // A host that can block: waits as nextWait() says, then runs a frame.
    void step();
    // Steps until the game quits or the window closes.
    void run();
    // A host that calls back once per display frame and must not block (the
    // browser): runs a frame when one is due (given whether input is queued),
    // else nothing. True when a frame ran.
    bool tick(bool inputQueued);

    // The last frame left a still screen: the next step waits for input or a timer.
    bool idle() const { return idle_; }
    // The host time of the earliest timed wake-up while idle.
    std::optional<double> wakeAt() const { return wakeAt_; }
    double frameInterval() const;

private:
    double clockNow() const;
    void betweenFrames();
    double measuredDelta(double now, double interval);

    Engine& engine_;
    Host* host_ = nullptr;          // none at a fixed pace
    double fixedFrameSeconds_ = 0;  // > 0: a headless loop
    double fixedClock_ = 0;
    std::optional<double> lastFrame_;
    double nextFrame_ = 0;
    double clockDebt_ = 0;  // measured time not yet given to the game by snapped frames
    bool idle_ = false;
    std::optional<double> wakeAt_;
};

}  // namespace engine
