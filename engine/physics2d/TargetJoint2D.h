#pragma once
// A spring that pulls its object's Rigidbody2D towards a target point in
// world units (a finger, say). Walls still stop the body: the pull is a
// force limited by maxForce, not a teleport.
#include <glm/glm.hpp>

#include "engine/core/Component.h"

class b2Joint;

namespace engine {

class Physics2D;
class Rigidbody2D;

class TargetJoint2D : public ComponentOf<TargetJoint2D> {
public:
    glm::vec2 target{0};  // world units
    float frequency = 5;  // oscillations per second of the spring
    float dampingRatio = 1;
    // Newtons in the body's physics space (1 m = 100 reference units on an
    // interface layer).
    float maxForce = 1000;
    // On enable, aim at where the object is, so that it does not jump.
    bool autoConfigureTarget = true;

    static void describe(TypeBuilder<TargetJoint2D>& t);

protected:
    void onEnable() override;
    void onDisable() override;

private:
    friend class Physics2D;
    friend class SpaceListener2D;
    b2Joint* joint_ = nullptr;
    std::uint64_t bodyId_ = 0;  // the creation of the body the joint holds
};

}  // namespace engine
