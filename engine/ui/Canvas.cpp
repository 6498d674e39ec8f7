/*
 * Fits interface roots to the screen. fitScreen works out one scale, then sizes, centres and
 * scales the root from it, and everything below inherits the result through the transform.
 */
#include "engine/ui/Canvas.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Canvas::fitScreen() {
    const Screen& screen = engine().screen();
    glm::vec2 size(static_cast<float>(screen.width), static_cast<float>(screen.height));
    // Blend of the width and height ratios in log space, as designers expect.
    float logW = std::log2(size.x / referenceResolution.x);
    float logH = std::log2(size.y / referenceResolution.y);
    // With the default match of 1 only the height counts: 1920x1080 over 1280x720 gives 1.5.
    scale_ = std::exp2(glm::mix(logW, logH, matchWidthOrHeight));
    RectTransform& r = rectOf(object());
    r.anchorMin = r.anchorMax = r.pivot = glm::vec2(0.5f);
    // Dividing by the scale cancels the scaling below, so 1920x1080 at 1.5 becomes a 1280x720
    // rectangle that covers the screen.
    r.sizeDelta = size / scale_;
    transform().setLocalPosition(glm::vec3(size * 0.5f, 0));
    transform().setLocalScale(glm::vec3(scale_, scale_, 1));
}

void Canvas::describe(TypeBuilder<Canvas>& t) {
    t.property("scaleFactor", [](const Canvas& c) { return c.scaleFactor(); });
    t.field("sortingOrder", &Canvas::sortingOrder);
}

SceneObject& createCanvas(Engine& engine, std::string name, int sortingOrder) {
    SceneObject& o = engine.createObject(std::move(name));
    o.setLayer(5);  // the interface layer
    rectOf(o);
    Canvas& c = o.addComponent<Canvas>();
    c.sortingOrder = sortingOrder;
    c.fitScreen();
    return o;
}

}  // namespace engine
