/*
 * Forces positions and tilts into finite ranges one component at a time, with a single flag
 * telling whether any of them was altered.
 */
#include "engine/input/InputBounds.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
float bounded(float v, float fallback, float lo, float hi, bool& changed) {
    // The fallback is checked too: a non-finite one counts as 0, and either is clamped to the
    // limits.
    const float safe = std::isfinite(v) ? v : std::clamp(std::isfinite(fallback) ? fallback : 0.0f, lo, hi);
    const float out = std::clamp(safe, lo, hi);
    if (!(out == v)) changed = true;
    return out;
}
}  // namespace

Bounded boundPosition(glm::vec2 position, glm::vec2 fallback, glm::vec2 screenSize) {
    // At least one unit per axis, so a screen size of 0 still gives the range -1 to 1.
    const glm::vec2 margin = glm::max(screenSize, glm::vec2(1)) * kPositionMarginScreens;
    const glm::vec2 lo = -margin, hi = screenSize + margin;
    bool changed = false;
    const float x = bounded(position.x, fallback.x, lo.x, hi.x, changed);
    const float y = bounded(position.y, fallback.y, lo.y, hi.y, changed);
    return {{x, y, 0}, changed};
}

Bounded boundTilt(glm::vec3 tilt, glm::vec3 fallback) {
    bool changed = false;
    glm::vec3 out;
    for (int i = 0; i < 3; ++i) out[i] = bounded(tilt[i], fallback[i], -kMaxTilt, kMaxTilt, changed);
    return {out, changed};
}

}  // namespace engine
