#pragma once
// The window's frame loop, apart from any window system so that it runs on a
// fake clock in tests. While something moves, frames come at the engine's
// target frame rate and the loop sleeps between them instead of spinning.
// Once a frame changed nothing on the screen and nothing animates (no tween,
// frame wait, particle, awake body, touch down, pending host message), the
// loop sleeps until the next input event or the earliest timed wake-up (a
// routine's wait, a delayed call), and the time it slept reaches the game
// whole: a routine waiting 3 s wakes after 3 s, touch or no touch.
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
        // A pause between frames that input does not cut short.
        virtual void sleep(double seconds) = 0;
        virtual bool closed() = 0;
    };

    FrameLoop(Engine& engine, Host& host) : engine_(engine), host_(host) {}

    // Waits as the last frame asks, then runs one frame.
    void step();
    // Steps until the game quits or the window closes.
    void run();

    // The last frame left a still screen: the next step waits for input or a timer.
    bool idle() const { return idle_; }
    // The host time of the earliest timed wake-up while idle.
    std::optional<double> wakeAt() const { return wakeAt_; }
    double frameInterval() const;

private:
    Engine& engine_;
    Host& host_;
    std::optional<double> lastFrame_;
    double nextFrame_ = 0;
    bool idle_ = false;
    std::optional<double> wakeAt_;
};

}  // namespace engine
