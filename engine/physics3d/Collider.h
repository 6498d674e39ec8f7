#pragma once
// 3D colliders: box, sphere and upright cylinder, in the object's own space
// (scaled and turned by its transform), solid or a trigger. A solid collider
// belongs to the nearest Rigidbody on its object or above it and moves with
// it; without one it stands still (walls, the table). A trigger never pushes:
// it only reports what enters, stays and leaves.
#include <glm/glm.hpp>
#include <memory>

#include "engine/core/Component.h"
#include "engine/physics3d/PhysicMaterial.h"

namespace engine {

class Physics3D;
class Rigidbody;
struct ColliderState3D;

class Collider : public Component {
public:
    Collider();
    ~Collider() override;

    glm::vec3 center{0};  // centre of the shape in the object's own space
    bool isTrigger = false;
    PhysicMaterial material;

    // The body this collider moves with; null for one that stands still.
    Rigidbody* attachedRigidbody() const;

protected:
    enum class Shape { Box, Sphere, Cylinder };
    void onEnable() override;
    void onDisable() override;
    virtual Shape shape() const = 0;
    // Before the object's scale: a box's size; a sphere's (radius, radius,
    // radius); a cylinder's (radius, height, radius).
    virtual glm::vec3 dimensions() const = 0;

private:
    friend class Physics3D;
    std::unique_ptr<ColliderState3D> state_;
};

class BoxCollider : public ComponentOf<BoxCollider, Collider> {
public:
    glm::vec3 size{1, 1, 1};
    static void describe(TypeBuilder<BoxCollider>& t);

protected:
    Shape shape() const override { return Shape::Box; }
    glm::vec3 dimensions() const override { return size; }
};

class SphereCollider : public ComponentOf<SphereCollider, Collider> {
public:
    float radius = 0.5f;
    static void describe(TypeBuilder<SphereCollider>& t);

protected:
    Shape shape() const override { return Shape::Sphere; }
    glm::vec3 dimensions() const override { return glm::vec3(radius); }
};

// Upright along the object's y axis.
class CylinderCollider : public ComponentOf<CylinderCollider, Collider> {
public:
    float radius = 0.5f;
    float height = 1;
    static void describe(TypeBuilder<CylinderCollider>& t);

protected:
    Shape shape() const override { return Shape::Cylinder; }
    glm::vec3 dimensions() const override { return {radius, height, radius}; }
};

}  // namespace engine
