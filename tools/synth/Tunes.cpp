/*
 * Arranges four tunes as text phrases joined into melody and chord lines, which a score renders
 * and a shared last step gives reverb and level. The phrases end in a space because they are
 * joined directly; without it the last word of one would merge with the first of the next. Nothing
 * checks that melody and chords are equally long, so their beats must be counted by hand when
 * either changes.
 */
#include "tools/synth/Tunes.h"

#include <string>

#include "tools/synth/Score.h"

namespace tumbletop::synth {
namespace {

Buffer finish(const Score& score) {
    // The 1.5 s tail gives the last notes time to die away before the reverb is added.
    Buffer mix = withReverb(score.render(1.5), 0.22f, 0.75f, 0.5);
    removeDc(mix);
    normalizePeak(mix, 0.85f);
    return mix;
}

}  // namespace

Buffer twinkle() {
    const std::string a1 = "C5 C5 G5 G5 A5 A5 G5:2 ", a2 = "F5 F5 E5 E5 D5 D5 C5:2 ";
    const std::string b = "G5 G5 F5 F5 E5 E5 D5:2 ";
    const std::string chordsA = "C:2 C:2 F:2 C:2 F:2 C:2 G:2 C:2 ", chordsB = "C:2 F:2 C:2 G:2 ";
    Score s(100);
    s.melody(a1 + a2 + b + b + a1 + a2, 0, Voice::Chime, 0.8f);
    // Both lines last 48 beats: six melody phrases of 8, against chords of 16 + 8 + 8 + 16.
    s.accompany(chordsA + chordsB + chordsB + chordsA, 0, 0.45f);
    return finish(s);
}

Buffer frereJacques() {
    const std::string tune =
        "C5 D5 E5 C5 C5 D5 E5 C5 E5 F5 G5:2 E5 F5 G5:2 "
        "G5:0.5 A5:0.5 G5:0.5 F5:0.5 E5 C5 G5:0.5 A5:0.5 G5:0.5 F5:0.5 E5 C5 "
        "C5 G4 C5:2 C5 G4 C5:2 ";
    Score s(126);
    // Three voices enter eight beats apart, each singing the tune twice.
    s.melody(tune + tune, 0, Voice::Mallet, 0.8f);
    s.melody(tune + tune, 8, Voice::Flute, 0.45f);
    // This voice has the 32-beat tune once, from beat 16 to 48, so it drops out before the other
    // two.
    s.melody(tune, 16, Voice::Chime, 0.4f);
    // The round sits on one chord; the harp keeps it company.
    std::string chords;
    // Eighteen chords of four beats make 72, the beat where the flute ends after starting at 8 and
    // playing 64.
    for (int bar = 0; bar < 18; ++bar) chords += "C ";
    s.accompany(chords, 0, 0.35f);
    return finish(s);
}

Buffer maryLamb() {
    const std::string tune =
        "E5 D5 C5 D5 E5 E5 E5:2 D5 D5 D5:2 E5 G5 G5:2 "
        "E5 D5 C5 D5 E5 E5 E5 E5 D5 D5 E5 D5 C5:4 ";
    const std::string chords = "C C G C C C G C ";
    Score s(116);
    s.melody(tune, 0, Voice::Flute, 0.75f);
    // The tune lasts 32 beats, so the mallet takes over exactly where the flute stops.
    s.melody(tune, 32, Voice::Mallet, 0.8f);
    s.accompany(chords + chords, 0, 0.45f);
    return finish(s);
}

Buffer odeToJoy() {
    const std::string a = "E5 E5 F5 G5 G5 F5 E5 D5 C5 C5 D5 E5 ";
    const std::string b = "D5 D5 E5 C5 D5 E5:0.5 F5:0.5 E5 C5 D5 E5:0.5 F5:0.5 E5 D5 C5 D5 G4:2 ";
    const std::string endOpen = "E5:1.5 D5:0.5 D5:2 ", endClosed = "D5:1.5 C5:0.5 C5:2 ";
    Score s(120);
    s.melody(a + endOpen + a + endClosed + b + a + endClosed, 0, Voice::Mallet, 0.8f);
    s.accompany("C G C G C G C G:2 C:2 G G:2 C:2 G C:2 G:2 C G C G:2 C:2", 0, 0.45f);
    return finish(s);
}

}  // namespace tumbletop::synth
