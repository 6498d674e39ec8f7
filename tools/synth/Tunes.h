#pragma once

#include "tools/synth/Dsp.h"

// The music board's pieces: traditional children's tunes, all long in the
// public domain, arranged here with a melody and a soft harp accompaniment.
namespace tumbletop::synth {

Buffer twinkle();       // "Twinkle, Twinkle, Little Star" (French melody, 1761)
Buffer frereJacques();  // "Frère Jacques", as a round (18th century)
Buffer maryLamb();      // "Mary Had a Little Lamb" (1830s)
Buffer odeToJoy();      // Beethoven's "Ode to Joy" theme (1824)

}  // namespace tumbletop::synth
