/*
 * Builds short game sounds as sample buffers, layering pitch glides, filtered noise and instrument
 * notes at offsets given in seconds. Each sound ends in finish, which sets the final peak, so the
 * velocities and gains before it only balance the layers against one another. Many recipes start
 * from an empty buffer and rely on mixInto to extend it as layers arrive. The functions share no
 * state, so they can run in any order.
 */
#include "tools/synth/Effects.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "tools/synth/Instruments.h"
#include "tools/synth/Score.h"

namespace tumbletop::synth {
namespace {

// A tone gliding exponentially from one pitch to another; `roundness` 0 is a
// pure sine, 1 adds the soft odd harmonics of a rounded triangle.
Buffer glide(double fromHz, double toHz, double seconds, double attack, double decay, float roundness = 0) {
    // Both pitches must be above zero, because their ratio is raised to a power and multiplied by
    // the starting pitch.
    Buffer out = silence(seconds);
    double phase = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = double(i) / kSampleRate;
        // The phase is summed step by step because the pitch changes at each sample; computing it
        // as pitch times time would bend the glide wrongly. Pitch moves by equal ratios: 900 to
        // 380 Hz passes about 585 Hz halfway, not 640.
        phase += 2 * kPi * fromHz * std::pow(toHz / fromHz, t / seconds) / kSampleRate;
        const double tone = std::sin(phase) + roundness * (std::sin(3 * phase) / 9 + std::sin(5 * phase) / 25);
        out[i] = float(tone * strikeEnvelope(t, attack, decay));
    }
    // The cap at a quarter of the length keeps the fade from swallowing short sounds: a 0.07 s
    // glide fades over 0.0175 s instead of 0.02 s.
    fadeOut(out, std::min(0.02, seconds / 4));
    return out;
}

// Filtered noise with a strike envelope.
Buffer noiseBurst(Biquad filter, double seconds, double attack, double decay, std::uint32_t seed) {
    Buffer out = silence(seconds);
    Noise noise(seed);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = double(i) / kSampleRate;
        out[i] = filter.process(noise.next()) * strikeEnvelope(t, attack, decay);
    }
    fadeOut(out, std::min(0.02, seconds / 4));
    return out;
}

// The order matters. Reverb changes the level, so it goes first; removing the offset shifts the
// peak, so it precedes normalising; the fade goes last so that no later shift lifts the end away
// from zero. A room of 0 skips the reverb.
Buffer finish(Buffer b, float peak, float room = 0.0f) {
    if (room > 0) b = withReverb(b, room, 0.6f, 0.4);
    removeDc(b);
    normalizePeak(b, peak);
    fadeOut(b, 0.01);
    return b;
}

// Uses the score's note parser, so a mistyped name throws std::invalid_argument instead of playing
// a wrong pitch.
double hz(const char* note) {
    return noteHz(midiFromName(note));
}

}  // namespace

Buffer winSound() {
    Buffer out;
    const char* arpeggio[] = {"C5", "E5", "G5", "C6"};
    // Notes start at 0, 0.09, 0.18 and 0.27 s and last 1.2 s, so they pile up into a chord.
    for (int i = 0; i < 4; ++i) mixInto(out, chime(hz(arpeggio[i]), 1.2, 0.7f), 0.09 * i);
    // The full chord lands 0.15 s after the last arpeggio note, at half the velocity because four
    // notes now sound together.
    for (const char* n : {"C5", "E5", "G5", "C6"}) mixInto(out, chime(hz(n), 1.4, 0.35f), 0.42);
    const char* sparkle[] = {"G6", "E6", "C7", "G6", "E7"};
    for (int i = 0; i < 5; ++i) mixInto(out, chime(hz(sparkle[i]), 0.5, 0.18f), 0.5 + 0.11 * i);
    return finish(out, 0.8f, 0.25f);
}

