/*
 * Raises click handlers when the button's state allows it, and picks the sprite that matches that
 * state.
 */
#include "engine/ui/Button.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Graphic.h"

namespace engine {

void Button::awake() {
    // Falls back to the image on the same object only when none was assigned.
    if (!targetGraphic) targetGraphic = object().getComponent<Image>();
}

bool Button::click() {
    if (!interactable || !isActiveAndEnabled()) return false;
    onClick.raise();
    return true;
}

Sprite Button::currentSprite(const Sprite& normal) const {
    // Disabled outranks pressed; a state without a valid sprite falls through.
    if (!interactable && spriteState.disabled.valid()) return spriteState.disabled;
    if (pressed_ && spriteState.pressed.valid()) return spriteState.pressed;
    return normal;
}

void Button::describe(TypeBuilder<Button>& t) {
    t.field("interactable", &Button::interactable);
    t.property("handlers", [](const Button& b) { return static_cast<int>(b.onClick.count()); });
    t.op("click", &Button::click);
}

}  // namespace engine
