// Sound on SDL's audio device, through its dummy driver (a device that plays
// into nothing at real speed): one-shots overlap, play() cuts its source's
// previous clip, and no device or no file is a log line and silence. Through
// its disk driver (a device that writes what it is sent to a file), what the
// game plays is heard whole, at its length.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <thread>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/audio/ChannelMixer.h"
#include "engine/backend/sdl/SdlApp.h"
#include "engine/backend/sdl/SdlMixer.h"
#include "engine/core/Log.h"
#include "tests/desktop/DesktopFixtures.h"
#include "tests/support/TestWorld.h"

namespace {

namespace fs = std::filesystem;
using engine::AudioClip;
using engine::sdl::SdlMixer;

fs::path tempFile(const std::string& name) {
    return fs::path(::testing::TempDir()) / ("tumbletop-" + std::to_string(::getpid()) + "-" + name);
}

// A quiet square tone, by default two seconds: long enough to still sound while the test looks.
fs::path writeTone(const std::string& name, double seconds = 2, int amplitude = 800, std::uint32_t halfPeriod = 25) {
    const fs::path file = tempFile(name + ".wav");
    const std::uint32_t rate = 22050, samples = static_cast<std::uint32_t>(rate * seconds), bytes = samples * 2;
    std::ofstream out(file, std::ios::binary);
    auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4), u32(36 + bytes), out.write("WAVEfmt ", 8);
    u32(16), u16(1), u16(1), u32(rate), u32(rate * 2), u16(2), u16(16);
    out.write("data", 4), u32(bytes);
    for (std::uint32_t i = 0; i < samples; ++i)
        u16(static_cast<std::uint16_t>((i / halfPeriod) % 2 ? amplitude : -amplitude));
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

TEST_F(Mixer, AMissingOrDamagedFileIsOneLogLineAndSilence) {
    const fs::path header = writeTone("no-samples", 0);
    std::ifstream headerIn(header, std::ios::binary);
    const std::string noSamples{std::istreambuf_iterator<char>(headerIn), std::istreambuf_iterator<char>()};
    struct Case {
        const char* what;
        const char* name;
        std::optional<std::string> bytes;  // none: no such file
    };
    const std::vector<Case> cases = {
        {"a missing file", "no-such-clip.wav", std::nullopt},
        {"an empty file", "empty.wav", ""},
        {"text named .wav", "text.wav", std::string(300, 'x')},
        {"a cut-off Ogg Vorbis file", "cut.ogg", "OggS" + std::string(60, '\0')},
        {"a WAV header with no samples", "nothing.wav", noSamples},
    };
    for (const Case& c : cases) {
        const fs::path file = tempFile(c.name);
        if (c.bytes) std::ofstream(file, std::ios::binary) << *c.bytes;
        SdlMixer mixer(log);
        const AudioClip bad{"sounds/test/bad", file, 1.0f};
        mixer.play(1, tone, false, true, 1);
        mixer.play(1, bad, false, true, 1);  // still cuts the source's clip
        mixer.play(2, bad, true, false, 1);
        EXPECT_EQ(mixer.channelsPlaying(), 0) << c.what;
        int lines = 0;
        for (const auto& line : log.recent()) lines += line.text.find(file.string()) != std::string::npos;
        EXPECT_EQ(lines, 1) << c.what;
        fs::remove(file);
    }
    fs::remove(header);
}

TEST_F(Mixer, WithoutADeviceTheGamePlaysSilently) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    SdlMixer mixer(log);
    mixer.play(2, tone, false, true, 1);  // while the device is still being looked for
    EXPECT_FALSE(mixer.isOpen());
    EXPECT_TRUE(mixer.failed());
    EXPECT_TRUE(log.contains("plays silently"));
    EXPECT_FALSE(mixer.sourcePlaying(2));
    mixer.play(1, tone, false, true, 1);
    mixer.stop(1);
    EXPECT_EQ(mixer.channelsPlaying(), 0);
}

// What the disk driver wrote: 16-bit stereo at 44.1 kHz, as the mixer opens the device.
struct DiskOutput {
    std::vector<std::int16_t> samples;
    // Frames from the first audible one to the last.
    std::size_t audibleFrames() const {
        auto loud = [](std::int16_t s) { return std::abs(s) > 50; };
        auto first = std::find_if(samples.begin(), samples.end(), loud);
        if (first == samples.end()) return 0;
        auto last = std::find_if(samples.rbegin(), samples.rend(), loud).base();
        return static_cast<std::size_t>(last - first + 1) / 2;
    }
    int peak() const {
        int p = 0;
        for (std::int16_t s : samples) p = std::max(p, std::abs(static_cast<int>(s)));
        return p;
    }
    // Mean square times seconds: a square tone of amplitude A lasting T gives A² T.
    double energy() const {
        double e = 0;
        for (std::int16_t s : samples) e += static_cast<double>(s) * s;
        return e / 2 / 44100;
    }
};

DiskOutput readDiskOutput(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    DiskOutput out;
    out.samples.resize(bytes.size() / 2);
    std::copy_n(bytes.data(), out.samples.size() * 2, reinterpret_cast<char*>(out.samples.data()));
    return out;
}

// Sends SDL's audio to a file for the life of the object.
class DiskAudio {
public:
    explicit DiskAudio(const std::string& name) : file(tempFile(name + ".raw")) {
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    }
    ~DiskAudio() {
        unsetenv("SDL_DISKAUDIOFILE");
        fs::remove(file);
    }
    DiskAudio(const DiskAudio&) = delete;
    DiskAudio& operator=(const DiskAudio&) = delete;
    const fs::path file;
};

