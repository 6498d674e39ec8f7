#pragma once
// The rectangle of an interface element: anchors in the parent's rectangle,
// a pivot, a size and an anchored position. The object's transform stays the
// one source of truth for placement; the anchored position is derived.
#include <array>
#include <string>

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace engine {

struct Rect {
    glm::vec2 min{0};
    glm::vec2 size{0};
    glm::vec2 max() const { return min + size; }
    glm::vec2 center() const { return min + size * 0.5f; }
    bool contains(glm::vec2 p) const { return p.x >= min.x && p.y >= min.y && p.x <= min.x + size.x && p.y <= min.y + size.y; }
};

class RectTransform : public ComponentOf<RectTransform> {
public:
    glm::vec2 anchorMin{0.5f};
    glm::vec2 anchorMax{0.5f};
    glm::vec2 pivot{0.5f};
    glm::vec2 sizeDelta{100, 100};

    // The rectangle in the object's own space (pivot at the origin).
    Rect rect() const;
    glm::vec2 size() const { return rect().size; }
    void setSize(glm::vec2 size);  // sets sizeDelta so that the rect has this size

    glm::vec2 anchoredPosition() const;
    void setAnchoredPosition(glm::vec2 p);

    // Anchors at the parent's corners and no size difference: fill the parent.
    void stretchToParent();
    // The four corners in world space: bottom-left, top-left, top-right, bottom-right.
    std::array<glm::vec3, 4> worldCorners() const;
    // Is a world point (an interface layer: screen pixels) inside the rectangle?
    bool containsWorldPoint(glm::vec2 world) const;

    static void describe(TypeBuilder<RectTransform>& t);

private:
    glm::vec2 anchorReference() const;  // in the parent's local space
};

// The RectTransform of an object, added on first use.
RectTransform& rectOf(SceneObject& object);

// A new interface element under `parent` (same layer): a rectangle of `size`
// whose pivot sits `offset` from the anchor point `anchor` of the parent.
SceneObject& createElement(SceneObject& parent, std::string name, glm::vec2 size, glm::vec2 offset = glm::vec2(0),
                           glm::vec2 anchor = glm::vec2(0.5f));
// A new interface element that fills its parent.
SceneObject& createFilling(SceneObject& parent, std::string name);

}  // namespace engine
