#pragma once

#include "tools/synth/Dsp.h"

// Short game sounds. Each is built from tuned notes and shaped noise rather
// than bare test tones: soft attacks, natural decays, a touch of room.
namespace tumbletop::synth {

Buffer winSound();         // rising chime arpeggio into a sparkling chord
Buffer loseSound();        // a gentle falling "aww" on the flute, never harsh
Buffer rightSound();       // two bright chime notes, a fourth apart
Buffer wrongSound();       // a soft low "uh-oh"
Buffer touchSound();       // a small bubble pop
Buffer popSound();         // a picture popping up: a quick rising bloop
Buffer coinSound();        // the two-note coin ping
Buffer jumpSound();        // a springy rising "boing"
Buffer hurtSound();        // a short wobbly fall
Buffer waterSound();       // a splash with bubbles
Buffer dropInSound();      // a ball plopping into a hole
Buffer goalSound();        // a short horn fanfare
Buffer puckWallSound();    // puck knocking the rail
Buffer puckMalletSound();  // puck struck by a mallet

// Xylophone key `key` 1..8: the C major scale from C5 to C6.
Buffer xylophoneNote(int key);
int xylophoneMidi(int key);

}  // namespace tumbletop::synth
