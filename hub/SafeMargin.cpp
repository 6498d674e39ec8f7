/*
 * Reports controls that come too close to the screen edge and things that lie under the home
 * button; it moves nothing. For each active root with a canvas, Walk collects touch targets, bars,
 * cards and home buttons, and the comparisons follow once the walk is done, since a home button
 * may be met after what it overlaps. Rectangles come from world corners and are compared with the
 * screen size directly, so the canvases have to be laid out in screen pixels beforehand.
 */
#include "hub/SafeMargin.h"

#include <algorithm>
#include <optional>

#include "engine/physics2d/Collider2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask.h"

namespace tumbletop {

namespace {

// A little slack for float layouts that sit exactly on the margin.
constexpr float kSlack = 0.5f;

// Takes the extremes of all the corners, so a rotated or mirrored element gets the upright box
// around it.
engine::Rect boundsOf(engine::SceneObject& o) {
    const auto corners = engine::rectOf(o).worldCorners();
    glm::vec2 lo(corners[0]), hi(corners[0]);
    for (const glm::vec3& c : corners) {
        lo = glm::min(lo, glm::vec2(c));
        hi = glm::max(hi, glm::vec2(c));
    }
    return {lo, hi - lo};
}

engine::Rect unite(const engine::Rect& a, const engine::Rect& b) {
    const glm::vec2 lo = glm::min(a.min, b.min), hi = glm::max(a.max(), b.max());
    return {lo, hi - lo};
}

std::optional<engine::Rect> intersect(const engine::Rect& a, const engine::Rect& b) {
    const glm::vec2 lo = glm::max(a.min, b.min), hi = glm::min(a.max(), b.max());
    // Edges that only touch are no overlap: 0..10 and 10..20 give nothing.
    if (hi.x <= lo.x || hi.y <= lo.y) return std::nullopt;
    return engine::Rect{lo, hi - lo};
}

bool inside(const engine::Rect& r, const engine::Rect& area) {
    // With the safe area starting at 20, an element at 19.5 passes and one at 19.4 does not.
    return r.min.x >= area.min.x - kSlack && r.min.y >= area.min.y - kSlack && r.max().x <= area.max().x + kSlack &&
           r.max().y <= area.max().y + kSlack;
}

// What shows of an element: clipped by the masks above it (a scrolling list).
std::optional<engine::Rect> shownPart(engine::SceneObject& o, engine::Rect r) {
    // Starts at the parent, so an element's own mask does not clip it. Nested masks narrow the
    // rectangle one after another, and an element scrolled fully out of view gives no rectangle
    // and is not reported.
    for (engine::SceneObject* p = o.parent(); p; p = p->parent())
        if (p->getComponent<engine::RectMask>()) {
            auto clipped = intersect(r, boundsOf(*p));
            if (!clipped) return std::nullopt;
            r = *clipped;
        }
    return r;
}

// The element with everything drawn on it (a bar's fill and its star).
engine::Rect withDescendants(engine::SceneObject& o) {
    engine::Rect r = boundsOf(o);
    for (std::size_t i = 0; i < o.childCount(); ++i) {
        engine::SceneObject& c = *o.child(i);
        // An inactive child, or one without a RectTransform, is left out with everything below it.
        if (c.activeSelf() && c.getComponent<engine::RectTransform>()) r = unite(r, withDescendants(c));
    }
    return r;
}

bool isTouchTarget(engine::SceneObject& o) {
    return o.getComponent<engine::Button>() || o.getComponent<engine::PointerEvents>() ||
           o.getComponent<engine::Collider2D>();
}

// A card or panel: an opaque rounded plate that would show its edge under
// the home button.
bool isCard(engine::SceneObject& o) {
    auto* image = o.getComponent<engine::Image>();
    return image && image->cornerRadius > 0 && image->color.a >= 0.5f && !image->sprite.valid();
}

bool isBarFill(engine::SceneObject& o) {
    auto* image = o.getComponent<engine::Image>();
    // Radial fills do not count as bars, nor does a fill with a sprite.
    return image && image->type == engine::ImageType::Filled && !image->sprite.valid() &&
           (image->fillMethod == engine::FillMethod::Horizontal || image->fillMethod == engine::FillMethod::Vertical);
}

bool isUnder(engine::SceneObject& o, engine::SceneObject& ancestor) {
    // Starts at the object itself, so an object counts as under itself; this keeps the home button
    // from being reported against itself.
    for (engine::SceneObject* p = &o; p; p = p->parent())
        if (p == &ancestor) return true;
    return false;
}

// Holds plain pointers into the scene, so it is only good while the scene's objects stay in place.
struct Walk {
    engine::Rect safe;
    std::vector<std::pair<engine::SceneObject*, engine::Rect>> targets;
    std::vector<std::pair<engine::SceneObject*, engine::Rect>> bars;
    std::vector<std::pair<engine::SceneObject*, engine::Rect>> cards;
    std::vector<engine::SceneObject*> homeButtons;

