#pragma once

#include <string_view>
#include <vector>

#include "tools/synth/Dsp.h"

namespace tumbletop::synth {

enum class Voice { Mallet, Chime, Pluck, Flute, Horn };

struct ScoreNote {
    double beat = 0;   // start
    double beats = 1;  // written length
    int midi = 60;
    float velocity = 0.8f;
    Voice voice = Voice::Mallet;
};

// A piece written as note names and rendered to one buffer.
class Score {
public:
    explicit Score(double beatsPerMinute) : bpm_(beatsPerMinute) {}

    // Adds a line of notes from `startBeat`: "C5 D5 E5:2 R:1 F#4:0.5", where ":n" is
    // the length in beats (default 1) and R a rest. Throws std::invalid_argument on a bad name.
    double melody(std::string_view notes, double startBeat, Voice voice, float velocity);

    // Adds a soft accompaniment from `startBeat`: per chord ("C", "F", "G7", "Am",
    // with ":n" beats, default 4) a bass note on its first beat and chord tones on the others.
    double accompany(std::string_view chords, double startBeat, float velocity);

    Buffer render(double tailSeconds) const;

private:
    double bpm_;
    std::vector<ScoreNote> notes_;
};

// "C4" -> 60, "F#5" -> 78, "Bb3" -> 58; throws std::invalid_argument otherwise.
int midiFromName(std::string_view name);

}  // namespace tumbletop::synth
