#pragma once
// Small conversions shared by the 2D physics sources: Box2D and glm
// vectors, the tolerances below which nothing counts as moved, and where an
// object sits in a physics space. Internal to the physics2d folder.
#include <box2d/box2d.h>

#include <cmath>
#include <glm/glm.hpp>
#include <glm/gtc/constants.hpp>

#include "engine/core/SceneObject.h"
#include "engine/physics2d/PhysicsSpace2D.h"

namespace engine::physics2d {

// Below these differences a shape or a pose counts as unchanged; transform
// arithmetic leaves noise far smaller, real moves are far larger.
inline constexpr float kLinearTolerance = 1e-4f;  // metres
inline constexpr float kAngleTolerance = 1e-4f;   // radians
// Box2D cannot handle shapes without area.
inline constexpr float kSmallestExtent = b2_linearSlop;

inline b2Vec2 toB2(glm::vec2 v) {
    return {v.x, v.y};
}
inline glm::vec2 toGlm(b2Vec2 v) {
    return {v.x, v.y};
}

inline float wrapAngle(float a) {
    return std::remainder(a, glm::two_pi<float>());
}

inline bool nearlyEqual(glm::vec2 a, glm::vec2 b) {
    return glm::all(glm::lessThanEqual(glm::abs(a - b), glm::vec2(kLinearTolerance)));
}

// Where an object sits in a space: position, turn and scale of its own axes.
struct Placement {
    glm::mat4 matrix;
    glm::vec2 position;
    float angle;
    glm::vec2 scale;
};

inline Placement placementFrom(const glm::mat4& matrix) {
    Placement p;
    p.matrix = matrix;
    p.position = glm::vec2(matrix[3]);
    p.angle = std::atan2(matrix[0][1], matrix[0][0]);
    p.scale = {glm::length(glm::vec2(matrix[0])), glm::length(glm::vec2(matrix[1]))};
    return p;
}

inline Placement placementIn(const PhysicsSpace2D& space, const SceneObject& object) {
    return placementFrom(space.fromWorld * object.transform().localToWorldMatrix());
}

}  // namespace engine::physics2d
