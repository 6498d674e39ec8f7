/*
 * Picks the scene's main camera and converts between world space and screen pixels. World points
 * pass through the view matrix, then the projection, then a scale to the screen size;
 * screenPointToRay runs the same chain backwards through the inverse, and screenToWorldPoint walks
 * along that ray. Matrices are rebuilt on each call from the current transform, fields and screen
 * size, so nothing here is cached.
 */
#include "engine/render/Camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Engine.h"

namespace engine {

namespace {
// The first tagged camera in hierarchy order; the walk stops there (it is
// asked for every frame, and the camera is usually the first root).
Camera* firstMainCamera(SceneObject& o) {
    // An inactive or dying object hides its whole subtree; a tagged object without a usable camera
    // does not, so its children are still searched.
    if (o.isDestroying() || !o.activeSelf()) return nullptr;
    if (o.tag() == "MainCamera")
        if (auto* c = o.getComponent<Camera>(); c && c->isActiveAndEnabled()) return c;
    for (std::size_t i = 0; i < o.childCount(); ++i)
        if (Camera* c = firstMainCamera(*o.child(i))) return c;
    return nullptr;
}
}  // namespace

Camera* Camera::main(Engine& engine) {
    for (SceneObject* root : engine.roots())
        if (Camera* c = firstMainCamera(*root)) return c;
    return nullptr;
}

float Camera::aspect() const {
    const Screen& s = engine().screen();
    return s.height > 0 ? static_cast<float>(s.width) / static_cast<float>(s.height) : 1.0f;
}

glm::vec3 Camera::forward() const { return transform().forward(); }

glm::mat4 Camera::viewMatrix() const {
    // Rotation and position only: a camera's scale does not distort the view.
    glm::mat4 world = glm::translate(glm::mat4(1), transform().position()) * glm::mat4_cast(transform().rotation());
    return glm::inverse(world);
}

glm::mat4 Camera::projectionMatrix() const {
    if (orthographic) {
        // orthographicSize is half the visible height: 5 on a 1600x800 screen shows 10 units by
        // 20.
        float h = orthographicSize, w = orthographicSize * aspect();
        return glm::orthoLH_NO(-w, w, -h, h, nearClipPlane, farClipPlane);
    }
    return glm::perspectiveLH_NO(glm::radians(fieldOfView), aspect(), nearClipPlane, farClipPlane);
}

glm::vec3 Camera::worldToScreenPoint(const glm::vec3& world) const {
    glm::vec4 view = viewMatrix() * glm::vec4(world, 1);
    glm::vec4 clip = projectionMatrix() * view;
    // In perspective w is the view depth, so it is zero for a point level with the camera.
    glm::vec3 ndc = glm::vec3(clip) / (clip.w == 0 ? 1.0f : clip.w);
    const Screen& s = engine().screen();
    // Pixels count from the bottom left, and z is the distance along forward, negative behind the
    // camera.
    return {(ndc.x + 1) * 0.5f * static_cast<float>(s.width), (ndc.y + 1) * 0.5f * static_cast<float>(s.height), view.z};
}

Ray Camera::screenPointToRay(glm::vec2 screen) const {
    const Screen& s = engine().screen();
    glm::vec2 ndc(screen.x / static_cast<float>(s.width) * 2 - 1, screen.y / static_cast<float>(s.height) * 2 - 1);
    glm::mat4 inv = glm::inverse(projectionMatrix() * viewMatrix());
    glm::vec4 nearP = inv * glm::vec4(ndc, -1, 1);
    glm::vec4 farP = inv * glm::vec4(ndc, 1, 1);
    glm::vec3 a = glm::vec3(nearP) / nearP.w, b = glm::vec3(farP) / farP.w;
    return Ray{a, glm::normalize(b - a)};
}

glm::vec3 Camera::screenToWorldPoint(const glm::vec3& screen) const {
    Ray r = screenPointToRay(glm::vec2(screen));
    // Move along the ray until the distance along forward equals screen.z.
    glm::vec3 f = forward();
    // The ray starts on the near plane, not at the camera, so that depth is already covered: with
    // near 1 and screen.z 10, 9 remain.
    float along = glm::dot(r.origin - transform().position(), f);
    float perUnit = glm::dot(r.direction, f);
    float t = perUnit == 0 ? 0 : (screen.z - along) / perUnit;
    return r.at(t);
}

void Camera::describe(TypeBuilder<Camera>& t) {
    t.field("orthographic", &Camera::orthographic);
    t.field("orthographicSize", &Camera::orthographicSize);
    t.field("fieldOfView", &Camera::fieldOfView);
}

}  // namespace engine
