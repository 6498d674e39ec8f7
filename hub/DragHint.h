#pragma once
// What the drag-only games share to say "drag me": a hand that drags a piece
// towards where it goes, shown for the first seconds and again after a few
// seconds without a touch, and a small hop for a piece that is only tapped.
//
//   auto& hint = addDragHint(canvas);
//   hint.route = [&game] { return game.hintRoute(); };
//   ...
//   if (isTap(pressedAt, releasedAt)) hopPiece(piece, home);
#include <functional>
#include <glm/glm.hpp>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/render/Sprite.h"
#include "hub/TouchScript.h"

namespace engine {
class SceneObject;
}

namespace tumbletop {

// A press that ends within this many screen pixels of where it began is a tap.
inline constexpr float kTapSlop = 24;
inline bool isTap(glm::vec2 pressedAt, glm::vec2 releasedAt) {
    return glm::distance(pressedAt, releasedAt) <= kTapSlop;
}

// A tapped piece jumps up a little and lands at `home` (world position).
void hopPiece(engine::SceneObject& piece, glm::vec3 home);
// A piece picked up mid-hop stays in the hand.
void stopHop(engine::SceneObject& piece);

// Slides the hand and its faint piece from a piece to where it goes, again
// and again, while it is shown. Any touch hides it.
class DragHint : public engine::ComponentOf<DragHint> {
public:
    struct Route {
        glm::vec2 from, to;      // world positions: screen pixels on the interface layer
        engine::Sprite picture;  // carried faintly under the finger; none: a blank card
    };
    // The game's answer to "which drag would you show now?"; nothing while
    // the game takes no drag (a row just completed, no mode chosen yet).
    std::function<std::optional<Route>()> route;

    static constexpr float kShowSeconds = 4.2f;   // each show: two drags
    static constexpr float kIdleSeconds = 5;      // shown again after this long untouched
    static constexpr float kSlideSeconds = 1.4f;  // one drag, then a short rest
    static constexpr float kCycleSeconds = 2.1f;

    bool showing() const { return showing_; }

protected:
    void onEnable() override;
    void onDisable() override;
    void update() override;
    bool animating() const override { return showing_; }

private:
    void OnTouchBegin(const TouchData&);
    void show(bool shown);
    // Hides the hand and starts the wait for its next show.
    void rest();
    engine::Routine comeBack();
    void setAlpha(float alpha);

    bool due_ = true;  // the first show comes as soon as there is a drag to show
    float shownFor_ = 0;
    bool showing_ = false;
};

// The hand ("DragHint/Hand") over a faint copy of the piece ("DragHint/Ghost"),
// over everything else on `canvas` and never in a touch's way.
DragHint& addDragHint(engine::SceneObject& canvas);

}  // namespace tumbletop
