#pragma once

#include <cstdint>
#include <vector>

// Small building blocks for the sound generator: buffers, envelopes, filters,
// noise and a room reverb. Everything is mono float in [-1, 1].
namespace tumbletop::synth {

inline constexpr int kSampleRate = 22050;
inline constexpr double kPi = 3.14159265358979323846;

using Buffer = std::vector<float>;

Buffer silence(double seconds);
std::size_t toSamples(double seconds);
double noteHz(int midiNote);  // 69 = A4 = 440 Hz

// Adds `src`, scaled by `gain`, into `dst` from `atSeconds` on, growing `dst` as needed.
void mixInto(Buffer& dst, const Buffer& src, double atSeconds, float gain = 1.0f);

// A smooth (raised-cosine) rise over `attack`, then exponential decay with time constant `decay`.
float strikeEnvelope(double t, double attack, double decay);
// Rise over `attack`, hold, and a smooth fall over the last `release` of `length`.
float swellEnvelope(double t, double length, double attack, double release);

// RBJ biquad filters.
class Biquad {
public:
    static Biquad lowpass(double hz, double q = 0.707);
    static Biquad highpass(double hz, double q = 0.707);
    static Biquad bandpass(double hz, double q);
    float process(float x);

private:
    static Biquad fromCoefficients(double b0, double b1, double b2, double a0, double a1, double a2);
    double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// Deterministic white noise, so every build writes the same files.
class Noise {
public:
    explicit Noise(std::uint32_t seed = 0x9E3779B9u) : state_(seed ? seed : 1) {}
    float next();  // uniform in [-1, 1]

private:
    std::uint32_t state_;
};

// A small room (four damped combs and two allpasses); `wet` is the reverb's share.
Buffer withReverb(const Buffer& dry, float wet, float roomSize = 0.7f, double tailSeconds = 1.0);

// Finishing touches every clip gets before it is written.
void removeDc(Buffer& b);
void normalizePeak(Buffer& b, float peak);
void fadeOut(Buffer& b, double seconds);

}  // namespace tumbletop::synth
