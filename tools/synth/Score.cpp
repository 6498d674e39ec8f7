/*
 * Turns text of note and chord names into sound in two stages. Melody and accompany split the text
 * and append notes timed in beats; render converts beats to seconds, plays each note on its
 * instrument and mixes the results. Notes carry their own start, so lines can be added in any
 * order and overlap freely. Both adding methods return the beat after their last word, where a
 * following line can begin. Malformed names throw while notes are added, before any sound is made.
 */
#include "tools/synth/Score.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "tools/synth/Instruments.h"

namespace tumbletop::synth {
namespace {

// The name is a view into the parsed text, so a token must not outlive that text.
struct Token {
    std::string_view name;
    double beats;
};

// Splits "C5:2 D5" into {"C5", 2}, {"D5", fallback}.
std::vector<Token> tokens(std::string_view text, double fallbackBeats) {
    std::vector<Token> out;
    std::size_t pos = 0;
    while (pos < text.size()) {
        while (pos < text.size() && text[pos] == ' ') ++pos;
        if (pos >= text.size()) break;
        // For the last word find returns npos, which min turns into the end of the text.
        const std::size_t end = std::min(text.find(' ', pos), text.size());
        const std::string_view word = text.substr(pos, end - pos);
        const std::size_t colon = word.find(':');
        double beats = fallbackBeats;
        if (colon != std::string_view::npos) {
            try {
                // Whatever the number parser throws is replaced by an error that quotes the word,
                // so the mistake can be found in a long tune.
                beats = std::stod(std::string(word.substr(colon + 1)));
            } catch (const std::exception&) {
                throw std::invalid_argument("bad length in \"" + std::string(word) + "\"");
            }
        }
        // Without a colon the count is npos, and substr then returns the whole word.
        out.push_back({word.substr(0, colon), beats});
        pos = end;
    }
    return out;
}

// Chord name to its tones within one octave above the root.
std::vector<int> chordTones(std::string_view name) {
    // The suffixes come off from the right, the 7 before the m: "Am7" leaves "A", whose root A3 is
    // 57, giving 57, 60, 64 and 67.
    const bool seventh = !name.empty() && name.back() == '7';
    if (seventh) name.remove_suffix(1);
    const bool minor = !name.empty() && name.back() == 'm';
    if (minor) name.remove_suffix(1);
    const int root = midiFromName(std::string(name) + "3");
    std::vector<int> tones = {root, root + (minor ? 3 : 4), root + 7};
    if (seventh) tones.push_back(root + 10);
    return tones;
}

// Struck and plucked voices get a minimum length so that short notes can ring over the next ones;
// flute and horn stop slightly early so that repeated notes stay separate.
Buffer play(const ScoreNote& n, double secondsPerBeat) {
    const double written = n.beats * secondsPerBeat;
    const double hz = noteHz(n.midi);
    switch (n.voice) {
        case Voice::Mallet:
            return mallet(hz, std::max(written, 1.2), n.velocity);
        case Voice::Chime:
            return chime(hz, std::max(written, 1.5), n.velocity);
        case Voice::Pluck:
            return pluck(hz, std::max(written, 1.4), n.velocity);
        case Voice::Flute:
            return flute(hz, written * 0.97, n.velocity);
        case Voice::Horn:
            return horn(hz, written * 0.92, n.velocity);
    }
    return {};
}

}  // namespace

int midiFromName(std::string_view name) {
    static constexpr int steps[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (name.size() < 2 || name[0] < 'A' || name[0] > 'G') {
        throw std::invalid_argument("bad note \"" + std::string(name) + "\"");
    }
    int semitone = steps[name[0] - 'A'];
    std::size_t pos = 1;
    if (name[pos] == '#')
        ++semitone, ++pos;
    else if (name[pos] == 'b')
        --semitone, ++pos;
    // The length is tested before the octave digit is read, so "C#" fails here without reading
    // past its end.
    if (pos + 1 != name.size() || name[pos] < '0' || name[pos] > '8') {
        throw std::invalid_argument("bad note \"" + std::string(name) + "\"");
    }
    // For "Bb3", B is 11, the flat makes it 10, and 12 * (3 + 1) + 10 gives 58.
    return 12 * (name[pos] - '0' + 1) + semitone;
}

double Score::melody(std::string_view text, double startBeat, Voice voice, float velocity) {
    double beat = startBeat;
    for (const Token& t : tokens(text, 1.0)) {
        // A rest adds no note but still moves the beat forward.
        if (t.name != "R") notes_.push_back({beat, t.beats, midiFromName(t.name), velocity, voice});
        beat += t.beats;
    }
    return beat;
}

double Score::accompany(std::string_view chords, double startBeat, float velocity) {
    double beat = startBeat;
    for (const Token& t : tokens(chords, 4.0)) {
        const std::vector<int> tones = chordTones(t.name);
        notes_.push_back({beat, 1, tones[0] - 12, velocity, Voice::Pluck});
        // Fifth, third an octave up, fifth: a gentle rocking figure.
        const int figure[] = {tones[2], tones[1] + 12, tones[2]};
        // The bass takes the first beat, so a two-beat chord gets one more note and a four-beat
        // chord three. For "C" that is 36, then 55, 64, 55.
        for (int b = 1; b < int(t.beats); ++b) {
            notes_.push_back({beat + b, 1, figure[(b - 1) % 3], velocity * 0.6f, Voice::Pluck});
        }
        beat += t.beats;
    }
    return beat;
}

Buffer Score::render(double tailSeconds) const {
    const double secondsPerBeat = 60.0 / bpm_;
    Buffer out;
    double end = 0;
    for (const ScoreNote& n : notes_) {
        mixInto(out, play(n, secondsPerBeat), n.beat * secondsPerBeat);
        end = std::max(end, (n.beat + n.beats) * secondsPerBeat);
    }
    // The length follows the written beats, not how long the notes ring, so this cuts long rings
    // or pads with silence up to the tail.
    out.resize(toSamples(end + tailSeconds), 0.0f);
    fadeOut(out, tailSeconds * 0.8);  // the last notes ring out instead of stopping dead
    return out;
}

}  // namespace tumbletop::synth
