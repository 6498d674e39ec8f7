#pragma once
// What the physics worlds pass to the contact and trigger hooks, after the
// step: both sides are alive when a hook is called.
#include <glm/glm.hpp>

namespace engine {

class SceneObject;
class Component;

struct Contact2D {
    SceneObject* other = nullptr;
    Component* collider = nullptr;       // this object's collider
    Component* otherCollider = nullptr;  // the other object's collider
    glm::vec2 point{0};
    glm::vec2 normal{0};
    glm::vec2 relativeVelocity{0};
};

struct Contact3D {
    SceneObject* other = nullptr;
    Component* collider = nullptr;
    Component* otherCollider = nullptr;
    glm::vec3 point{0};
    glm::vec3 normal{0};
    glm::vec3 relativeVelocity{0};
};

}  // namespace engine
