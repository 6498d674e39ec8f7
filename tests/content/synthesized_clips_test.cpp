// The synthesized sounds: all present, audible, clean, and the xylophone in tune.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "tests/content/ContentPaths.h"
#include "tools/audio/Levels.h"
#include "tools/synth/Clips.h"
#include "tools/synth/Effects.h"

namespace tumbletop {
namespace {

// Reads a clip by its resource path without extension. A missing file is recorded as a failure
// here and an empty clip is returned, because the fatal ASSERT macros cannot be used in a function
// that returns a value.
audio::MonoClip readGenerated(const std::string& resource) {
    std::string error;
    auto clip = audio::readWav(content::generatedDir() / (resource + ".wav"), &error);
    EXPECT_TRUE(clip.has_value()) << resource << ": " << error;
    return clip.value_or(audio::MonoClip{});
}

TEST(SynthesizedClips, EveryClipIsWrittenAudibleAndClean) {
    for (const synth::ClipRecipe& recipe : synth::allClips()) {
        const audio::MonoClip clip = readGenerated(recipe.resourcePath());
        EXPECT_EQ(clip.sampleRate, synth::kSampleRate) << recipe.resourcePath();
        EXPECT_EQ(audio::findProblem(clip), "") << recipe.resourcePath();
    }
}

TEST(SynthesizedClips, TheGamesFindTheNamesTheyAskFor) {
    std::set<std::string> made;
    for (const auto& recipe : synth::allClips()) made.insert(recipe.resourcePath());
    const char* wanted[] = {
        "sfx/win",         "sfx/lose", "sfx/right",     "sfx/wrong",           "sfx/touch",      "sfx/coin",
        "sfx/jump",        "sfx/hurt", "sfx/water",     "sfx/dropin",          "sfx/goal",       "sfx/puck_wall",
        "sfx/puck_mallet", "sfx/pop",  "music/twinkle", "music/frere_jacques", "music/mary_lamb"};
    // The names are listed without the sounds/ prefix that the recipes' paths carry. The check
    // goes one way: recipes beyond this list do not fail it.
    for (const char* name : wanted) EXPECT_TRUE(made.count(std::string("sounds/") + name)) << name;
    for (int key = 1; key <= 8; ++key) EXPECT_TRUE(made.count("sounds/notes/" + std::to_string(key))) << key;
}

TEST(SynthesizedClips, LengthsSuitTheirUse) {
    for (const synth::ClipRecipe& recipe : synth::allClips()) {
        const double seconds = readGenerated(recipe.resourcePath()).seconds();
        if (recipe.group == "music") {
            EXPECT_GE(seconds, 15.0) << recipe.name;
            EXPECT_LE(seconds, 40.0) << recipe.name;
        } else {
            EXPECT_LE(seconds, 3.0) << recipe.name;  // effects and notes must not drag on
        }
    }
}

// The pitch of the sustain by autocorrelation: the shortest lag whose peak comes
// close to the best one (longer lags repeat the same period and would read an octave low).
double fundamentalHz(const audio::MonoClip& clip) {
    // Skips the first 0.05 s, where the attack would disturb the period, and correlates over the
    // next 0.3 s. The sums read as far as sample from + length + maxLag, so a clip must last a
    // little over 0.35 s.
    const size_t from = size_t(0.05 * clip.sampleRate), length = size_t(0.3 * clip.sampleRate);
    // Limits the search to pitches from 200 to 2000 Hz, which holds the whole scale tested below.
    // At 44100 Hz, for example, the lags run from 22 to 220.
    const size_t minLag = clip.sampleRate / 2000, maxLag = clip.sampleRate / 200;
    std::vector<double> r(maxLag + 2, 0.0);
    // One extra lag is computed at each end, so that the peak test and the interpolation have both
    // neighbours even at minLag and maxLag.
    for (size_t lag = minLag - 1; lag <= maxLag + 1; ++lag) {
        for (size_t i = from; i < from + length; ++i) r[lag] += double(clip.samples[i]) * clip.samples[i + lag];
    }
    const double best = *std::max_element(r.begin() + minLag, r.begin() + maxLag + 1);
    for (size_t lag = minLag; lag <= maxLag; ++lag) {
        if (r[lag] >= 0.9 * best && r[lag] >= r[lag - 1] && r[lag] >= r[lag + 1]) {
            // Fits a parabola through the peak and its neighbours to find the top between whole
            // lags. Values 0.8, 1.0, 0.9 give 0.5 * -0.1 / -0.3, a shift of about 0.17 towards the
            // larger neighbour. Whole lags are too coarse for the tolerance below: at 44100 Hz the
            // top key has a lag near 42, where one step changes the pitch by over 2 percent.
            const double shift = 0.5 * (r[lag - 1] - r[lag + 1]) / (r[lag - 1] - 2 * r[lag] + r[lag + 1]);
            return clip.sampleRate / (lag + shift);
        }
    }
    // No lag qualified; 0 Hz is far from any expected pitch, so the caller's check fails.
    return 0;
}

TEST(SynthesizedClips, XylophoneKeysPlayTheCMajorScaleFromC5) {
    const double expected[] = {523.25, 587.33, 659.26, 698.46, 783.99, 880.00, 987.77, 1046.50};
    for (int key = 1; key <= 8; ++key) {
        const double hz = fundamentalHz(readGenerated("sounds/notes/" + std::to_string(key)));
        EXPECT_NEAR(hz, expected[key - 1], expected[key - 1] * 0.006) << "key " << key;  // a tenth of a semitone
    }
}

}  // namespace
}  // namespace tumbletop
