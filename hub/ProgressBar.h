#pragma once
// The progress bar of the picture games: a filled image that moves by fixed
// steps and stays within 0..1. Float sums of steps can stop just short of 1
// (0.3 + 0.3 + 0.3 - 0.08 ... ends at 0.99999994), so a bar within
// kBarFullTolerance of 1 counts as full and is shown full.
//
//   if (barIsFull(stepBar(progress.get(), 0.3f))) ... win ...
//   stepBar(progress.get(), -0.08f);   // a wrong answer, never below 0
namespace engine {
class Image;
}

namespace tumbletop {

inline constexpr float kBarFullTolerance = 1e-4f;

// Adds `step` (negative to lower) to the bar's fill, clamped to 0..1, and
// returns the new fill. No bar (a scene without one) reads as empty.
float stepBar(engine::Image* bar, float step);

bool barIsFull(float fill);

}  // namespace tumbletop
