/*
 * Works out an interface element's rectangle from its own anchors, pivot and sizeDelta and its
 * parent's rectangle, recursing up through the parents on each call, with nothing cached. Position
 * is read from and written to the transform, so changing anchors or pivot leaves the object where
 * it is and shifts its anchored position instead. Code that sets both must therefore set the
 * position last.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"

namespace engine {

namespace {
const RectTransform* parentRect(const SceneObject& o) {
    return o.parent() ? o.parent()->getComponent<RectTransform>() : nullptr;
}
}  // namespace

Rect RectTransform::rect() const {
    glm::vec2 size = sizeDelta;
    // The anchor span adds a share of the parent's size: in a parent 1280 wide, anchors 0 to 1
    // with a sizeDelta of -40 give 1240. Without a parent rectangle, sizeDelta is the whole size.
    if (const RectTransform* p = parentRect(object())) size += p->rect().size * (anchorMax - anchorMin);
    return Rect{-pivot * size, size};
}

void RectTransform::setSize(glm::vec2 size) {
    glm::vec2 parentPart(0);
    if (const RectTransform* p = parentRect(object())) parentPart = p->rect().size * (anchorMax - anchorMin);
    sizeDelta = size - parentPart;
}

glm::vec2 RectTransform::anchorReference() const {
    const RectTransform* p = parentRect(object());
    if (!p) return glm::vec2(0);
    Rect pr = p->rect();
    // With split anchors the pivot picks the point between them: anchors 0 and 1 with pivot 0.5
    // give the parent's middle.
    glm::vec2 anchor = glm::mix(anchorMin, anchorMax, pivot);
    return pr.min + anchor * pr.size;
}

glm::vec2 RectTransform::anchoredPosition() const {
    return glm::vec2(transform().localPosition()) - anchorReference();
}

void RectTransform::setAnchoredPosition(glm::vec2 p) {
    glm::vec3 local = transform().localPosition();
    glm::vec2 xy = anchorReference() + p;
    // Keeps the local z, so depth survives a move.
    transform().setLocalPosition(glm::vec3(xy, local.z));
}

void RectTransform::stretchToParent() {
    glm::vec2 anchored = anchoredPosition();
    anchorMin = glm::vec2(0);
    anchorMax = glm::vec2(1);
    sizeDelta = glm::vec2(0);
    // Follows the anchor changes because the reference point is computed from them.
    setAnchoredPosition(glm::vec2(0) * anchored);
}

std::array<glm::vec3, 4> RectTransform::worldCorners() const {
    Rect r = rect();
    const glm::mat4 world = transform().localToWorldMatrix();  // once for the four corners
    auto at = [&world](float x, float y) { return glm::vec3(world * glm::vec4(x, y, 0, 1)); };
    return {at(r.min.x, r.min.y), at(r.min.x, r.max().y), at(r.max().x, r.max().y), at(r.max().x, r.min.y)};
}

bool RectTransform::containsWorldPoint(glm::vec2 world) const {
    glm::vec3 local = transform().inverseTransformPoint(glm::vec3(world, 0));
    return rect().contains(glm::vec2(local));
}

void RectTransform::describe(TypeBuilder<RectTransform>& t) {
    t.property("anchoredPosition", [](const RectTransform& r) { return r.anchoredPosition(); });
    t.property("size", [](const RectTransform& r) { return r.size(); });
    t.field("pivot", &RectTransform::pivot);
}

RectTransform& rectOf(SceneObject& object) {
    if (auto* r = object.getComponent<RectTransform>()) return *r;
    return object.addComponent<RectTransform>();
}

SceneObject& createElement(SceneObject& parent, std::string name, glm::vec2 size, glm::vec2 offset, glm::vec2 anchor) {
    SceneObject& o = parent.engine().createObject(std::move(name), &parent);
    o.setLayer(parent.layer());
    RectTransform& r = rectOf(o);
    // Sharing one value keeps the element inside its corner: anchor (1, 1) with offset (-10, -10)
    // leaves a 10-unit gap at the top right.
    r.anchorMin = r.anchorMax = r.pivot = anchor;
    r.setSize(size);
    r.setAnchoredPosition(offset);
    return o;
}

SceneObject& createFilling(SceneObject& parent, std::string name) {
    SceneObject& o = createElement(parent, std::move(name), glm::vec2(0));
    rectOf(o).stretchToParent();
    return o;
}

}  // namespace engine