constexpr std::size_t kRate = 44100;

TEST_F(Mixer, WavAndOggClipsReachTheDeviceWholeAndAtTheirLength) {
    const fs::path ogg = tempFile("tone.ogg");
    const std::string make = "sox -n -r 22050 -c 1 '" + ogg.string() + "' synth 0.3 sine 440 vol 0.1 2>/dev/null";
    ASSERT_EQ(std::system(make.c_str()), 0) << "sox is installed by scripts/setup.sh";
    struct Case {
        const char* what;
        AudioClip clip;
        double seconds;
        // Played once the device is open, as it opens (before anything waited for it), or before it was asked for.
        enum When { AfterOpening, WhileOpening, BeforeAsked } played;
    };
    const AudioClip wav{"sounds/test/short", writeTone("short", 0.4), 0.4f};
    for (const Case& c : {Case{"a WAV file", wav, 0.4, Case::AfterOpening},
                          Case{"an Ogg Vorbis file", {"sounds/test/ogg", ogg, 0.3f}, 0.3, Case::AfterOpening},
                          Case{"a clip played as the device opens", wav, 0.4, Case::WhileOpening},
                          Case{"a clip played before the device is asked for", wav, 0.4, Case::BeforeAsked}}) {
        DiskAudio disk("disk");
        {
            SdlMixer mixer(log, c.played == Case::BeforeAsked ? SdlMixer::Opening::WhenAsked : SdlMixer::Opening::Now);
            if (c.played != Case::AfterOpening) mixer.play(1, c.clip, false, false, 1);
            if (c.played == Case::BeforeAsked) {
                EXPECT_FALSE(mixer.failed()) << c.what;
                EXPECT_EQ(mixer.channelsPlaying(), 1) << c.what << " waits on its channel";
                mixer.openDevice();
            }
            ASSERT_TRUE(mixer.isOpen()) << c.what;
            if (c.played == Case::AfterOpening) mixer.play(1, c.clip, false, false, 1);
            for (int i = 0; i < 300 && mixer.channelsPlaying() > 0; ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            EXPECT_EQ(mixer.channelsPlaying(), 0) << c.what << " still sounds";
        }  // closing the device finishes the file
        const DiskOutput out = readDiskOutput(disk.file);
        EXPECT_GT(out.peak(), 600) << c.what << " is silent or nearly";
        const std::size_t expected = static_cast<std::size_t>(c.seconds * kRate);
        EXPECT_NEAR(static_cast<double>(out.audibleFrames()), static_cast<double>(expected), kRate * 0.01) << c.what;
    }
    fs::remove(ogg);
}

// Plays a clip on its source and a one-shot at half volume on the same frame,
// and quits once the device has been sent both whole (a loaded machine may
// run the audio thread behind the game's clock).
class Jingle : public engine::ComponentOf<Jingle> {
public:
    AudioClip tune, chime;
    bool hadDevice = false;

protected:
    void start() override {
        auto& source = object().addComponent<engine::AudioSource>();
        source.clip = tune;
        source.play();
        source.playOneShot(chime, 0.5f);
        startRoutine(quitOnceHeard());
    }

private:
    engine::Routine quitOnceHeard() {
        auto* mixer = dynamic_cast<SdlMixer*>(engine().backend()->audioOutput());
        hadDevice = mixer != nullptr;
        for (int frame = 0; mixer && mixer->channelsPlaying() > 0 && frame < 600; ++frame)
            co_await engine::wait::nextFrame();
        engine().quit();
    }
};

TEST_F(Mixer, WhatTheGamePlaysInAWindowIsHeardMixedAndWhole) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    DiskAudio disk("game");
    // Tones of unrelated pitch, so their energies add up whenever each one starts.
    const AudioClip tune{"sounds/test/tune", writeTone("tune", 0.5), 0.5f};
    const AudioClip chime{"sounds/test/chime", writeTone("chime", 0.3, 1600, 18), 0.3f};
    tumbletop::testing::TestWorld w({.registerScenes = tumbletop::testing::fixtureScene([&](engine::Engine& e) {
                                         auto& jingle = e.createObject("Jingle").addComponent<Jingle>();
                                         jingle.tune = tune;
                                         jingle.chime = chime;
                                     })});
    w.load("Fixture");
    EXPECT_EQ(engine::sdl::runDesktop(w.engine(), {}), 0);
    unsetenv("SDL_VIDEODRIVER");
    ASSERT_TRUE(w.get<Jingle>("Jingle")->hadDevice);

    const DiskOutput out = readDiskOutput(disk.file);
    // Both whole, the one-shot at half its loudness: 800² × 0.5 s + (1600 / 2)² × 0.3 s, each
    // voice at the mixer's headroom.
    const double voice = engine::ChannelMixer::kVoiceGain * engine::ChannelMixer::kVoiceGain;
    EXPECT_NEAR(out.energy(), voice * (800.0 * 800 * 0.5 + 800.0 * 800 * 0.3), voice * 800.0 * 800 * 0.8 * 0.05);
    // The one-shot may start a buffer or two after the clip on a slow machine, never cut it short.
    EXPECT_GE(static_cast<double>(out.audibleFrames()), 0.49 * kRate);
    EXPECT_LE(static_cast<double>(out.audibleFrames()), 0.8 * kRate);
    fs::remove(tune.file);
    fs::remove(chime.file);
}

}  // namespace
