#pragma once
// The falling balls' rules that need no engine: which holes a ball may
// match, how fast a tilt rolls it and where the board's edges hold it.
// Distances are in the interface's reference units (720 to the screen's
// height), so the ball crosses the same share of the screen on every size.
#include <glm/glm.hpp>

namespace tumbletop::balls {

inline constexpr float kRightStep = 0.2f;
inline constexpr float kWrongStep = -0.05f;

// The ball takes the colour of one of the first six holes, or of every hole
// when there are fewer.
int holesServed(int holeCount);

// Velocity for a tilt (in units of gravity, about -1..1 per axis) when the
// ball moves `speed` units per physics step of `stepSeconds` at full tilt.
glm::vec2 steeringVelocity(glm::vec2 tilt, float speed, float stepSeconds);

// A ball of `radius` centred at `p` kept within the board of half size `half`.
glm::vec2 keepInside(glm::vec2 p, glm::vec2 half, float radius);

}  // namespace tumbletop::balls
