#pragma once
// The wrong-answer wobble of the picture games: the tapped picture swings to
// `angle` degrees and then back and forth by 14 degrees, turning about the
// main camera's forward axis, and stands upright again after five swings
// (0.1 s for the first, 0.2 s for each other: 0.9 s from (target, true, -7, 0)).
//
//   animationError(*button, true, -7, 0);
//
// The swing runs as a tween under "RotateError" + the object's name, so a new
// wobble of the same object replaces one still running and objects with
// different names wobble side by side.
namespace engine {
class SceneObject;
}

namespace tumbletop {

void animationError(engine::SceneObject& target, bool firstTime, int angle, int count);

}  // namespace tumbletop
