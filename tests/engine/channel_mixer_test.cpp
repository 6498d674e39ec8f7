// Mixing without a device: what the sound card would be sent for each
// sequence of plays, stops and buffers.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/ChannelMixer.h"

namespace engine {
namespace {

// The same samples on both sides.
StereoFrames mono(std::vector<std::int16_t> samples) {
    StereoFrames out;
    // Frames are interleaved, left then right: {1000, 2000} becomes {1000, 1000, 2000, 2000}.
    for (std::int16_t s : samples) out.insert(out.end(), {s, s});
    return out;
}

std::shared_ptr<const StereoFrames> sound(std::vector<std::int16_t> samples) {
    return std::make_shared<const StereoFrames>(mono(std::move(samples)));
}

struct Step {
    // Runs just before the buffer is mixed. It may be null, for a buffer that follows without any
    // call in between.
    std::function<void(ChannelMixer&)> before;
    // Counts stereo frames, so the buffer holds twice as many samples.
    int frames;
};

struct Case {
    std::string what;
    std::vector<Step> steps;
    StereoFrames expected;  // every buffer's frames one after the other
    // Channels still busy after the last buffer, silent ones included.
    int playingAfter;
};

TEST(ChannelMixer, SendsWhatEachSequenceOfPlaysAndStopsShouldSound) {
    // Shared by several cases, and at times by two channels at once, so a channel must keep its
    // own position and leave the samples as they are.
    const auto quarter = sound({2500, 2500, 2500});
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const std::vector<Case> cases = {
        {"two sounds add up",
         {{[&](ChannelMixer& m) {
               // The arguments are source, sound, one-shot, loop and volume. Both sounds have two
               // frames, so the third must be silence and both channels must be free afterwards.
               m.play(1, sound({1000, 2000}), true, false, 1);
               m.play(2, sound({3000, -4000}), true, false, 1);
           },
           3}},
         mono({4000, -2000, 0}),
         0},
        {"a loud sum is clipped on both sides, never wrapped",
         {{[&](ChannelMixer& m) {
               // The sums are 35000 and -35000. Cut to 16 bits without clipping, 35000 would come
               // out as -30536, a loud crack.
               m.play(1, sound({20000, -20000}), true, false, 1);
               m.play(2, sound({15000, -15000}), true, false, 1);
           },
           2}},
         mono({32767, -32768}),
         0},
        {"left and right stay apart",
         {{[&](ChannelMixer& m) {
               m.play(1, std::make_shared<const StereoFrames>(StereoFrames{5000, -5000}), true, false, 1);
           },
           1}},
         {5000, -5000},
         0},
        {"volume scales, and out-of-range volumes are clamped",
         {{[&](ChannelMixer& m) {
               // 8000 at 0.5 gives 4000, and a volume of 3 counts as 1. The volumes -1 and NaN
               // both count as 0; NaN needs care because every ordered comparison with it is
               // false. Those two sounds are four frames long, so after three frames they still
               // hold their channels.
               m.play(1, sound({8000}), true, false, 0.5f);
               m.play(2, sound({0, 1000}), true, false, 3);
               m.play(3, sound({5000, 5000, 5000, 5000}), true, false, -1);  // silent, yet sounding
               m.play(4, sound({5000, 5000, 5000, 5000}), true, false, nan);
           },
           3}},
         mono({4000, 1000, 0}),
         2},
        {"a loop wraps within a buffer and across buffers",
         {{[&](ChannelMixer& m) {
               // The first buffer ends one frame into the second round, so the next one must go on
               // at 2000 and not start over at 1000.
               m.play(7, sound({1000, 2000, 3000}), false, true, 1);
           },
           4},
          {nullptr, 4}},
         mono({1000, 2000, 3000, 1000, 2000, 3000, 1000, 2000}),
         1},
        {"a one-shot never loops",
         {{[&](ChannelMixer& m) { m.play(7, sound({1000}), true, true, 1); }, 3}},
         mono({1000, 0, 0}),
         0},
        {"a sound longer than the buffer goes on in the next ones, then ends",
         {{[&](ChannelMixer& m) {
               m.play(1, sound({1000, 2000, 3000, 4000, 5000}), false, false, 1);
           },
           2},
          {nullptr, 2},
          {nullptr, 2}},
         mono({1000, 2000, 3000, 4000, 5000, 0}),
         0},
        {"a stop cuts its source's clip at once",
         {{[&](ChannelMixer& m) { m.play(5, quarter, false, true, 1); }, 1}, {[](ChannelMixer& m) { m.stop(5); }, 2}},
         mono({2500, 0, 0}),
         0},
        {"a stop leaves other sources and the one-shots alone",
         {{[&](ChannelMixer& m) {
               // The first frame is 2500 + 5000 + 2500 = 10000. Stopping source 6 removes only its
               // 5000 clip, which leaves 5000 from the other clip and its own one-shot. Both have
               // one of three frames left, hence 2 channels.
               m.play(5, quarter, false, false, 1);
               m.play(6, sound({5000, 5000}), false, false, 1);
               m.play(6, quarter, true, false, 1);
           },
           1},
          {[](ChannelMixer& m) { m.stop(6); }, 1}},
         mono({10000, 5000}),
         2},
        {"a source's next play cuts its clip, not its one-shots",
         {{[&](ChannelMixer& m) {
               // 5000 + 1250 = 6250, then 5000 + 2500 = 7500. If the old clip were not cut, the
               // second frame would be 8750.
               m.play(5, sound({5000, 5000}), true, false, 1);
               m.play(5, sound({1250, 1250}), false, false, 1);
           },
           1},
          {[](ChannelMixer& m) { m.play(5, sound({2500}), false, false, 1); }, 1}},
         mono({6250, 7500}),
         0},
        {"a stop after the clip ended spares the source now on its channel",
         {{[&](ChannelMixer& m) { m.play(5, sound({1250}), false, false, 1); }, 1},
          {[&](ChannelMixer& m) {
               // Source 5's clip has already ended and its channel may now belong to source 9. A
               // stop that remembered the channel without checking its owner would silence the
               // wrong sound.
               m.play(9, sound({5000, 5000}), false, false, 1);
               m.stop(5);
           },
           2}},
         mono({1250, 5000, 5000}),
         0},
        {"an empty sound plays nothing and ends nothing",
         {{[&](ChannelMixer& m) {
               m.play(1, quarter, false, false, 1);
               // Asked to loop, an empty sound would have no frame to wrap round to, so it must be
               // turned away before it takes a channel. A null sound is treated the same way.
               m.play(2, std::make_shared<const StereoFrames>(), false, true, 1);
               m.play(3, nullptr, true, false, 1);
           },
           1}},
         mono({2500}),
         1},
    };
    for (const Case& c : cases) {
        // A new mixer for each case, so no channel carries over from the one before.
        ChannelMixer mixer;
        StereoFrames got;
        for (const Step& step : c.steps) {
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
    // The first 18 plays beyond the initial channels must also succeed, which shows that the mixer
    // grows instead of refusing or cutting older sounds.
    for (int i = 0; i < ChannelMixer::kFirstChannels + 18; ++i) EXPECT_TRUE(mixer.play(1, tone, true, false, 1));
    EXPECT_EQ(mixer.channelsPlaying(), ChannelMixer::kFirstChannels + 18);
    for (int i = mixer.channelsPlaying(); i < ChannelMixer::kMaxChannels; ++i) mixer.play(1, tone, true, false, 1);
    EXPECT_EQ(mixer.channelCount(), ChannelMixer::kMaxChannels);
    // At the limit play returns false, and the source must not be recorded as sounding.
    EXPECT_FALSE(mixer.play(2, tone, false, false, 1));
    EXPECT_FALSE(mixer.sourcePlaying(2));

    std::int16_t out[4];
    mixer.mix(out, 2);
    // Each channel adds 10. The level is low so that the sum stays below the 32767 clip, which
    // holds for up to 3276 channels. The tone is two frames long, so this one mix also ends them
    // all.
    EXPECT_EQ(out[0], ChannelMixer::kMaxChannels * 10);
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
    mixer.mix(out, 2);
    EXPECT_TRUE(mixer.sourcePlaying(3));
    // Only one of the clip's three frames is left, so it ends in the middle of this buffer.
    mixer.mix(out, 2);
    EXPECT_FALSE(mixer.sourcePlaying(3));
    // A looping clip does not end by itself, so it takes stopAll to make the source fall silent.
    mixer.play(3, sound({1000}), false, true, 1);
    mixer.stopAll();
    EXPECT_FALSE(mixer.sourcePlaying(3));
    EXPECT_EQ(mixer.channelsPlaying(), 0);
}

}  // namespace
}  // namespace engine
