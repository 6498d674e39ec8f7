#include "engine/platform/FrameLoop.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"

namespace engine {

namespace {
// A paced frame measured this close to the frame interval lasts exactly the
// interval: clock noise does not reach the game, so a window's frames are the
// headless run's frames. The noise is owed, not lost (see clockDebt_).
constexpr double kClockNoise = 1e-4;
}  // namespace

FrameLoop::FrameLoop(Engine& engine, double frameSeconds)
    : engine_(engine), fixedFrameSeconds_(frameSeconds > 0 && std::isfinite(frameSeconds) ? frameSeconds : 1.0 / 60) {}

double FrameLoop::frameInterval() const {
    const int fps = engine_.time().targetFrameRate();
    return 1.0 / (fps > 0 ? fps : 60);
}

double FrameLoop::clockNow() const {
    return host_ ? host_->now() : fixedClock_;
}

FrameLoop::Wait FrameLoop::nextWait() const {
    if (!host_ || !lastFrame_) return {};
    const double now = host_->now();
    if (idle_) return {Wait::Until::InputOrTimer, wakeAt_ ? std::max(0.0, *wakeAt_ - now) : -1.0};
    if (now < nextFrame_) return {Wait::Until::Time, nextFrame_ - now};
    return {};
}

void FrameLoop::betweenFrames() {
    // What the last frame changed is saved in the time the loop would wait anyway: no
    // frame (the first one above all) waits for the disk, and nothing lies unsaved
    // while the screen stands still.
    engine_.prefs().flush();
}

double FrameLoop::measuredDelta(double now, double interval) {
    if (!lastFrame_) return interval;
    const double owed = now - *lastFrame_ + clockDebt_;
    if (std::abs(owed - interval) < kClockNoise) {
        clockDebt_ = owed - interval;
        return interval;
    }
    clockDebt_ = 0;
    return std::max(0.0, owed);
}

void FrameLoop::runFrame() {
    const double interval = frameInterval();
    if (!host_) {
        fixedClock_ += fixedFrameSeconds_;
        lastFrame_ = fixedClock_;
        engine_.frame(fixedFrameSeconds_);
        const FrameDemand demand = engine_.frameDemand();
        const Backend* backend = engine_.backend();
        idle_ = !demand.animating && !(backend && backend->frameChanged());
        wakeAt_.reset();
        if (demand.wakeIn) wakeAt_ = fixedClock_ + *demand.wakeIn;
        betweenFrames();  // a script sees the store as a window leaves it between frames
        return;
    }
    double now = host_->now();
    // A host woken a little before the timer it waited for (a timeout counted in whole
    // milliseconds, a display's frame callback) runs the frame that timer asked for:
    // the game's time reaches the wait, rather than a frame later.
    if (idle_ && wakeAt_ && now < *wakeAt_ && *wakeAt_ - now <= interval / 2) now = *wakeAt_;
    double delta = measuredDelta(now, interval);
    if (idle_ && delta > interval) {
        // A sleep, not a stall: the time reaches the game whole, and the cap on a
        // frame's length (Time::kMaxDelta) does not cut it short.
        engine_.time().passIdle(delta - interval);
        delta = interval;
    }
    // The next frame's time. A frame on time keeps the schedule; after a late one, or an early one
    // (a press that ended the wait), it starts again from now, so no frame follows at once.
    const bool onTime = lastFrame_ && now > nextFrame_ - kClockNoise && now - nextFrame_ < interval;
    nextFrame_ = onTime ? nextFrame_ + interval : now + interval;
    lastFrame_ = now;

    engine_.frame(delta);

    const FrameDemand demand = engine_.frameDemand();
    const Backend* backend = engine_.backend();
    idle_ = !demand.animating && !(backend && backend->frameChanged());
    wakeAt_.reset();
    if (demand.wakeIn) wakeAt_ = now + *demand.wakeIn;
}

void FrameLoop::step() {
    if (host_) {
        betweenFrames();
        const Wait wait = nextWait();
        if (wait.until == Wait::Until::InputOrTimer)
            host_->waitForEvents(wait.seconds);
        else if (wait.until == Wait::Until::Time)
            host_->waitForPress(wait.seconds);
    }
    runFrame();
}

bool FrameLoop::tick(bool inputQueued) {
    if (host_) betweenFrames();
    const Wait wait = nextWait();
    // A display frame comes about every interval: a frame due before the next
    // one's callback runs now rather than a whole display frame late.
    const double early = frameInterval() / 2;
    const bool due = wait.until == Wait::Until::Now ||
                     (wait.until == Wait::Until::Time && wait.seconds <= early) ||
                     (wait.until == Wait::Until::InputOrTimer &&
                      (inputQueued || (wait.seconds >= 0 && wait.seconds <= early)));
    if (due) runFrame();
    return due;
}

void FrameLoop::run() {
    while (!engine_.quitRequested() && !(host_ && host_->closed())) step();
}

}  // namespace engine
