/*
 * Moves two stacked rectangles upward each frame and sends one that has risen a full picture
 * height back below the other. The height is measured once, from runway1, so both runways need the
 * same height.
 */
#include "hub/InfiniteScroll.h"

#include "engine/core/Engine.h"
#include "engine/ui/RectTransform.h"

namespace tumbletop {

void InfiniteScroll::start() {
    if (!runway1 || !runway2) {
        engine().log().warning("InfiniteScroll on '" + object().path() + "' needs two runways");
        return;
    }
    imageHeight = engine::rectOf(*runway1).size().y;
    engine::rectOf(*runway1).setAnchoredPosition({0, 0});
    engine::rectOf(*runway2).setAnchoredPosition({0, -imageHeight});
}

void InfiniteScroll::update() {
    if (!runway1 || !runway2) return;
    engine::RectTransform& r1 = engine::rectOf(*runway1);
    engine::RectTransform& r2 = engine::rectOf(*runway2);
    glm::vec2 step(0, speed * engine().time().deltaTime());
    r1.setAnchoredPosition(r1.anchoredPosition() + step);
    r2.setAnchoredPosition(r2.anchoredPosition() + step);
    // The new place is taken from the other runway, not from a constant, so overshoot opens no
    // seam: with height 100, r1 at 103 and r2 at 3, r1 goes to -97.
    if (r1.anchoredPosition().y >= imageHeight)
        r1.setAnchoredPosition({r1.anchoredPosition().x, r2.anchoredPosition().y - imageHeight});
    if (r2.anchoredPosition().y >= imageHeight)
        r2.setAnchoredPosition({r2.anchoredPosition().x, r1.anchoredPosition().y - imageHeight});
}

void InfiniteScroll::describe(engine::TypeBuilder<InfiniteScroll>& t) {
    t.field("speed", &InfiniteScroll::speed);
    t.field("imageHeight", &InfiniteScroll::imageHeight);
}

}  // namespace tumbletop
