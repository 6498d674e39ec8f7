/*
 * Makes and shapes sound as plain sample buffers. Times in seconds become sample counts through
 * toSamples, which mixing, reverb and fades share. The envelopes depend only on their arguments,
 * while filters, noise and delay lines carry state from one sample to the next, so each signal
 * needs its own object and its samples in order. The finishing steps change a buffer in place; the
 * reverb returns a new, longer one.
 */
#include "tools/synth/Dsp.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace tumbletop::synth {

std::size_t toSamples(double seconds) {
    // Adding 0.5 rounds to the nearest sample, and negative times count as 0: 0.1 s gives 2205
    // samples.
    return std::size_t(std::max(0.0, seconds) * kSampleRate + 0.5);
}

Buffer silence(double seconds) {
    return Buffer(toSamples(seconds), 0.0f);
}

double noteHz(int midiNote) {
    // Twelve semitones double the frequency, so note 81 gives 880 Hz.
    return 440.0 * std::pow(2.0, (midiNote - 69) / 12.0);
}

void mixInto(Buffer& dst, const Buffer& src, double atSeconds, float gain) {
    const std::size_t offset = toSamples(atSeconds);
    // Only grows, so a short src never cuts dst. Sums are not limited here and may pass 1 until
    // normalizePeak scales them.
    if (dst.size() < offset + src.size()) dst.resize(offset + src.size(), 0.0f);
    for (std::size_t i = 0; i < src.size(); ++i) dst[offset + i] += gain * src[i];
}

float strikeEnvelope(double t, double attack, double decay) {
    if (t < 0) return 0.0f;
    // An attack of 0 never gets here, which avoids dividing by zero.
    if (t < attack) return float(0.5 - 0.5 * std::cos(kPi * t / attack));
    return float(std::exp(-(t - attack) / decay));
}

float swellEnvelope(double t, double length, double attack, double release) {
    if (t < 0 || t > length) return 0.0f;
    double g = 1.0;
    if (t < attack) g = 0.5 - 0.5 * std::cos(kPi * t / attack);
    const double left = length - t;
    // Multiplies rather than replaces, so rise and fall blend when they overlap. With length 1 and
    // release 0.2, t = 0.9 gives a factor of 0.5.
    if (left < release) g *= 0.5 - 0.5 * std::cos(kPi * left / release);
    return float(g);
}

namespace {
struct FilterAngle {
    double alpha, cosine;
};
FilterAngle angleFor(double hz, double q) {
    // The upper limit, 9922.5 Hz, stays below half the sample rate, where the sine would reach 0
    // and the filter would degenerate. q must not be 0.
    const double w = 2 * kPi * std::clamp(hz, 10.0, kSampleRate * 0.45) / kSampleRate;
    return {std::sin(w) / (2 * q), std::cos(w)};
}
}  // namespace

Biquad Biquad::fromCoefficients(double b0, double b1, double b2, double a0, double a1, double a2) {
    Biquad f;
    // Dividing by a0 once here spares process a division per sample.
    f.b0_ = b0 / a0;
    f.b1_ = b1 / a0;
    f.b2_ = b2 / a0;
    f.a1_ = a1 / a0;
    f.a2_ = a2 / a0;
    return f;
}

Biquad Biquad::lowpass(double hz, double q) {
    const auto [alpha, c] = angleFor(hz, q);
    return fromCoefficients((1 - c) / 2, 1 - c, (1 - c) / 2, 1 + alpha, -2 * c, 1 - alpha);
}

Biquad Biquad::highpass(double hz, double q) {
    const auto [alpha, c] = angleFor(hz, q);
    return fromCoefficients((1 + c) / 2, -(1 + c), (1 + c) / 2, 1 + alpha, -2 * c, 1 - alpha);
}

Biquad Biquad::bandpass(double hz, double q) {
    const auto [alpha, c] = angleFor(hz, q);
    return fromCoefficients(alpha, 0, -alpha, 1 + alpha, -2 * c, 1 - alpha);
}

float Biquad::process(float x) {
    const double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    // The older value must be moved before the newer one is overwritten.
    x2_ = x1_;
    x1_ = x;
    y2_ = y1_;
    y1_ = y;
    return float(y);
}