Buffer loseSound() {
    Buffer out;
    mixInto(out, flute(hz("G4"), 0.28, 0.7f), 0.0);
    mixInto(out, flute(hz("E4"), 0.28, 0.7f), 0.3);
    // The last note sags a little, like a sigh.
    Buffer sigh = glide(hz("C4"), hz("C4") * 0.94, 0.7, 0.04, 0.3, 0.6f);
    // A glide takes no velocity, so its loudness is set by the mix gain. The factor 0.94 in the
    // glide is a drop of just over a semitone.
    mixInto(out, sigh, 0.6, 0.6f);
    mixInto(out, pluck(hz("C3"), 1.0, 0.5f), 0.6);
    return finish(out, 0.7f, 0.2f);
}

Buffer rightSound() {
    Buffer out;
    mixInto(out, chime(hz("G5"), 0.45, 0.8f), 0.0);
    mixInto(out, chime(hz("C6"), 0.6, 0.8f), 0.1);
    return finish(out, 0.75f, 0.15f);
}

Buffer wrongSound() {
    Buffer out;
    mixInto(out, glide(hz("D4"), hz("D4") * 0.97, 0.18, 0.01, 0.08, 1.0f), 0.0);
    // The first note ends at 0.18 s and this one starts at 0.2 s, leaving a short gap that
    // separates the two syllables.
    mixInto(out, glide(hz("A3"), hz("A3") * 0.95, 0.3, 0.01, 0.12, 1.0f), 0.2);
    Biquad mellow = Biquad::lowpass(1200);
    // One filter runs over the finished mix in order, carrying its state from sample to sample.
    for (float& s : out) s = mellow.process(s);
    return finish(out, 0.6f, 0.1f);
}

Buffer touchSound() {
    Buffer out = glide(900, 380, 0.07, 0.002, 0.02);
    mixInto(out, noiseBurst(Biquad::bandpass(3000, 3), 0.01, 0.0005, 0.002, 7), 0.0, 0.15f);
    return finish(out, 0.5f);
}

// Rises where the touch falls, so a picture arriving sounds unlike a tap.
Buffer popSound() {
    Buffer out = glide(320, 980, 0.09, 0.003, 0.035, 0.3f);
    mixInto(out, noiseBurst(Biquad::bandpass(2400, 2), 0.012, 0.0005, 0.003, 11), 0.0, 0.12f);
    return finish(out, 0.45f, 0.05f);
}

Buffer coinSound() {
    Buffer out;
    mixInto(out, chime(hz("B5"), 0.08, 0.7f), 0.0);
    // Starts 5 ms before the first chime ends, so the pitch changes without a gap while the first
    // is already fading.
    mixInto(out, chime(hz("E6"), 0.5, 0.8f), 0.075);
    // Equal end pitches make the glide a steady tone, since a ratio of 1 stays 1 at any power.
    mixInto(out, glide(hz("E6"), hz("E6"), 0.4, 0.002, 0.12, 1.0f), 0.075, 0.25f);
    return finish(out, 0.7f, 0.1f);
}

Buffer jumpSound() {
    Buffer out = glide(280, 840, 0.28, 0.01, 0.12, 0.5f);
    for (std::size_t i = 0; i < out.size(); ++i) {
        // An 18 Hz wobble swings the gain between 0.85 and 1.15, about five times in 0.28 s.
        out[i] *= float(1 + 0.15 * std::sin(2 * kPi * 18 * double(i) / kSampleRate));
    }
    return finish(out, 0.65f);
}

Buffer hurtSound() {
    Buffer out = glide(620, 210, 0.35, 0.005, 0.14, 1.0f);
    for (std::size_t i = 0; i < out.size(); ++i) {
        // Here the gain only dips, between 0.5 and 1, at 24 Hz.
        out[i] *= float(0.75 + 0.25 * std::sin(2 * kPi * 24 * double(i) / kSampleRate));
    }
    Biquad soft = Biquad::lowpass(1800);
    for (float& s : out) s = soft.process(s);
    return finish(out, 0.6f, 0.08f);
}

