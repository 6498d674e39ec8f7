#pragma once
// The music board's pieces, in button order, each with the picture that
// tells a child which song it is. Plain data: no engine.
#include <array>

namespace tumbletop::music {

struct Tune {
    const char* clip;     // resource path of the synthesized piece
    const char* picture;  // art catalogue name
    float bpm;            // the beat the piece was written at (tools/synth/Tunes.cpp)
};

inline constexpr std::array<Tune, 4> kTunes = {{
    {"sounds/music/mary_lamb", "animal/lamb", 116},
    {"sounds/music/frere_jacques", "object/bell", 126},
    {"sounds/music/twinkle", "nature/star", 100},  // plays first
    {"sounds/music/ode_to_joy", "ui/confetti", 120},
}};

}  // namespace tumbletop::music
