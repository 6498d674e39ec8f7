#pragma once
// Cameras that follow the screen: one whose world units are screen pixels,
// one that shows a fixed number of pixels per world unit, and one the child
// pans with one finger and zooms with two.
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"

namespace tumbletop {

// Keeps its camera orthographic over the whole screen at one world unit per
// screen pixel, origin at the bottom-left corner, looking along +z from
// z = -kDistance. Interface games compare touches with the world positions of
// interface elements, so their camera's screen-to-world conversion must give
// those same pixels; it follows the screen when the window changes size.
class ScreenPixelCamera : public engine::ComponentOf<ScreenPixelCamera> {
public:
    static constexpr float kDistance = 10;
    void fit();
    static void describe(engine::TypeBuilder<ScreenPixelCamera>& t);

protected:
    // A game that took the camera over disables this before the scene wakes.
    void awake() override {
        if (enabled()) fit();
    }
    void update() override { fit(); }
    bool animating() const override { return false; }  // follows the screen
};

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
    bool animating() const override { return false; }  // follows the fingers

private:
    void pan(const engine::Touch& touch);
    void zoom(const engine::Touch& a, const engine::Touch& b);
};

}  // namespace tumbletop
