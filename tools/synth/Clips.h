#pragma once

#include <functional>
#include <string>
#include <vector>

#include "tools/synth/Dsp.h"

namespace tumbletop::synth {

// One clip the generator writes, to sounds/<group>/<name>.wav.
struct ClipRecipe {
    std::string group;  // "sfx", "notes" or "music"
    std::string name;
    std::function<Buffer()> render;

    std::string resourcePath() const { return "sounds/" + group + "/" + name; }
};

// Every clip the game can ask for, in a fixed order.
const std::vector<ClipRecipe>& allClips();

}  // namespace tumbletop::synth
