/*
 * Works out the ball's numbers from its arguments alone and keeps no state between calls.
 */
#include "minigames/balls/BallsRules.h"

#include <algorithm>

namespace tumbletop::balls {

int holesServed(int holeCount) {
    return std::clamp(holeCount, 0, 6);
}

glm::vec2 steeringVelocity(glm::vec2 tilt, float speed, float stepSeconds) {
    if (stepSeconds <= 0) return glm::vec2(0);
    return glm::clamp(tilt, glm::vec2(-1), glm::vec2(1)) * speed / stepSeconds;
}

glm::vec2 keepInside(glm::vec2 p, glm::vec2 half, float radius) {
    // A ball wider than the board gets zero room and is held at the centre.
    const glm::vec2 room = glm::max(half - glm::vec2(radius), glm::vec2(0));
    return glm::clamp(p, -room, room);
}

}  // namespace tumbletop::balls