    void visit(engine::SceneObject& o) {
        // An inactive object hides its whole subtree, so nothing below it is visited.
        if (!o.activeSelf()) return;
        if (o.getComponent<engine::RectTransform>()) {
            if (isTouchTarget(o))
                if (auto r = shownPart(o, boundsOf(o))) targets.emplace_back(&o, *r);
            // The fill's parent is measured with all it carries, because the fill alone changes
            // with progress and a star may stick out past it.
            if (isBarFill(o) && o.parent())
                if (auto r = shownPart(*o.parent(), withDescendants(*o.parent()))) bars.emplace_back(o.parent(), *r);
            // A card that is also a touch target is already in targets; listing it twice would
            // report it twice under the home button.
            if (isCard(o) && !isTouchTarget(o))
                if (auto r = shownPart(o, boundsOf(o))) cards.emplace_back(&o, *r);
            if (o.name() == "ExitButton") homeButtons.push_back(&o);
        }
        // Children are visited even when this object has no RectTransform, since they may have
        // one.
        for (std::size_t i = 0; i < o.childCount(); ++i) visit(*o.child(i));
    }
};

}  // namespace

engine::Rect safeArea(glm::vec2 screen, float scale) {
    const float m = kSafeMargin * scale;
    // The second value is a size, so the margin comes off twice: a margin of 20 on 800 by 600
    // gives 760 by 560 starting at 20, 20.
    return {glm::vec2(m), screen - glm::vec2(2 * m)};
}

std::vector<SafeMarginFault> safeMarginFaults(engine::Engine& engine) {
    std::vector<SafeMarginFault> faults;
    const glm::vec2 screen(engine.screen().width, engine.screen().height);
    for (engine::SceneObject* root : engine.roots()) {
        auto* canvas = root->getComponent<engine::Canvas>();
        if (!canvas || !root->activeSelf()) continue;
        // The margin grows with each canvas's own scale factor, so the safe area is worked out per
        // canvas.
        Walk walk{safeArea(screen, canvas->scaleFactor()), {}, {}, {}, {}};
        walk.visit(*root);
        for (const auto& [o, r] : walk.targets)
            if (!inside(r, walk.safe)) faults.push_back({o->path(), "outside the safe margin", r});
        for (const auto& [o, r] : walk.bars)
            if (!inside(r, walk.safe)) faults.push_back({o->path(), "outside the safe margin", r});
        // Cards are tested only here and may reach past the margin, as backgrounds do. The home
        // button's own parts and the panels that contain it are passed over, since they overlap it
        // by design.
        for (engine::SceneObject* home : walk.homeButtons) {
            const engine::Rect h = boundsOf(*home);
            for (const auto* list : {&walk.targets, &walk.cards})
                for (const auto& [o, r] : *list)
                    if (!isUnder(*o, *home) && !isUnder(*home, *o) && intersect(r, h))
                        faults.push_back({o->path(), "under the home button", r});
        }
    }
    return faults;
}

}  // namespace tumbletop
