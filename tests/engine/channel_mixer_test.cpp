// Mixing without a device: what the sound card would be sent for each
// sequence of plays, stops and buffers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/ChannelMixer.h"
#include "engine/audio/Limiter.h"

namespace engine {
namespace {

// The same samples on both sides.
StereoFrames mono(std::vector<std::int16_t> samples) {
    StereoFrames out;
    // Left and right alternate in one flat array, two entries a frame: {1000, 2000} becomes {1000,
    // 1000, 2000, 2000}.
    for (std::int16_t s : samples) out.insert(out.end(), {s, s});
    return out;
}

// What the card gets for a voice playing `samples` alone, at a voice's headroom.
StereoFrames atVoiceLevel(std::vector<int> samples) {
    std::vector<std::int16_t> out;
    // Callers pass the sum of all voices before the gain, so scaling and rounding happen once, on
    // the sum. Rounding each voice first could end one off.
    for (int s : samples) out.push_back(static_cast<std::int16_t>(std::lrint(s * ChannelMixer::kVoiceGain)));
    return mono(out);
}

// The frames are shared and constant, so several plays can use one sound.
std::shared_ptr<const StereoFrames> sound(std::vector<std::int16_t> samples) {
    return std::make_shared<const StereoFrames>(mono(std::move(samples)));
}

// One buffer of a case. The action runs ahead of the mix and may be null when the sounds are just
// to go on; frames counts stereo frames, not samples.
struct Step {
    std::function<void(ChannelMixer&)> before;
    int frames;
};

struct Case {
    std::string what;
    std::vector<Step> steps;
    StereoFrames expected;  // every buffer's frames one after the other
    // Counts silent voices too, which the expected samples cannot tell from ended ones.
    int playingAfter;
};

// The arguments of play are, in order, the source, the sound, whether it is a one-shot, whether it
// loops, and the volume.
TEST(ChannelMixer, SendsWhatEachSequenceOfPlaysAndStopsShouldSound) {
    const auto quarter = sound({2500, 2500, 2500});
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const std::vector<Case> cases = {
        {"two sounds add up",
         {{[&](ChannelMixer& m) {
               // 1000 + 3000 gives 4000 and 2000 - 4000 gives -2000; the third frame lies past
               // both sounds and must be silence.
               m.play(1, sound({1000, 2000}), true, false, 1);
               m.play(2, sound({3000, -4000}), true, false, 1);
           },
           3}},
         atVoiceLevel({4000, -2000, 0}),
         0},
        {"a loud sum is held at the limiter's ceiling on both sides, never wrapped",
         {{[&](ChannelMixer& m) {
               // The samples add up to 60000 before the gain, and a 16-bit sample ends at 32767;
               // wrapping would turn the loudest peaks into the opposite sign.
               m.play(1, sound({30000, -30000}), true, false, 1);
               m.play(2, sound({30000, -30000}), true, false, 1);
           },
           2}},
         mono({static_cast<std::int16_t>(Limiter::kCeiling), static_cast<std::int16_t>(-Limiter::kCeiling)}),
         0},
        {"left and right stay apart",
         {{[&](ChannelMixer& m) {
               m.play(1, std::make_shared<const StereoFrames>(StereoFrames{5000, -5000}), true, false, 1);
           },
           1}},
         {static_cast<std::int16_t>(5000 * ChannelMixer::kVoiceGain),
          static_cast<std::int16_t>(-5000 * ChannelMixer::kVoiceGain)},
         0},
        {"volume scales, and out-of-range volumes are clamped",
         {{[&](ChannelMixer& m) {
               // 8000 at half volume gives 4000, and volume 3 counts as 1, so 1000 stays 1000.
               // Both -1 and NaN count as 0, but those sounds have four frames and only three are
               // mixed, so two channels are still playing.
               m.play(1, sound({8000}), true, false, 0.5f);
               m.play(2, sound({0, 1000}), true, false, 3);
               m.play(3, sound({5000, 5000, 5000, 5000}), true, false, -1);  // silent, yet sounding
               m.play(4, sound({5000, 5000, 5000, 5000}), true, false, nan);
           },
           3}},
         atVoiceLevel({4000, 1000, 0}),
         2},
        {"a loop wraps within a buffer and across buffers",
         {{[&](ChannelMixer& m) {
               // The three-frame loop wraps to 1000 at the end of the first buffer, and the second
               // must go on from 2000, not start over.
               m.play(7, sound({1000, 2000, 3000}), false, true, 1);
           },
           4},
          {nullptr, 4}},
         atVoiceLevel({1000, 2000, 3000, 1000, 2000, 3000, 1000, 2000}),
         1},
        {"a one-shot never loops",
         {{[&](ChannelMixer& m) { m.play(7, sound({1000}), true, true, 1); }, 3}},
         atVoiceLevel({1000, 0, 0}),
         0},
        {"a sound longer than the buffer goes on in the next ones, then ends",
         {{[&](ChannelMixer& m) {
               // Five frames over three buffers of two leave one frame at the end, which must be
               // filled with silence.
               m.play(1, sound({1000, 2000, 3000, 4000, 5000}), false, false, 1);
           },
           2},
          {nullptr, 2},
          {nullptr, 2}},
         atVoiceLevel({1000, 2000, 3000, 4000, 5000, 0}),
         0},
        {"a stop cuts its source's clip at once",
         {{[&](ChannelMixer& m) { m.play(5, quarter, false, true, 1); }, 1}, {[](ChannelMixer& m) { m.stop(5); }, 2}},
         atVoiceLevel({2500, 0, 0}),
         0},
        {"a stop leaves other sources and the one-shots alone",
         {{[&](ChannelMixer& m) {
               // The first frame is 2500 + 5000 + 2500 = 10000. Stopping source 6 takes away its
               // clip only, so source 5 and the one-shot give 5000, each with a frame still to go.
               m.play(5, quarter, false, false, 1);
               m.play(6, sound({5000, 5000}), false, false, 1);
               m.play(6, quarter, true, false, 1);
           },
           1},
          {[](ChannelMixer& m) { m.stop(6); }, 1}},
         atVoiceLevel({10000, 5000}),
         2},
        {"a source's next play cuts its clip, not its one-shots",
         {{[&](ChannelMixer& m) {
               // The first frame is 5000 + 1250 = 6250. The next play replaces the clip but not
               // the one-shot, giving 5000 + 2500 = 7500; with the old clip left in, it would be
               // 8750.
               m.play(5, sound({5000, 5000}), true, false, 1);
               m.play(5, sound({1250, 1250}), false, false, 1);
           },
           1},
          {[](ChannelMixer& m) { m.play(5, sound({2500}), false, false, 1); }, 1}},
         atVoiceLevel({6250, 7500}),
         0},
        {"a stop after the clip ended spares the source now on its channel",
         {{[&](ChannelMixer& m) { m.play(5, sound({1250}), false, false, 1); }, 1},
          {[&](ChannelMixer& m) {
               // Source 5's clip ended in the first buffer, which frees its channel for source 9.
               // A stop that went by the channel once used would silence source 9.
               m.play(9, sound({5000, 5000}), false, false, 1);
               m.stop(5);
           },
           2}},
         atVoiceLevel({1250, 5000, 5000}),
         0},
        {"an empty sound plays nothing and ends nothing",
         {{[&](ChannelMixer& m) {
               // Neither the empty nor the null sound may take a channel; an empty loop would have
               // no frame to wrap to.
               m.play(1, quarter, false, false, 1);
               m.play(2, std::make_shared<const StereoFrames>(), false, true, 1);
               m.play(3, nullptr, true, false, 1);
           },
           1}},
         atVoiceLevel({2500}),
         1},
    };
    for (const Case& c : cases) {
        // A fresh mixer for each case, kept through its steps so that positions carry over from
        // buffer to buffer.
        ChannelMixer mixer;
        StereoFrames got;
        for (const Step& step : c.steps) {
            // Calling an empty std::function would throw.
            if (step.before) step.before(mixer);
            StereoFrames buffer(static_cast<std::size_t>(step.frames) * 2, 999);  // stale data must not leak
            mixer.mix(buffer.data(), step.frames);
            got.insert(got.end(), buffer.begin(), buffer.end());
        }
        EXPECT_EQ(got, c.expected) << c.what;
        EXPECT_EQ(mixer.channelsPlaying(), c.playingAfter) << c.what;
    }
}

TEST(ChannelMixer, ABurstBeyondTheFirstChannelsMakesMoreUpToTheLimit) {
    ChannelMixer mixer;
    const auto tone = sound({10, 10});
    // One-shots of the same source do not cut each other, so each play takes a channel of its own.
    for (int i = 0; i < ChannelMixer::kFirstChannels + 18; ++i) EXPECT_TRUE(mixer.play(1, tone, true, false, 1));
    EXPECT_EQ(mixer.channelsPlaying(), ChannelMixer::kFirstChannels + 18);
    for (int i = mixer.channelsPlaying(); i < ChannelMixer::kMaxChannels; ++i) mixer.play(1, tone, true, false, 1);
    EXPECT_EQ(mixer.channelCount(), ChannelMixer::kMaxChannels);
    // With every channel busy, a play is refused and must not leave source 2 marked as sounding.
    EXPECT_FALSE(mixer.play(2, tone, false, false, 1));
    EXPECT_FALSE(mixer.sourcePlaying(2));

    std::int16_t out[4];
    mixer.mix(out, 2);
    // The expected value is rounded once, on the full sum; the two frames mixed are the whole
    // tone, so every channel ends here.
    EXPECT_EQ(out[0], std::lrint(ChannelMixer::kMaxChannels * 10 * ChannelMixer::kVoiceGain));
    EXPECT_EQ(mixer.channelsPlaying(), 0);
    EXPECT_TRUE(mixer.play(2, tone, false, false, 1));  // ended channels are free again
}

TEST(ChannelMixer, ASourceSoundsUntilItsClipEndsOrIsCut) {
    ChannelMixer mixer;
    EXPECT_FALSE(mixer.sourcePlaying(3));
    mixer.play(3, sound({1000, 1000, 1000}), false, false, 1);
    mixer.play(4, sound({1000}), true, false, 1);
    EXPECT_TRUE(mixer.sourcePlaying(3));
    EXPECT_FALSE(mixer.sourcePlaying(4));  // a one-shot is nobody's clip
    std::int16_t out[4];
    // Two of the clip's three frames are used, so it still sounds; the next buffer takes the last
    // one and ends it.
    mixer.mix(out, 2);
    EXPECT_TRUE(mixer.sourcePlaying(3));
    mixer.mix(out, 2);
    EXPECT_FALSE(mixer.sourcePlaying(3));
    // A loop never ends by itself, so only stopAll can account for the silence.
    mixer.play(3, sound({1000}), false, true, 1);
    mixer.stopAll();
    EXPECT_FALSE(mixer.sourcePlaying(3));
    EXPECT_EQ(mixer.channelsPlaying(), 0);
}

// A struck bar as the game's notes are made: peak at -2 dBFS, fading over a second.
StereoFrames barNote(double hz, int frames = 44100) {
    std::vector<std::int16_t> samples;
    for (int i = 0; i < frames; ++i) {
        const double t = i / 44100.0;
        // The level falls to 1/e every 0.4 s, leaving about 0.08 of it after one second.
        samples.push_back(static_cast<std::int16_t>(0.8 * 32767 * std::exp(-t / 0.4) * std::sin(2 * M_PI * hz * t)));
    }
    return mono(samples);
}

float peakOf(const std::vector<float>& samples) {
    float peak = 0;
    for (float s : samples) peak = std::max(peak, std::fabs(s));
    return peak;
}

const double kBars[] = {523.3, 587.3, 659.3, 698.5, 784.0, 880.0, 987.8, 1046.5};  // C5 to C6

TEST(Limiter, HoldsALoudMixUnderFullScaleLeavesAQuietOneAloneAndComesBackUp) {
    // Eight bars struck together: their sum is far past full scale.
    std::vector<float> chord(44100 * 2, 0.0f);
    for (double hz : kBars) {
        const StereoFrames bar = barNote(hz);
        for (std::size_t i = 0; i < chord.size(); ++i) chord[i] += bar[i];
    }
    // Without a sum past full scale, the checks below would prove nothing about limiting.
    ASSERT_GT(peakOf(chord), 32767.0f);
    Limiter loud;
    loud.process(chord.data(), 44100);
    EXPECT_LE(peakOf(chord), Limiter::kCeiling);
    EXPECT_GT(peakOf(chord), Limiter::kCeiling * 0.99f);  // turned down just enough, not crushed

    const StereoFrames one = barNote(kBars[0]);
    std::vector<float> quiet(one.begin(), one.end());
    Limiter untouched;
    untouched.process(quiet.data(), 44100);
    // Exact equality: a mix that needs no limiting must pass through without even a rounding
    // change.
    EXPECT_EQ(quiet, std::vector<float>(one.begin(), one.end()));

    // A loud frame, then half a second of quiet: the gain is back near full.
    std::vector<float> burst(44100, 1000.0f);
    // Both sides of the first frame reach 131068, so the gain must drop to a quarter or lower to
    // fit 16 bits.
    burst[0] = burst[1] = 4 * 32767.0f;
    Limiter recovering;
    // The count is in frames: 44100 entries are 22050 stereo frames, half a second.
    recovering.process(burst.data(), 22050);
    EXPECT_LT(recovering.gain(), 1.0f);
    EXPECT_GT(recovering.gain(), 0.99f);
    EXPECT_NEAR(burst.back(), 1000.0f, 10.0f);
}

TEST(ChannelMixer, EightBarsAtOnceNeverReachFullScaleAndOneAloneStaysLoud) {
    for (int bars : {1, 2, 8}) {
        ChannelMixer mixer;
        for (int b = 0; b < bars; ++b)
            mixer.play(static_cast<std::uint64_t>(b), std::make_shared<const StereoFrames>(barNote(kBars[b])), true,
                       false, 1);
        StereoFrames out(44100 * 2);
        // 86 full buffers cover 44032 frames, and the last asks for the remaining 68; the offset
        // doubles because a frame is two samples.
        for (int at = 0; at < 44100; at += 512)  // buffers as the device asks for them
            mixer.mix(out.data() + at * 2, std::min(512, 44100 - at));
        int peak = 0;
        for (std::int16_t s : out) peak = std::max(peak, std::abs(static_cast<int>(s)));
        EXPECT_LT(peak, 32767) << bars << " bars";
        // -6 dB is a peak of about 16423. A lone bar peaks near 26000, so a voice gain below about
        // 0.63 would fail here.
        EXPECT_GE(20 * std::log10(peak / 32768.0), -6.0) << bars << " bars";
    }
}

}  // namespace
}  // namespace engine
