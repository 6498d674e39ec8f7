/*
 * Renders single notes by several methods: sums of decaying sine modes for the struck voices, a
 * noise-filled feedback line for the pluck, and steady tones shaped by a swell for flute and horn.
 * Each function fills a buffer of the requested length, sample by sample, and keeps no state
 * between calls. The struck and plucked voices may still be ringing at the end, so they fade out,
 * while flute and horn pass the length to their envelope instead. The pitch must be above zero, as
 * some voices divide by it.
 */
#include "tools/synth/Instruments.h"

#include <algorithm>
#include <cmath>

namespace tumbletop::synth {

Buffer mallet(double hz, double seconds, float velocity) {
    struct Mode {
        double ratio, amplitude, decay;
    };
    // Lower bars ring longer, as real ones do.
    const double ring = std::clamp(0.55 * std::sqrt(523.25 / hz), 0.25, 1.2);
    // The upper modes carry velocity here and again in the final scaling, so they follow its
    // square: a softer strike is duller as well as quieter.
    const Mode modes[] = {{1.0, 1.0, ring}, {4.0, 0.22 * velocity, ring * 0.22}, {10.0, 0.06 * velocity, 0.03}};
    Buffer out = silence(seconds);
    for (const Mode& m : modes) {
        const double f = hz * m.ratio;
        // A mode close to half the sample rate or above it would fold back as a false lower pitch,
        // so it is left out.
        if (f > kSampleRate * 0.45) continue;
        for (std::size_t i = 0; i < out.size(); ++i) {
            const double t = double(i) / kSampleRate;
            out[i] += float(m.amplitude * strikeEnvelope(t, 0.005, m.decay) * std::sin(2 * kPi * f * t));
        }
    }
    // The felt touching the wood: a faint, very short knock.
    Noise noise(std::uint32_t(hz * 100));
    Biquad knock = Biquad::bandpass(hz * 2.5, 2.0);
    // The bound by the buffer size keeps the knock inside notes shorter than 12 ms.
    for (std::size_t i = 0; i < std::min(out.size(), toSamples(0.012)); ++i) {
        const double t = double(i) / kSampleRate;
        out[i] += 0.08f * velocity * strikeEnvelope(t, 0.001, 0.004) * knock.process(noise.next());
    }
    for (float& s : out) s *= velocity;
    fadeOut(out, std::min(0.1, seconds / 4));
    return out;
}

Buffer chime(double hz, double seconds, float velocity) {
    struct Mode {
        double ratio, amplitude, decay;
    };
    // A music-box tine: a pure fundamental with a touch of octave, and the bright
    // modes of a clamped bar (6.27, 17.55) that sparkle at the strike and fade fast.
    const Mode modes[] = {
        {1.0, 1.0, 0.7}, {2.0, 0.12, 0.35}, {6.27, 0.28 * velocity, 0.06}, {17.55, 0.1 * velocity, 0.015}};
    Buffer out = silence(seconds);
    for (const Mode& m : modes) {
        const double f = hz * m.ratio;
        // Matters most for the 17.55 mode, which is the first to reach the limit as notes get
        // higher.
        if (f > kSampleRate * 0.45) continue;
        for (std::size_t i = 0; i < out.size(); ++i) {
            const double t = double(i) / kSampleRate;
            out[i] +=
                float(velocity * 0.8 * m.amplitude * strikeEnvelope(t, 0.002, m.decay) * std::sin(2 * kPi * f * t));
        }
    }
    fadeOut(out, std::min(0.1, seconds / 4));
    return out;
}

Buffer pluck(double hz, double seconds, float velocity) {
    // The two-point average in the loop adds half a sample of delay.
    const std::size_t period = std::max<std::size_t>(2, std::size_t(std::lround(kSampleRate / hz - 0.5)));
    std::vector<float> line(period);
    Noise noise(std::uint32_t(hz * 7919));
    Biquad soften = Biquad::lowpass(std::min(hz * 6, 5000.0));
    for (float& s : line) s = soften.process(noise.next());
    Buffer out = silence(seconds);
    float previous = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const std::size_t at = i % period;
        const float current = line[at];
        // Each trip round the loop averages neighbouring samples, so high frequencies die first
        // and the string mellows as it rings; 0.996 adds a small overall loss. The average needs
        // the neighbour's value from before its own overwrite, which is why previous keeps
        // current.
        line[at] = 0.996f * 0.5f * (current + previous);
        previous = current;
        out[i] = velocity * current;
    }
    fadeOut(out, std::min(0.05, seconds / 4));
    return out;
}

Buffer flute(double hz, double seconds, float velocity) {
    const double harmonics[] = {1.0, 0.28, 0.12, 0.05};
    Buffer out = silence(seconds);
    Noise noise(std::uint32_t(hz * 31));
    Biquad breathFilter = Biquad::bandpass(hz * 2, 1.5);
    double phase = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = double(i) / kSampleRate;
        // Vibrato grows in after the note has settled, as a player's does.
        const double vibrato = 1 + 0.004 * std::min(1.0, std::max(0.0, (t - 0.15) / 0.3)) * std::sin(2 * kPi * 5.2 * t);
        // Summing the phase lets the pitch waver without jumps in the wave.
        phase += 2 * kPi * hz * vibrato / kSampleRate;
        double tone = 0;
        for (int h = 0; h < 4; ++h) tone += harmonics[h] * std::sin((h + 1) * phase);
        // The breath is strongest at the onset, with a factor of 1.3, and settles towards 0.3.
        const double breath = 0.06 * breathFilter.process(noise.next()) * (0.3 + std::exp(-t / 0.05));
        out[i] = float(velocity * 0.6 * swellEnvelope(t, seconds, 0.05, 0.08) * (tone + breath));
    }
    return out;
}

Buffer horn(double hz, double seconds, float velocity) {
    Buffer out = silence(seconds);
    Biquad warm = Biquad::lowpass(std::min(hz * 5, 4000.0));
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = double(i) / kSampleRate;
        // A larger index means more overtones. It climbs from 1.2 to about 2.8 in the first 40 ms,
        // then sinks back towards 1.2, giving a brassy attack and a rounder hold.
        const double index = 1.2 + 1.8 * std::min(1.0, t / 0.04) * std::exp(-t / 0.3);
        // The modulator runs at the note's own frequency, so the overtones fall on whole multiples
        // of it and the tone stays in tune.
        const double tone = std::sin(2 * kPi * hz * t + index * std::sin(2 * kPi * hz * t));
        out[i] = warm.process(float(velocity * 0.7 * swellEnvelope(t, seconds, 0.025, 0.07) * tone));
    }
    return out;
}

}  // namespace tumbletop::synth
