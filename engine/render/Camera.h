#pragma once
// A camera looking along its forward axis (+z): orthographic or
// perspective, with conversions between screen pixels and the world.
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/render/Color.h"

namespace engine {

struct Ray {
    glm::vec3 origin{0};
    glm::vec3 direction{0, 0, 1};
    glm::vec3 at(float distance) const { return origin + direction * distance; }
};

class Camera : public ComponentOf<Camera> {
public:
    bool orthographic = true;
    float orthographicSize = 5;  // half the view's height in world units
    float fieldOfView = 60;      // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    Color backgroundColor{0.55f, 0.8f, 0.95f, 1};

    // The camera tagged "MainCamera" (the first enabled one); null if none.
    static Camera* main(Engine& engine);

    float aspect() const;
    glm::mat4 viewMatrix() const;
    glm::mat4 projectionMatrix() const;
    glm::vec3 worldToScreenPoint(const glm::vec3& world) const;  // z = distance along forward
    glm::vec3 screenToWorldPoint(const glm::vec3& screen) const;  // z = distance along forward
    Ray screenPointToRay(glm::vec2 screen) const;
    glm::vec3 forward() const;

    static void describe(TypeBuilder<Camera>& t);
};

}  // namespace engine