Buffer waterSound() {
    // The splash: noise whose brightness falls away.
    Buffer out = silence(0.8);
    Noise noise(99);
    Biquad low = Biquad::lowpass(2600, 0.8);
    Biquad lower = Biquad::lowpass(900, 0.8);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = double(i) / kSampleRate;
        const float n = noise.next();
        // Both filters take the same noise sample on every pass, even when one is inaudible, so
        // that their states stay current and the crossfade joins related signals.
        const float bright = low.process(n), dull = lower.process(n);
        // Crossfades from bright to dull over the first quarter second: at 0.125 s the two are
        // equal, and from 0.25 s only the dull one is left.
        const double mix = std::min(1.0, t / 0.25);
        out[i] = float(((1 - mix) * bright + mix * dull) * strikeEnvelope(t, 0.008, 0.16));
    }
    fadeOut(out, 0.1);
    // Bubbles rising after it.
    const std::array<double, 6> at = {0.12, 0.2, 0.29, 0.35, 0.46, 0.58};
    const std::array<double, 6> pitch = {520, 700, 610, 820, 560, 760};
    // The last bubble ends at 0.63 s, inside the 0.8 s splash, so the bubbles do not lengthen the
    // sound.
    for (int i = 0; i < 6; ++i) mixInto(out, glide(pitch[i], pitch[i] * 1.8, 0.05, 0.003, 0.02), at[i], 0.35f);
    return finish(out, 0.7f, 0.15f);
}

Buffer dropInSound() {
    Buffer out = glide(240, 620, 0.12, 0.004, 0.06);
    mixInto(out, glide(150, 90, 0.15, 0.002, 0.05), 0.1, 0.7f);
    return finish(out, 0.7f, 0.15f);
}

Buffer goalSound() {
    Score s(300);  // a beat is 0.2 s
    // Three one-beat notes lead to the long one on beat 3, which is 0.6 s in; the other two lines
    // change there as well, and the cymbal noise below is placed at the same 0.6 s.
    s.melody("G4 G4 G4 C5:4", 0, Voice::Horn, 0.8f);
    s.melody("E4 E4 E4 G4:4", 0, Voice::Horn, 0.5f);
    s.melody("C3:3 C3:4", 0, Voice::Pluck, 0.7f);
    Buffer out = s.render(0.3);
    mixInto(out, noiseBurst(Biquad::bandpass(5000, 0.7), 0.9, 0.05, 0.25, 5), 0.6, 0.08f);  // a cymbal wash
    return finish(out, 0.8f, 0.2f);
}

Buffer puckWallSound() {
    Buffer out = noiseBurst(Biquad::bandpass(950, 4), 0.12, 0.0008, 0.025, 3);
    mixInto(out, glide(190, 140, 0.09, 0.001, 0.03), 0.0, 0.5f);
    return finish(out, 0.7f);
}

Buffer puckMalletSound() {
    Buffer out = noiseBurst(Biquad::bandpass(1900, 8), 0.08, 0.0005, 0.015, 11);
    mixInto(out, glide(1250, 1150, 0.07, 0.0005, 0.02), 0.0, 0.4f);
    return finish(out, 0.65f);
}

int xylophoneMidi(int key) {
    static constexpr int scale[] = {0, 2, 4, 5, 7, 9, 11, 12};  // C major
    // Out-of-range keys take the nearest bar: 0 gives 72 like key 1, and 9 gives 84 like key 8.
    // Key 3 reads index 2 and gives 76.
    return 72 + scale[std::clamp(key, 1, 8) - 1];               // 72 = C5
}

Buffer xylophoneNote(int key) {
    Buffer out = mallet(noteHz(xylophoneMidi(key)), 2.0, 0.9f);
    return finish(out, 0.8f, 0.12f);
}

}  // namespace tumbletop::synth
