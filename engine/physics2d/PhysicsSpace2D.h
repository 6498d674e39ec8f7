#pragma once
// One Box2D world per space: the scene's world units (1 unit = 1 m), and
// each interface layer, simulated in the canvas's reference units scaled
// so that 100 units make a metre. Box2D is tuned for bodies of 0.1 to 10 m,
// and a canvas is 720 units high at every screen size, so a 38-unit and a
// 114-unit ball both simulate well whatever the screen's pixels.
// Internal to the physics2d folder.
#include <box2d/box2d.h>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <vector>

#include "engine/core/Handle.h"

namespace engine {

class SceneObject;
class Collider2D;

struct ContactEvent2D {
    bool begin = true;
    bool trigger = false;
    Ref<Collider2D> a, b;
    glm::vec2 point{0};             // world units
    glm::vec2 normal{0};            // from a towards b
    glm::vec2 relativeVelocity{0};  // a's velocity minus b's, world units
};

struct PhysicsSpace2D;

// Box2D calls these inside its step (and when fixtures go); they only record.
class SpaceListener2D : public b2ContactListener, public b2DestructionListener {
public:
    SpaceListener2D(PhysicsSpace2D& space, std::vector<ContactEvent2D>& buffer) : space_(space), buffer_(buffer) {}
    void BeginContact(b2Contact* contact) override { record(contact, true); }
    void EndContact(b2Contact* contact) override { record(contact, false); }
    void SayGoodbye(b2Joint* joint) override;
    void SayGoodbye(b2Fixture* fixture) override;

private:
    void record(b2Contact* contact, bool begin);
    PhysicsSpace2D& space_;
    std::vector<ContactEvent2D>& buffer_;
};

struct PhysicsSpace2D {
    static constexpr float kReferenceUnitsPerMetre = 100;

    PhysicsSpace2D(SceneObject* canvasObject, glm::vec2 gravity, std::vector<ContactEvent2D>& buffer);
    ~PhysicsSpace2D();

    // Recomputed before each step from the canvas's placement.
    void refreshMapping();

    glm::vec2 pointToSpace(glm::vec3 world) const { return glm::vec2(fromWorld * glm::vec4(world, 1)); }
    glm::vec3 pointToWorld(glm::vec2 p) const { return glm::vec3(toWorld * glm::vec4(p, 0, 1)); }
    glm::vec2 vectorToSpace(glm::vec2 v) const { return glm::vec2(fromWorld * glm::vec4(v, 0, 0)); }
    glm::vec2 vectorToWorld(glm::vec2 v) const { return glm::vec2(toWorld * glm::vec4(v, 0, 0)); }

    Ref<SceneObject> canvas;  // empty: the scene's world space
    bool isInterface = false;
    glm::mat4 toWorld{1}, fromWorld{1};
    glm::quat rotationToWorld{1, 0, 0, 0};
    std::unique_ptr<b2World> world;
    b2Body* ground = nullptr;  // the fixed end of target joints
    SpaceListener2D listener;
};

}  // namespace engine
