#pragma once
// Game time (scaled), real time, frame and fixed-step durations.
#include <algorithm>
#include <cstdint>

namespace engine {

class Time {
public:
    float deltaTime() const { return static_cast<float>(delta_ * scale_); }
    float unscaledDeltaTime() const { return static_cast<float>(delta_); }
    float time() const { return static_cast<float>(time_); }
    double timePrecise() const { return time_; }
    float unscaledTime() const { return static_cast<float>(unscaled_); }
    double realtimeSinceStartup() const { return unscaled_; }
    float fixedDeltaTime() const { return fixedDelta_; }
    float fixedTime() const { return static_cast<float>(fixedTime_); }
    std::uint64_t frameCount() const { return frame_; }

    float timeScale() const { return static_cast<float>(scale_); }
    void setTimeScale(float scale) { scale_ = std::max(0.0f, scale); }

    int targetFrameRate() const { return targetFrameRate_; }
    void setTargetFrameRate(int fps) { targetFrameRate_ = fps; }
    bool keepScreenAwake() const { return keepAwake_; }
    void setKeepScreenAwake(bool awake) { keepAwake_ = awake; }

    // Frame loop side.
    void beginFrame(double unscaledDelta) {
        delta_ = std::min(unscaledDelta, kMaxDelta);
        unscaled_ += unscaledDelta;
        time_ += delta_ * scale_;
        ++frame_;
    }
    void advanceFixed() { fixedTime_ += fixedDelta_; }
    // Time that passed while the window slept on a still screen: game and real
    // time catch up whole (a routine waiting 3 s wakes after 3 s), unlike a
    // stalled frame, which is cut to kMaxDelta.
    void passIdle(double seconds) {
        if (!(seconds > 0)) return;
        unscaled_ += seconds;
        time_ += seconds * scale_;
        fixedTime_ += seconds * scale_;
    }
    double scaledDeltaPrecise() const { return delta_ * scale_; }
    // A long frame (a stall, a debugger) is cut so that game time does not jump.
    static constexpr double kMaxDelta = 1.0 / 3.0;

private:
    double delta_ = 0;
    double time_ = 0;
    double unscaled_ = 0;
    double fixedTime_ = 0;
    double scale_ = 1;
    float fixedDelta_ = 0.02f;
    std::uint64_t frame_ = 0;
    int targetFrameRate_ = 60;
    bool keepAwake_ = false;
};

}  // namespace engine