float Noise::next() {
    // These shifts never turn a nonzero state into zero, and zero would stay zero for ever; the
    // constructor therefore replaces a seed of 0.
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return float(state_) / 2147483648.0f - 1.0f;
}

namespace {

// A feedback comb with a one-pole lowpass in the loop: the Freeverb building block.
class DampedComb {
public:
    DampedComb(std::size_t length, float feedback, float damping)
        : line_(length, 0.0f), feedback_(feedback), damping_(damping) {}
    float process(float x) {
        // Reading before writing makes the delay exactly the line's length, which must not be 0.
        const float out = line_[pos_];
        filtered_ = out * (1 - damping_) + filtered_ * damping_;
        line_[pos_] = x + filtered_ * feedback_;
        pos_ = (pos_ + 1) % line_.size();
        return out;
    }

private:
    std::vector<float> line_;
    std::size_t pos_ = 0;
    float feedback_, damping_, filtered_ = 0;
};

class Allpass {
public:
    explicit Allpass(std::size_t length) : line_(length, 0.0f) {}
    float process(float x) {
        const float delayed = line_[pos_];
        line_[pos_] = x + delayed * 0.5f;
        pos_ = (pos_ + 1) % line_.size();
        return delayed - x;
    }

private:
    std::vector<float> line_;
    std::size_t pos_ = 0;
};

}  // namespace

Buffer withReverb(const Buffer& dry, float wet, float roomSize, double tailSeconds) {
    // Freeverb's delay lengths (tuned at 44.1 kHz), halved for our rate.
    constexpr std::array<std::size_t, 4> combLengths = {558, 594, 638, 678};
    constexpr std::array<std::size_t, 2> allpassLengths = {278, 220};
    // Feedback runs from 0.7 to 0.98. Staying below 1 is what lets the echoes die away; a room
    // size of 0.7 gives 0.896.
    const float feedback = 0.7f + 0.28f * std::clamp(roomSize, 0.0f, 1.0f);
    std::vector<DampedComb> combs;
    for (auto n : combLengths) combs.emplace_back(n, feedback, 0.35f);
    std::vector<Allpass> allpasses;
    for (auto n : allpassLengths) allpasses.emplace_back(n);

    Buffer out(dry.size() + toSamples(tailSeconds), 0.0f);
    for (std::size_t i = 0; i < out.size(); ++i) {
        // Past the end of dry the input is silence, so the delay lines ring out into the tail.
        const float x = i < dry.size() ? dry[i] : 0.0f;
        float r = 0;
        // The four combs run side by side at a quarter of the input each; the allpasses then
        // follow one after the other.
        for (auto& c : combs) r += c.process(x * 0.25f);
        for (auto& a : allpasses) r = a.process(r);
        out[i] = x * (1 - wet) + r * wet;
    }
    return out;
}

void removeDc(Buffer& b) {
    // One-pole high-pass at about 10 Hz: inaudible, but keeps the mean at zero.
    const float r = 1.0f - float(2 * kPi * 10.0 / kSampleRate);
    float prevIn = 0, prevOut = 0;
    for (float& s : b) {
        // A constant input cancels in s - prevIn, and what remains shrinks by r, about 0.997, each
        // sample.
        const float out = s - prevIn + r * prevOut;
        prevIn = s;
        prevOut = out;
        s = out;
    }
}

void normalizePeak(Buffer& b, float peak) {
    float most = 0;
    for (float s : b) most = std::max(most, std::abs(s));
    // A silent or empty buffer is left alone, as there is no peak to divide by.
    if (most <= 0) return;
    const float g = peak / most;
    for (float& s : b) s *= g;
}

void fadeOut(Buffer& b, double seconds) {
    const std::size_t n = std::min(b.size(), toSamples(seconds));
    // Counts back from the end: with n = 4 the last samples are scaled by 0.75, 0.5, 0.25 and 0,
    // ending in exact silence.
    for (std::size_t i = 0; i < n; ++i) b[b.size() - 1 - i] *= float(i) / float(n);
}

}  // namespace tumbletop::synth
