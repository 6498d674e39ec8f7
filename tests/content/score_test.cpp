/*
 * Checks that note names turn into MIDI numbers and pitches, that a written melody lands in the
 * rendered samples at the times its lengths and rests call for, and that unreadable notation
 * throws std::invalid_argument.
 */
#include "tools/synth/Score.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace tumbletop::synth {
namespace {

TEST(Score, NoteNamesToMidi) {
    struct Case {
        const char* name;
        int midi;
    };
    // An octave is 12 steps and C4 is 60, so B0 is 12 + 11 = 23.
    const Case cases[] = {{"C4", 60}, {"A4", 69}, {"F#5", 78}, {"Bb3", 58}, {"C6", 84}, {"B0", 23}};
    for (const Case& c : cases) EXPECT_EQ(midiFromName(c.name), c.midi) << c.name;
    for (const char* bad : {"H4", "C", "C#", "c4", "C44", "Cx4"}) {
        EXPECT_THROW(midiFromName(bad), std::invalid_argument) << bad;
    }
    EXPECT_NEAR(noteHz(69), 440.0, 1e-9);
    EXPECT_NEAR(noteHz(72), 523.2511, 1e-3);
}

TEST(Score, LengthsAndRestsPlaceTheNotes) {
    Score score(120);  // half a second per beat
    // A note without a length lasts one beat, so the line takes 1 + 2 + 0.5 = 3.5 beats. C5 fills
    // 0 to 0.5 s, the rest runs to 1.5 s and E5 to 1.75 s; the windows measured below lie inside
    // these spans.
    EXPECT_DOUBLE_EQ(score.melody("C5 R:2 E5:0.5", 0, Voice::Flute, 0.8f), 3.5);
    const Buffer out = score.render(0.5);
    EXPECT_EQ(out.size(), toSamples(3.5 * 0.5 + 0.5));
    // The rest is heard as silence; the notes either side of it are not.
    auto loudness = [&](double from, double to) {
        double sum = 0;
        for (size_t i = toSamples(from); i < toSamples(to); ++i) sum += std::abs(out[i]);
        return sum / double(toSamples(to) - toSamples(from));
    };
    EXPECT_GT(loudness(0.1, 0.4), 0.05);
    EXPECT_LT(loudness(0.6, 1.4), 0.001);
    EXPECT_GT(loudness(1.55, 1.7), 0.05);
}

TEST(Score, BadNotationThrows) {
    Score score(100);
    EXPECT_THROW(score.melody("C5 Q5", 0, Voice::Mallet, 1), std::invalid_argument);
    EXPECT_THROW(score.melody("C5:x", 0, Voice::Mallet, 1), std::invalid_argument);
    EXPECT_THROW(score.accompany("C Zm", 0, 1), std::invalid_argument);
}

}  // namespace
}  // namespace tumbletop::synth
