/*
 * Converts placements between an object's local space and the world by combining them with those
 * of its parents. Points go through matrices, cached per transform and stamped with one epoch that
 * all transforms share, so moving any object makes every cache stale. Rotations and scales are
 * instead gathered by walking up the parents. Setters for world values convert to local ones
 * first, because only local values are stored.
 */
#include "engine/core/Transform.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/SceneObject.h"

namespace engine {

glm::quat Transform::fromEuler(const glm::vec3& degrees) {
    glm::vec3 r = glm::radians(degrees);
    glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
    glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
    glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
    return glm::normalize(qy * qx * qz);
}

glm::vec3 Transform::toEuler(const glm::quat& q) {
    // Inverse of fromEuler (y * x * z order); angles normalised to [0, 360).
    glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    // For the order y * x * z this element, column 2 and row 1, is -sin(x).
    float sx = -m[2][1];
    sx = glm::clamp(sx, -1.0f, 1.0f);
    float x = std::asin(sx);
    float y, z;
    if (std::abs(sx) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Near x = 90 or -90 degrees, y and z turn about the same axis, so z is set to 0 and y
        // takes the whole turn: (90, 30, 10) comes back as (90, 20, 0).
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0;
    }
    glm::vec3 d = glm::degrees(glm::vec3(x, y, z));
    for (int i = 0; i < 3; ++i) {
        d[i] = std::fmod(d[i], 360.0f);
        if (d[i] < 0) d[i] += 360.0f;
        // Rounding can leave 359.9995 where 0 is meant; both ends snap to 0.
        if (std::abs(d[i] - 360.0f) < 1e-3f || std::abs(d[i]) < 1e-4f) d[i] = 0;
    }
    return d;
}

glm::vec3 Transform::localEulerAngles() const { return toEuler(localRotation_); }
void Transform::setLocalEulerAngles(const glm::vec3& degrees) {
    localRotation_ = fromEuler(degrees);
    changed();
}
glm::vec3 Transform::eulerAngles() const { return toEuler(rotation()); }
void Transform::setEulerAngles(const glm::vec3& degrees) { setRotation(fromEuler(degrees)); }

glm::mat4 Transform::localMatrix() const {
    // translate * rotate * scale, written out: the rotation's columns scaled,
    // the position as the last column (the same values without a 4x4 product).
    const glm::mat3 r = glm::mat3_cast(localRotation_);
    return glm::mat4(glm::vec4(r[0] * localScale_.x, 0), glm::vec4(r[1] * localScale_.y, 0),
                     glm::vec4(r[2] * localScale_.z, 0), glm::vec4(localPosition_, 1));
}

glm::mat4 Transform::localToWorldMatrix() const {
    const std::uint64_t now = epoch_.load(std::memory_order_relaxed);
    // Stamps start at 0 and the epoch at 1, so the first call computes.
    if (worldStamp_ == now) return world_;
    SceneObject* p = owner_.parent();
    // The recursion fills the parents' caches too, so siblings asked later in the same epoch reuse
    // them.
    world_ = p ? p->transform().localToWorldMatrix() * localMatrix() : localMatrix();
    worldStamp_ = now;
    return world_;
}

glm::mat4 Transform::worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

glm::vec3 Transform::position() const {
    SceneObject* p = owner_.parent();
    // The object's own rotation and scale do not move its origin, so the parent's matrix is
    // enough: local x = 1 under a parent at x = 10 with scale 2 gives 12.
    return p ? p->transform().transformPoint(localPosition_) : localPosition_;
}

void Transform::setPosition(const glm::vec3& world) {
    SceneObject* p = owner_.parent();
    localPosition_ = p ? p->transform().inverseTransformPoint(world) : world;
    changed();
}

glm::quat Transform::rotation() const {
    glm::quat q = localRotation_;
    for (SceneObject* p = owner_.parent(); p; p = p->parent()) q = p->transform().localRotation() * q;
    return q;
}

void Transform::setRotation(const glm::quat& world) {
    SceneObject* p = owner_.parent();
    // Undoes the parent's turn first: for a world turn of 120 degrees about y under a parent
    // turned 90, the local one is 30.
    localRotation_ = glm::normalize(p ? glm::inverse(p->transform().rotation()) * world : world);
    changed();
}

glm::vec3 Transform::lossyScale() const {
    glm::vec3 s = localScale_;
    // Multiplies axis by axis and ignores rotations in between, so under a rotated and unevenly
    // scaled chain the result is approximate.
    for (SceneObject* p = owner_.parent(); p; p = p->parent()) s *= p->transform().localScale();
    return s;
}

glm::vec3 Transform::transformPoint(const glm::vec3& local) const {
    return glm::vec3(localToWorldMatrix() * glm::vec4(local, 1));
}

glm::vec3 Transform::inverseTransformPoint(const glm::vec3& world) const {
    return glm::vec3(worldToLocalMatrix() * glm::vec4(world, 1));
}

// Uses rotation alone, so neither position nor scale affects the result and its length is kept.
glm::vec3 Transform::transformDirection(const glm::vec3& local) const { return rotation() * local; }

}  // namespace engine
