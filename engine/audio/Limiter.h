#pragma once
// Keeps a mix under full scale without clipping it: when the sum of the voices
// would pass the ceiling, the whole mix is turned down at once, just enough,
// and comes back up over about a tenth of a second. Left and right move
// together, so the stereo picture stays put. Works in place on a buffer of
// interleaved stereo float samples in 16-bit units; the gain carries over from
// one buffer to the next.
namespace engine {

class Limiter {
public:
    // About -1 dBFS: what the limiter lets through at most.
    static constexpr float kCeiling = 29000.0f;

    void process(float* stereo, int frames);
    float gain() const { return gain_; }

private:
    // Per frame, the share of the way back to full gain (about 0.1 s at 44.1 kHz).
    static constexpr float kRelease = 1.0f / 4410.0f;
    float gain_ = 1;
};

}  // namespace engine
