#pragma once

#include <string>

#include "tools/audio/Wav.h"

namespace tumbletop::audio {

// Plain measures of a clip, full scale = 1.
struct Levels {
    double rms = 0;
    double peak = 0;
    double dcOffset = 0;      // mean sample value
    double clippedShare = 0;  // share of samples at or beyond 99% of full scale
};

Levels measure(const MonoClip& clip);

// What the generators promise of every clip they write.
struct ClipLimits {
    double minSeconds = 0.03;
    double minRms = 0.01;   // about -40 dBFS: clearly audible
    double maxPeak = 0.99;  // nothing pinned at full scale
    double maxDcOffset = 0.01;
};

// Empty when the clip keeps the limits; otherwise what is wrong, for the log.
std::string findProblem(const MonoClip& clip, const ClipLimits& limits = {});

// Scales the clip so its loudest sample sits at `peak` (full scale = 1).
void scaleToPeak(MonoClip& clip, double peak);

// Cuts what lies before the first and after the last sample louder than
// `threshold`, keeping `padSeconds` of room each side, faded in and out.
MonoClip trimSilence(const MonoClip& clip, double threshold, double padSeconds);

}  // namespace tumbletop::audio
