#pragma once
// 2D colliders: a box and a circle in the object's own space (scaled and
// turned by its transform), solid or a trigger. A collider belongs to the
// nearest Rigidbody2D on its object or above it; without one it stands
// still in the world. Its world bounds come from the transform alone, so
// they can be read before any physics step and without any body.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

#include "engine/core/Component.h"

class b2Fixture;
class b2Body;

namespace engine {

class Physics2D;
class Rigidbody2D;
struct PhysicsSpace2D;

// An axis-aligned box in world units.
struct Bounds2D {
    glm::vec2 min{0};
    glm::vec2 max{0};

    glm::vec2 center() const { return (min + max) * 0.5f; }
    glm::vec2 size() const { return max - min; }
    // Limits included: a point on the edge is inside.
    bool contains(glm::vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
    nlohmann::json toJson() const { return {{"min", {min.x, min.y}}, {"max", {max.x, max.y}}}; }
};

// What a collider's fixture was built from, in its body's frame (metres).
// A change beyond noise rebuilds the fixture.
struct ColliderShapeKey2D {
    glm::vec2 centre{0};
    glm::vec2 halfExtents{0};  // a box's; x is the radius of a circle
    float angle = 0;
    bool trigger = false;
    float friction = 0, bounciness = 0, density = 0;
};

// Everything a still collider's fixture depends on; unchanged inputs skip
// the work of the step (a maze board has over a thousand sides).
struct ColliderInputs2D {
    glm::mat4 parentInSpace{0};
    glm::vec3 position{0};
    glm::quat rotation{1, 0, 0, 0};
    glm::vec3 scale{0};
    glm::vec2 offset{0};
    glm::vec2 extent{0};
    bool trigger = false;
    float friction = 0, bounciness = 0, density = 0;
    const void* space = nullptr;
    bool operator==(const ColliderInputs2D&) const = default;
};

class Collider2D : public Component {
public:
    glm::vec2 offset{0};  // centre of the shape in the object's own space
    bool isTrigger = false;
    float friction = 0.4f;
    float bounciness = 0;
    float density = 1;  // only used when the body's mass is computed from its shapes

    Bounds2D bounds() const;
    bool boundsContain(glm::vec2 worldPoint) const { return bounds().contains(worldPoint); }
    // The body this collider moves with; null for a collider that stands still.
    Rigidbody2D* attachedRigidbody() const;

protected:
    void onEnable() override;
    void onDisable() override;

    // The shape's corners (box) or centre and radius (circle) in world space.
    virtual Bounds2D computeBounds() const = 0;
    virtual bool isCircle() const = 0;
    virtual glm::vec2 extent() const = 0;  // a box's size; x is a circle's radius

private:
    friend class Physics2D;
    friend class SpaceListener2D;

    PhysicsSpace2D* space_ = nullptr;
    b2Fixture* fixture_ = nullptr;
    b2Body* ownBody_ = nullptr;  // the still body of a collider without a Rigidbody2D
    Rigidbody2D* owner_ = nullptr;
    std::uint64_t ownerBodyId_ = 0;  // which creation of the owner's body the fixture sits on
    ColliderShapeKey2D key_;
    ColliderInputs2D inputs_;
    std::size_t registryIndex_ = 0;  // where Physics2D lists it
    // Which body and space the collider belongs to, looked up again only when
    // bodies or spaces come or go or the object changes parent.
    std::uint64_t lookupEpoch_ = 0;
    const SceneObject* lookupParent_ = nullptr;
    Rigidbody2D* lookupBody_ = nullptr;
    PhysicsSpace2D* lookupSpace_ = nullptr;
};

class BoxCollider2D : public ComponentOf<BoxCollider2D, Collider2D> {
public:
    glm::vec2 size{1, 1};

    static void describe(TypeBuilder<BoxCollider2D>& t);

protected:
    Bounds2D computeBounds() const override;
    bool isCircle() const override { return false; }
    glm::vec2 extent() const override { return size; }
};

class CircleCollider2D : public ComponentOf<CircleCollider2D, Collider2D> {
public:
    float radius = 0.5f;

    static void describe(TypeBuilder<CircleCollider2D>& t);

protected:
    Bounds2D computeBounds() const override;
    bool isCircle() const override { return true; }
    glm::vec2 extent() const override { return {radius, 0}; }
};

}  // namespace engine
