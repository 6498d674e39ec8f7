#pragma once
#include "engine/render/Color.h"

namespace engine {
class Engine;
}

namespace tumbletop {

// The colour the target silhouette is drawn in: a deep ink that stands out
// on the light card.
inline constexpr engine::Color kSilhouetteColor = engine::rgba8(70, 50, 120);

// "Game5_Shapes": eight picture cards, the target silhouette on its own card,
// the progress bar, the exit button and the result overlay.
void buildShapesScene(engine::Engine& engine);

}  // namespace tumbletop
