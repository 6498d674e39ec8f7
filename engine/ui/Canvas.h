#pragma once
// The root of an interface layer. Its world units are screen pixels (origin
// bottom-left); its children are laid out in reference units, scaled so the
// reference height fills the screen's height.
#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace engine {

class Canvas : public ComponentOf<Canvas> {
public:
    glm::vec2 referenceResolution{1280, 720};
    float matchWidthOrHeight = 1.0f;  // 0 = match width, 1 = match height
    int sortingOrder = 0;

    float scaleFactor() const { return scale_; }
    // Sizes and places the canvas for the current screen.
    void fitScreen();

    static void describe(TypeBuilder<Canvas>& t);

protected:
    void awake() override { fitScreen(); }
    void update() override { fitScreen(); }
    // Follows the screen, which changes only with a window event.
    bool animating() const override { return false; }

private:
    float scale_ = 1;
};

// A new canvas object at the scene root, already fitted to the screen.
SceneObject& createCanvas(Engine& engine, std::string name, int sortingOrder = 0);

}  // namespace engine
