/*
 * Sets up cameras from the screen size and moves one by touch. ScreenPixelCamera refits on each
 * update, UPixelPerfectCamera computes its size once on waking, and PinchZoom changes its camera
 * straight from each frame's touch movement without keeping gesture state of its own.
 */
#include "hub/Cameras.h"

#include <algorithm>

#include "engine/core/Engine.h"

namespace tumbletop {

void ScreenPixelCamera::fit() {
    auto* camera = getComponent<engine::Camera>();
    if (!camera) return;
    const engine::Screen& screen = engine().screen();
    glm::vec2 size(static_cast<float>(screen.width), static_cast<float>(screen.height));
    camera->orthographic = true;
    // Half the visible height: on a screen 1080 pixels high it is 540, which shows 1080 units.
    camera->orthographicSize = size.y * 0.5f;
    camera->nearClipPlane = 0.1f;
    camera->farClipPlane = 1000;
    // Centring the view at half the screen size puts world (0, 0) in the bottom-left corner.
    transform().setPosition(glm::vec3(size * 0.5f, -kDistance));
    transform().setRotation(glm::quat(1, 0, 0, 0));
}

void ScreenPixelCamera::describe(engine::TypeBuilder<ScreenPixelCamera>&) {}

void UPixelPerfectCamera::awake() {
    auto* camera = getComponent<engine::Camera>();
    if (!camera) {
        engine().log().warning("UPixelPerfectCamera on '" + object().path() + "' has no camera");
        return;
    }
    if (pixelsToUnits <= 0) {
        engine().log().warning("UPixelPerfectCamera: pixelsToUnits must be positive; camera left as it was");
        return;
    }
    // A height of 1080 pixels at 100 per unit gives 5.4, half of the 10.8 units shown.
    camera->orthographicSize = static_cast<float>(engine().screen().height) / pixelsToUnits * 0.5f;
}

void UPixelPerfectCamera::describe(engine::TypeBuilder<UPixelPerfectCamera>& t) {
    t.field("pixelsToUnits", &UPixelPerfectCamera::pixelsToUnits);
}

void PinchZoom::awake() {
    cam = engine::Camera::main(engine());
}

void PinchZoom::update() {
    if (!cam) return;
    const engine::Input& input = engine().input();
    // One finger pans; only when it is not a pan do two fingers zoom.
    if (panEnabled && input.touchCount() == 1)
        pan(input.touch(0));
    else if (zoomEnabled && input.touchCount() == 2)
        zoom(input.touch(0), input.touch(1));
}

void PinchZoom::pan(const engine::Touch& touch) {
    engine::Transform& t = cam->transform();
    // The camera moves against the finger so that the scene moves with it.
    glm::vec3 p = t.position() - glm::vec3(touch.deltaPosition, 0) * engine().time().deltaTime();
    // std::clamp needs its low bound not above the high one, so a maximum below the minimum counts
    // as the minimum. The default limits, both 0, hold the camera at x = y = 0.
    p.x = std::clamp(p.x, panLimitMin.x, std::max(panLimitMin.x, panLimitMax.x));
    p.y = std::clamp(p.y, panLimitMin.y, std::max(panLimitMin.y, panLimitMax.y));
    t.setPosition(p);
}

void PinchZoom::zoom(const engine::Touch& a, const engine::Touch& b) {
    glm::vec2 previousA = a.position - a.deltaPosition;
    glm::vec2 previousB = b.position - b.deltaPosition;
    // Positive when the fingers pinch together.
    float diff = glm::distance(previousA, previousB) - glm::distance(a.position, b.position);
    // Fingers closing from 300 to 280 pixels apart give 20; at speed 0.5 an orthographic size of
    // 50 becomes 60, showing more.
    if (cam->orthographic)
        cam->orthographicSize = std::clamp(cam->orthographicSize + diff * orthoZoomSpeed, minOrthoZoom,
                                           std::max(minOrthoZoom, maxOrthoZoom));
    else
        cam->fieldOfView = std::clamp(cam->fieldOfView + diff * perspectiveZoomSpeed, minPerpectiveZoom,
                                      std::max(minPerpectiveZoom, maxPerpectiveZoom));
}

void PinchZoom::describe(engine::TypeBuilder<PinchZoom>& t) {
    t.field("panEnabled", &PinchZoom::panEnabled);
    t.field("zoomEnabled", &PinchZoom::zoomEnabled);
    t.field("panLimitMin", &PinchZoom::panLimitMin);
    t.field("panLimitMax", &PinchZoom::panLimitMax);
    t.field("cam", &PinchZoom::cam);
}

}  // namespace tumbletop
