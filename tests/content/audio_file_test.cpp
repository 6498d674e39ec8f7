/*
 * Checks the audio tools on generated tones whose levels are known in advance. sine() makes the
 * clips. The file cases write them to a temporary folder and read them back, and the level cases
 * measure, judge, trim and scale them in memory. Since the tone is exact, the expected values come
 * from arithmetic and not from recorded results.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>

#include "tests/content/ContentPaths.h"
#include "tools/audio/Levels.h"
#include "tools/audio/Wav.h"

namespace tumbletop::audio {
namespace {

// Makes a 440 Hz tone, with levels as fractions of full scale. Amplitude plus offset must stay
// within 1 to fit 16 bits. The length is cut to whole samples, so 0.05 seconds gives 1102.
MonoClip sine(double seconds, double amplitude, double offset = 0) {
    MonoClip clip{22050, {}};
    for (int i = 0; i < int(seconds * 22050); ++i) {
        clip.samples.push_back(
            std::int16_t(32767 * (offset + amplitude * std::sin(2 * 3.14159265 * 440 * i / 22050.0))));
    }
    return clip;
}

TEST(WavFile, RoundTripsSamplesAndRate) {
    content::TempDir dir;
    const MonoClip clip = sine(0.1, 0.5);
    ASSERT_TRUE(writeWav(dir.path() / "a" / "tone.wav", clip));  // makes the folder
    const auto back = readWav(dir.path() / "a" / "tone.wav");
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->sampleRate, 22050);
    EXPECT_EQ(back->samples, clip.samples);
    // No partly written file may stay beside the finished one.
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "a" / "tone.wav.part"));
}

TEST(WavFile, RejectsWhatIsNotPcmAudio) {
    content::TempDir dir;
    std::ofstream(dir.path() / "text.wav") << "hello, not a sound";
    std::string error;
    EXPECT_FALSE(readWav(dir.path() / "text.wav", &error).has_value());
    EXPECT_NE(error.find("not a WAV"), std::string::npos);
    EXPECT_FALSE(readWav(dir.path() / "missing.wav", &error).has_value());
    EXPECT_NE(error.find("cannot open"), std::string::npos);
}

TEST(WavFile, ReadsAStreamedFileWhoseSizesWereNeverFilledIn) {
    content::TempDir dir;
    ASSERT_TRUE(writeWav(dir.path() / "s.wav", sine(0.05, 0.5)));
    std::fstream f(dir.path() / "s.wav", std::ios::in | std::ios::out | std::ios::binary);
    // In the plain 44-byte WAV header the size of the sample data stands at byte 40. Opening for
    // both reading and writing keeps the rest of the file.
    f.seekp(40);
    f.write("\xff\xff\xff\x7f", 4);  // data size placeholder, as a streaming writer leaves it
    f.close();
    const auto clip = readWav(dir.path() / "s.wav");
    ASSERT_TRUE(clip.has_value());
    // The header now claims 2147483647 bytes, so the reader has to stop at the samples that are
    // really there.
    EXPECT_EQ(clip->samples.size(), size_t(0.05 * 22050));
}

TEST(Levels, MeasureAndJudgeClips) {
    const Levels l = measure(sine(1.0, 0.5));
    // The RMS of a sine is its amplitude divided by the root of two, here about 0.354.
    EXPECT_NEAR(l.rms, 0.5 / std::sqrt(2.0), 0.002);
    EXPECT_NEAR(l.peak, 0.5, 0.002);
    EXPECT_NEAR(l.dcOffset, 0.0, 0.001);

    EXPECT_EQ(findProblem(sine(0.5, 0.5)), "");
    // Each clip from here on breaks one limit, and the message must name that one.
    EXPECT_NE(findProblem(sine(0.5, 0.005)).find("silent"), std::string::npos);
    EXPECT_NE(findProblem(sine(0.5, 1.0)).find("clipping"), std::string::npos);
    EXPECT_NE(findProblem(sine(0.5, 0.5, 0.1)).find("DC offset"), std::string::npos);
    EXPECT_NE(findProblem(sine(0.01, 0.5)).find("too short"), std::string::npos);
    EXPECT_NE(findProblem(MonoClip{}).find("too short"), std::string::npos);
}

TEST(Levels, TrimKeepsTheSoundAndAShortFadedMargin) {
    MonoClip clip{22050, std::vector<std::int16_t>(22050, 0)};  // one second of silence...
    const MonoClip tone = sine(0.2, 0.5);
    std::copy(tone.samples.begin(), tone.samples.end(), clip.samples.begin() + 11025);  // ...with a tone in it
    const MonoClip trimmed = trimSilence(clip, 0.01, 0.04);
    // The tone begins half a second in. With 0.04 seconds kept on each side, 0.28 seconds remain
    // of the full second.
    EXPECT_NEAR(trimmed.seconds(), 0.2 + 2 * 0.04, 0.002);
    EXPECT_EQ(trimmed.samples.front(), 0);
    EXPECT_EQ(trimmed.samples.back(), 0);
    // A level of 3 out of 32767 is about 0.0001, far below the 0.01 threshold, so nothing is left.
    EXPECT_TRUE(trimSilence(MonoClip{22050, std::vector<std::int16_t>(100, 3)}, 0.01, 0.04).samples.empty());
}

TEST(Levels, ScaleToPeak) {
    MonoClip clip = sine(0.1, 0.25);
    // The peak goes from 0.25 to 0.8, a factor of 3.2.
    scaleToPeak(clip, 0.8);
    EXPECT_NEAR(measure(clip).peak, 0.8, 0.001);
}

}  // namespace
}  // namespace tumbletop::audio
