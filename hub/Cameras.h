#pragma once
// Cameras that follow the screen: one that shows a fixed number of pixels
// per world unit, and one the child pans with one finger and zooms with two.
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"

namespace tumbletop {

// One world unit shows `pixelsToUnits` screen pixels (set when created).
class UPixelPerfectCamera : public engine::ComponentOf<UPixelPerfectCamera> {
public:
    float pixelsToUnits = 100;
    static void describe(engine::TypeBuilder<UPixelPerfectCamera>& t);

protected:
    void awake() override;
};

class PinchZoom : public engine::ComponentOf<PinchZoom> {
public:
    float perspectiveZoomSpeed = 0.5f;
    float orthoZoomSpeed = 0.5f;
    float minOrthoZoom = 10;
    float maxOrthoZoom = 100;
    float minPerpectiveZoom = 10;
    float maxPerpectiveZoom = 100;
    bool panEnabled = true;
    bool zoomEnabled = true;
    glm::vec2 panLimitMin{0};
    glm::vec2 panLimitMax{0};
    engine::Ref<engine::Camera> cam;  // the main camera, taken when created

    static void describe(engine::TypeBuilder<PinchZoom>& t);

protected:
    void awake() override;
    void update() override;

private:
    void pan(const engine::Touch& touch);
    void zoom(const engine::Touch& a, const engine::Touch& b);
};

}  // namespace tumbletop
