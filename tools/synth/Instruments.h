#pragma once

#include "tools/synth/Dsp.h"

// The voices every clip is played on. Each renders one note of `seconds`
// (its natural ring may be cut there) at `velocity` 0..1.
namespace tumbletop::synth {

// Wooden bar struck by a soft mallet (marimba-like modes 1 : 4 : 10), for the xylophone.
Buffer mallet(double hz, double seconds, float velocity);

// Music-box chime: bright at the strike, then pure.
Buffer chime(double hz, double seconds, float velocity);

// Plucked string (Karplus-Strong), a soft harp for accompaniment.
Buffer pluck(double hz, double seconds, float velocity);

// Breathy wooden flute with a little vibrato, for sung-like melodies.
Buffer flute(double hz, double seconds, float velocity);

// Warm FM horn for fanfares.
Buffer horn(double hz, double seconds, float velocity);

}  // namespace tumbletop::synth
