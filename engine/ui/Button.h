#pragma once
// Buttons: a click event with ordered handlers, an interactable state and
// the sprites for the highlighted, pressed, selected and disabled looks.
// PointerEvents gives any element press and release events.
#include "engine/core/Component.h"
#include "engine/core/Signal.h"
#include "engine/render/Sprite.h"

namespace engine {

class Image;

struct SpriteState {
    Sprite highlighted;
    Sprite pressed;
    Sprite selected;
    Sprite disabled;
    bool operator==(const SpriteState&) const = default;
};

class Button : public ComponentOf<Button> {
public:
    Signal onClick;
    bool interactable = true;
    SpriteState spriteState;
    Ref<Image> targetGraphic;  // the image whose sprite the states change

    // A press that the pointer dispatcher (or a script) turns into a click.
    // Ignored while not interactable or inactive.
    bool click();
    bool pressed() const { return pressed_; }
    void setPressed(bool pressed) { pressed_ = pressed; }
    // The sprite to draw now for the target graphic (its own when none applies).
    Sprite currentSprite(const Sprite& normal) const;

    static void describe(TypeBuilder<Button>& t);

protected:
    void awake() override;

private:
    bool pressed_ = false;
};

class PointerEvents : public ComponentOf<PointerEvents> {
public:
    Signal onPointerDown;
    Signal onPointerUp;
};

}  // namespace engine
