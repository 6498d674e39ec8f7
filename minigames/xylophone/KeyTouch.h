#pragma once
// What one xylophone key does with a touch. A key knows only about itself:
// every key sees every touch and decides from whether the touch is inside
// its own area, whether it is held and which finger holds it. No engine
// here, so the rule is tested on its own.
namespace tumbletop::xylophone {

enum class KeyAction { None, Press, Release };

struct KeyHold {
    bool held = false;
    int fingerID = -1;  // the finger that pressed the key, -1 when released
};

// A touch that begins inside a released key presses it.
KeyAction touchBegan(const KeyHold& key, bool inside);
// A finger that slides onto a released key presses it; the finger that
// holds a key releases it by sliding off.
KeyAction touchMoved(const KeyHold& key, bool inside, int finger);
// Any finger that lifts inside releases the key; so does the holding finger
// lifted anywhere (a quick flick off the key sends no move on the way out).
KeyAction touchEnded(const KeyHold& key, bool inside, int finger);

// Notes of all keys together choose the burst's emitter: after an odd
// count the right one, after an even count the left one.
inline bool usesRightEmitter(int notesPlayed) {
    return notesPlayed % 2 != 0;
}

}  // namespace tumbletop::xylophone
