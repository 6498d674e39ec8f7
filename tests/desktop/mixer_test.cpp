// Sound on SDL_mixer, through SDL's dummy audio driver (a device that plays
// into nothing at real speed): one-shots overlap, play() cuts its source's
// previous clip, and no device or no file is a log line and silence.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "engine/backend/sdl/SdlMixer.h"
#include "engine/core/Log.h"

namespace {

namespace fs = std::filesystem;
using engine::AudioClip;
using engine::sdl::SdlMixer;

// Two seconds of a quiet tone: long enough to still sound while the test looks.
fs::path writeTone(const std::string& name) {
    const fs::path file = fs::path(::testing::TempDir()) / ("tumbletop-" + std::to_string(::getpid()) + "-" + name + ".wav");
    const std::uint32_t rate = 22050, samples = rate * 2, bytes = samples * 2;
    std::ofstream out(file, std::ios::binary);
    auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4), u32(36 + bytes), out.write("WAVEfmt ", 8);
    u32(16), u16(1), u16(1), u32(rate), u32(rate * 2), u16(2), u16(16);
    out.write("data", 4), u32(bytes);
    for (std::uint32_t i = 0; i < samples; ++i) u16(static_cast<std::uint16_t>((i / 25) % 2 ? 800 : -800));
    return file;
}

class Mixer : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        log.setEcho(false);
        tone = AudioClip{"sounds/test/tone", writeTone("tone"), 2.0f};
        other = AudioClip{"sounds/test/other", writeTone("other"), 2.0f};
    }
    void TearDown() override {
        unsetenv("SDL_AUDIODRIVER");
        fs::remove(tone.file);
        fs::remove(other.file);
    }
    engine::Log log;
    AudioClip tone, other;
};

TEST_F(Mixer, OneShotsOverlapWhilePlayCutsTheSourcesPreviousClip) {
    SdlMixer mixer(log);
    ASSERT_TRUE(mixer.isOpen());
    for (int i = 0; i < 3; ++i) mixer.play(1, tone, true, false, 1);
    EXPECT_EQ(mixer.channelsPlaying(), 3);

    mixer.play(2, tone, false, false, 1);
    EXPECT_TRUE(mixer.sourcePlaying(2));
    mixer.play(2, other, false, false, 1);  // cuts its own first clip, not the one-shots
    EXPECT_EQ(mixer.channelsPlaying(), 4);
    EXPECT_TRUE(mixer.sourcePlaying(2));
    mixer.stop(2);
    EXPECT_FALSE(mixer.sourcePlaying(2));
    EXPECT_EQ(mixer.channelsPlaying(), 3);
    mixer.stop(1);  // one-shots are not the source's play(): they go on
    EXPECT_EQ(mixer.channelsPlaying(), 3);
}

TEST_F(Mixer, ABurstOfOneShotsLargerThanTheChannelsStillPlaysWhole) {
    SdlMixer mixer(log);
    ASSERT_TRUE(mixer.isOpen());
    for (int i = 0; i < 50; ++i) mixer.play(static_cast<std::uint64_t>(i + 1), tone, true, false, 0.2f);
    EXPECT_EQ(mixer.channelsPlaying(), 50);
}

TEST_F(Mixer, AMissingFileIsOneLogLineAndSilence) {
    SdlMixer mixer(log);
    AudioClip gone{"sounds/test/gone", fs::path(::testing::TempDir()) / "tumbletop-no-such-clip.wav", 1.0f};
    mixer.play(1, gone, true, false, 1);
    mixer.play(1, gone, false, true, 1);
    EXPECT_EQ(mixer.channelsPlaying(), 0);
    int lines = 0;
    for (const auto& line : log.recent()) lines += line.text.find("tumbletop-no-such-clip.wav") != std::string::npos;
    EXPECT_EQ(lines, 1);
}

TEST_F(Mixer, WithoutADeviceTheGamePlaysSilently) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    SdlMixer mixer(log);
    EXPECT_FALSE(mixer.isOpen());
    EXPECT_TRUE(log.contains("plays silently"));
    mixer.play(1, tone, false, true, 1);
    mixer.stop(1);
    EXPECT_EQ(mixer.channelsPlaying(), 0);
}

}  // namespace
