#pragma once
// A button that opens only when one press is held long enough: the guard in
// front of the parents' area, so that a child's taps (however many) open
// nothing. The held time restarts at every press; the ring that shows it
// drains again after a press that was too short.
#include <algorithm>

namespace tumbletop {

struct HoldToOpen {
    // Frame times summed over a hold land a hair short of a round number.
    static constexpr float kSlack = 1e-3f;
    static constexpr float kDrainSeconds = 0.5f;  // a full ring empties in this time

    float secondsToOpen = 2.5f;
    bool held = false;
    float heldTime = 0;   // of the press in progress, or of the last one
    float fill = 0;       // 0..1, what the ring shows
    bool opened = false;  // the last release opened

    void press() {
        held = true;
        heldTime = 0;
        opened = false;
    }
    void tick(float seconds) {
        if (held) {
            heldTime += seconds;
            fill = secondsToOpen > 0 ? std::min(1.0f, heldTime / secondsToOpen) : 1.0f;
        } else if (!opened) {
            fill = std::max(0.0f, fill - seconds / kDrainSeconds);
        }
    }
    // The ring fills or drains (a frame loop must keep running).
    bool moving() const { return held || (fill > 0 && !opened); }
    // True when this release opens (a release with no press opens nothing).
    bool release() {
        if (!held) return false;
        held = false;
        opened = heldTime + kSlack >= secondsToOpen;
        return opened;
    }
};

}  // namespace tumbletop
