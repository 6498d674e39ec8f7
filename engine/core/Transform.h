#pragma once
// Position, rotation and scale of a scene object relative to its parent.
// Axes: x right, y up, z forward (away from the viewer).
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <atomic>
#include <cstdint>

namespace engine {

class SceneObject;

class Transform {
public:
    explicit Transform(SceneObject& owner) : owner_(owner) {}

    const glm::vec3& localPosition() const { return localPosition_; }
    void setLocalPosition(const glm::vec3& p) { localPosition_ = p; changed(); }
    const glm::quat& localRotation() const { return localRotation_; }
    void setLocalRotation(const glm::quat& q) { localRotation_ = glm::normalize(q); changed(); }
    const glm::vec3& localScale() const { return localScale_; }
    void setLocalScale(const glm::vec3& s) { localScale_ = s; changed(); }

    // Euler angles in degrees, applied z, then x, then y.
    glm::vec3 localEulerAngles() const;
    void setLocalEulerAngles(const glm::vec3& degrees);
    glm::vec3 eulerAngles() const;
    void setEulerAngles(const glm::vec3& degrees);

    glm::vec3 position() const;
    void setPosition(const glm::vec3& world);
    glm::quat rotation() const;
    void setRotation(const glm::quat& world);
    glm::vec3 lossyScale() const;

    glm::mat4 localMatrix() const;
    glm::mat4 localToWorldMatrix() const;
    // Needs a non-zero scale on every axis up to the root, as a flattened matrix has no inverse.
    glm::mat4 worldToLocalMatrix() const;
    glm::vec3 transformPoint(const glm::vec3& local) const;
    glm::vec3 inverseTransformPoint(const glm::vec3& world) const;
    glm::vec3 transformDirection(const glm::vec3& local) const;

    glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
    glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }
    glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }

    void translate(const glm::vec3& delta) { localPosition_ += delta; changed(); }

    SceneObject& object() const { return owner_; }

    static glm::quat fromEuler(const glm::vec3& degrees);
    static glm::vec3 toEuler(const glm::quat& q);

    // Any transform's placement or any object's parent changed: every cached
    // world matrix is out of date. Called by each setter here and by whatever
    // relinks the hierarchy.
    static void changed() { epoch_.fetch_add(1, std::memory_order_relaxed); }

private:
    SceneObject& owner_;
    glm::vec3 localPosition_{0};
    glm::quat localRotation_{1, 0, 0, 0};
    glm::vec3 localScale_{1};

    // The world matrix is asked for many times a frame (draw list, hit tests,
    // children's matrices), so it is kept until anything anywhere moves.
    static inline std::atomic<std::uint64_t> epoch_{1};
    mutable std::uint64_t worldStamp_ = 0;
    mutable glm::mat4 world_{1};
};

}  // namespace engine
