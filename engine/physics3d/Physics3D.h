#pragma once
// The 3D physics system (engine.system<engine::Physics3D>()), on Bullet.
//
// Each fixed step (0.02 s of game time): game-side changes go to Bullet
// (moved transforms, kinematic moves, settings, colliders that came, went or
// changed), the world steps once, the bodies go back to the transforms, and
// only then are the contacts of the step delivered to the components of both
// objects: onCollisionEnter/Stay/Exit and onTriggerEnter/Stay/Exit, with the
// other object (and so its tag); a contact's relative velocity is the one
// after the step. Contacts of an object destroyed meanwhile are dropped. Nothing in a step reads the clock, so the same
// inputs give the same run.
#include <glm/glm.hpp>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Handle.h"
#include "engine/render/Camera.h"

namespace engine {

class Engine;
class SceneObject;
class Rigidbody;
class Collider;
struct BulletWorld3D;

// Bit n stands for layer n.
using LayerMask = unsigned;
inline constexpr LayerMask kAllLayers = ~0u;
constexpr LayerMask layerBit(int layer) {
    return layer >= 0 && layer < 32 ? 1u << layer : 0u;
}

enum class QueryTriggers { Collide, Ignore };

struct RaycastHit {
    SceneObject* object = nullptr;  // the collider's object; valid this frame
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;  // null for a collider that stands still
    glm::vec3 point{0};
    glm::vec3 normal{0};
    float distance = 0;
};

class Physics3D : public EngineSystem {
public:
    explicit Physics3D(Engine& engine);
    ~Physics3D() override;

    glm::vec3 gravity{0, -9.81f, 0};
    // Contacts closing slower than this (m/s) do not bounce.
    float bounceThreshold = 2;
    int solverIterations = 10;

    void fixedStep(float dt) override;
    void sceneUnloading() override;
    // An awake dynamic body, a kinematic one carried somewhere new, or a move still to apply.
    bool animating() const override;

    // Whether colliders of two layers meet at all (all pairs do at first);
    // rays are not affected. Takes effect for pairs that meet afresh.
    void ignoreLayerCollision(int layerA, int layerB, bool ignore = true);
    bool layersCollide(int layerA, int layerB) const;

    // The nearest collider on the ray within maxDistance whose object's layer
    // is in the mask. A ray with a NaN or zero direction hits nothing.
    bool raycast(const Ray& ray, float maxDistance, LayerMask mask = kAllLayers, RaycastHit* hit = nullptr,
                 QueryTriggers triggers = QueryTriggers::Collide);
    // The same through a screen point (pixels, origin bottom left) of the camera.
    bool raycast(const Camera& camera, glm::vec2 screenPoint, float maxDistance, LayerMask mask = kAllLayers,
                 RaycastHit* hit = nullptr, QueryTriggers triggers = QueryTriggers::Collide);

    // Component side: called when they go live and when they stop.
    void add(Rigidbody& body);
    void remove(Rigidbody& body);
    void add(Collider& collider);
    void remove(Collider& collider);
    // Brings Bullet's body in line with the component's settings now (game
    // code switched it to dynamic and pushes it in the same frame).
    void refresh(Rigidbody& body);

    std::size_t bodyCount() const { return bodies_.size(); }

private:
    void prepareColliders();
    void prepareBodies(float dt);
    void limitSpeed(Rigidbody& body);
    void writeBack();
    void collectContacts();
    void dispatchContacts();

    void createBody(Rigidbody& body);
    void destroyBody(Rigidbody& body);
    void placeInWorld(Rigidbody& body);
    void prepareCollider(Collider& collider);
    void detachCollider(Collider& collider);
    Collider* colliderAt(const void* collisionObject, int childIndex) const;

    struct PairKey {
        std::uint64_t a = 0, b = 0;  // collider ids, a < b
        auto operator<=>(const PairKey&) const = default;
    };
    struct PairState {
        Ref<Collider> a, b;
        bool trigger = false;
        glm::vec3 point{0}, normal{0}, relativeVelocity{0};  // normal from a towards b; a's velocity minus b's
    };
    enum class Phase { Enter, Stay, Exit };
    struct PendingContact {
        Phase phase = Phase::Enter;
        PairState pair;
    };

    Engine& engine_;
    std::unique_ptr<BulletWorld3D> world_;
    std::vector<Rigidbody*> bodies_;
    std::vector<Collider*> colliders_;
    std::map<PairKey, PairState> pairs_;  // ordered, so contacts come in the same order every run
    std::vector<PendingContact> pending_;
    std::uint64_t nextColliderId_ = 1;
    LayerMask ignoredLayers_[32] = {};  // bit b of entry a: layers a and b do not meet
    std::unique_ptr<struct LayerFilter3D> layerFilter_;
};

}  // namespace engine
