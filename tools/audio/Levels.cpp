/*
 * Measures 16-bit mono clips and corrects their loudness and length. One pass over the samples
 * gives peak, mean and RMS as fractions of full scale; the limit check and the peak scaling both
 * start from it, while trimming compares raw sample values. Scaling edits the caller's clip in
 * place, trimming builds a new one.
 */
#include "tools/audio/Levels.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace tumbletop::audio {

Levels measure(const MonoClip& clip) {
    Levels l;
    // An empty clip keeps every measure at zero, and the divisions by the sample count are never
    // reached.
    if (clip.samples.empty()) return l;
    double sum = 0, squares = 0;
    size_t clipped = 0;
    for (std::int16_t s : clip.samples) {
        const double v = s / 32768.0;
        sum += v;
        squares += v * v;
        l.peak = std::max(l.peak, std::abs(v));
        if (std::abs(v) >= 0.99) ++clipped;
    }
    const double n = double(clip.samples.size());
    l.dcOffset = sum / n;
    l.rms = std::sqrt(squares / n);
    l.clippedShare = clipped / n;
    return l;
}

std::string findProblem(const MonoClip& clip, const ClipLimits& limits) {
    char why[160];
    const Levels l = measure(clip);
    // The first broken limit decides the message: a clip both short and silent is reported as too
    // short.
    if (clip.seconds() < limits.minSeconds) {
        std::snprintf(why, sizeof why, "too short (%.3f s)", clip.seconds());
    } else if (l.rms < limits.minRms) {
        std::snprintf(why, sizeof why, "silent (RMS %.4f)", l.rms);
    } else if (l.peak >= limits.maxPeak) {
        std::snprintf(why, sizeof why, "clipping (peak %.3f)", l.peak);
    } else if (std::abs(l.dcOffset) > limits.maxDcOffset) {
        std::snprintf(why, sizeof why, "DC offset %.4f", l.dcOffset);
    } else {
        return {};
    }
    return why;
}

void scaleToPeak(MonoClip& clip, double peak) {
    const double current = measure(clip).peak;
    if (current <= 0) return;
    const double gain = peak / current;
    // A peak of 8192 (0.25) with a target of 0.9 gives a gain of 3.6 and a new peak of 29491. At a
    // target of 1 the clamp stops 32768 from wrapping to a negative sample.
    for (std::int16_t& s : clip.samples) s = std::int16_t(std::clamp(std::lround(s * gain), -32767L, 32767L));
}

MonoClip trimSilence(const MonoClip& clip, double threshold, double padSeconds) {
    const auto limit = std::int16_t(std::clamp(threshold, 0.0, 1.0) * 32767);
    const auto loud = [limit](std::int16_t s) { return std::abs(int(s)) > limit; };
    const auto first = std::find_if(clip.samples.begin(), clip.samples.end(), loud);
    if (first == clip.samples.end()) return MonoClip{clip.sampleRate, {}};
    // The base of the reverse iterator lies one past the last loud sample, so it already is an
    // exclusive end.
    const auto last = std::find_if(clip.samples.rbegin(), clip.samples.rend(), loud).base();
    const auto pad = std::ptrdiff_t(padSeconds * clip.sampleRate);
    const auto begin = clip.samples.begin() + std::max<std::ptrdiff_t>(0, (first - clip.samples.begin()) - pad);
    const auto end = last + std::min<std::ptrdiff_t>(pad, clip.samples.end() - last);
    MonoClip out{clip.sampleRate, {begin, end}};
    // A short fade at each cut, so the edge never clicks.
    const size_t fade = std::min(out.samples.size() / 2, size_t(std::max<std::ptrdiff_t>(1, pad)));
    // The gain starts at 0, so the outermost sample on each side becomes zero. Half the clip is
    // the longest fade, which keeps the two ramps from overlapping.
    for (size_t i = 0; i < fade; ++i) {
        const double g = double(i) / double(fade);
        out.samples[i] = std::int16_t(out.samples[i] * g);
        out.samples[out.samples.size() - 1 - i] = std::int16_t(out.samples[out.samples.size() - 1 - i] * g);
    }
    return out;
}

}  // namespace tumbletop::audio
