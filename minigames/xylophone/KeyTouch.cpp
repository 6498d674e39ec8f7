/*
 * Pure decisions: nothing is changed here, and the caller must update the hold after acting.
 */
#include "minigames/xylophone/KeyTouch.h"

namespace tumbletop::xylophone {

KeyAction touchBegan(const KeyHold& key, bool inside) {
    return inside && !key.held ? KeyAction::Press : KeyAction::None;
}

KeyAction touchMoved(const KeyHold& key, bool inside, int finger) {
    if (inside && !key.held) return KeyAction::Press;
    if (!inside && key.held && finger == key.fingerID) return KeyAction::Release;
    return KeyAction::None;
}

KeyAction touchEnded(const KeyHold& key, bool inside, int finger) {
    // Comes before the held check, so even a key nobody holds gets Release, which must therefore
    // be harmless.
    if (inside) return KeyAction::Release;
    if (key.held && finger == key.fingerID) return KeyAction::Release;
    return KeyAction::None;
}

}  // namespace tumbletop::xylophone
