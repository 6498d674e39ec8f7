#pragma once
// What a device or a script may hand the engine as a position or a tilt,
// bounded where the engine reads it so no game has to: a finger dragged off
// the window stays within one screen of its edges, a broken sensor's NaN or
// infinity becomes the last good value. Games then walk distances and cast
// coordinates that are always finite and modest.
#include <glm/glm.hpp>

namespace engine {

// How far beyond each edge a position may lie, in screen sizes.
inline constexpr float kPositionMarginScreens = 1.0f;
// The largest tilt component, in g: more than any hand gives a phone.
inline constexpr float kMaxTilt = 8.0f;

struct Bounded {
    glm::vec3 value;
    bool changed;  // the input was not finite or lay beyond the bounds
};

// Each coordinate clamped to [-margin, size + margin]; a non-finite one takes the fallback's.
Bounded boundPosition(glm::vec2 position, glm::vec2 fallback, glm::vec2 screenSize);
// Each component clamped to [-kMaxTilt, kMaxTilt]; a non-finite one takes the fallback's.
Bounded boundTilt(glm::vec3 tilt, glm::vec3 fallback);

}  // namespace engine
