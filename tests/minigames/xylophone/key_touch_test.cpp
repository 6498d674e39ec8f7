// One key's rule on its own: what a touch inside or outside does to a
// released key and to a key held by finger 1.
#include <gtest/gtest.h>

#include "minigames/xylophone/KeyTouch.h"

namespace tumbletop::xylophone {
namespace {

constexpr KeyHold kReleased{};
// Finger 1 is the holder throughout the table, so finger 2 in a row means somebody else's touch.
constexpr KeyHold kHeldBy1{true, 1};

// A touch going down or sliding inside presses only a released key. A held key is let go when its
// holder slides off or lifts anywhere, or when any finger lifts inside it.
TEST(KeyTouch, EachTouchPhasePressesOrReleasesAsItShould) {
    enum Phase { Began, Moved, Ended };
    struct Case {
        const char* name;
        KeyHold key;
        Phase phase;
        bool inside;
        int finger;
        KeyAction expected;
    };
    // Each row is one call with its answer. The last row uses finger -1, so a released key must
    // stay quiet even for an id that stands for no finger.
    const Case cases[] = {
        {"down inside a released key", kReleased, Began, true, 1, KeyAction::Press},
        {"down outside", kReleased, Began, false, 1, KeyAction::None},
        {"down inside a held key", kHeldBy1, Began, true, 2, KeyAction::None},
        {"sliding onto a released key", kReleased, Moved, true, 2, KeyAction::Press},
        {"sliding on inside a held key", kHeldBy1, Moved, true, 1, KeyAction::None},
        {"a second finger sliding onto a held key", kHeldBy1, Moved, true, 2, KeyAction::None},
        {"the holder sliding off", kHeldBy1, Moved, false, 1, KeyAction::Release},
        {"another finger moving elsewhere", kHeldBy1, Moved, false, 2, KeyAction::None},
        {"any finger lifting inside", kHeldBy1, Ended, true, 2, KeyAction::Release},
        {"the holder lifting outside (a flick)", kHeldBy1, Ended, false, 1, KeyAction::Release},
        {"another finger lifting outside", kHeldBy1, Ended, false, 2, KeyAction::None},
        {"lifting outside a released key", kReleased, Ended, false, -1, KeyAction::None},
    };
    for (const Case& c : cases) {
        // A touch going down is judged without its finger, so the finger given in those rows has
        // no effect.
        KeyAction got = c.phase == Began   ? touchBegan(c.key, c.inside)
                        : c.phase == Moved ? touchMoved(c.key, c.inside, c.finger)
                                           : touchEnded(c.key, c.inside, c.finger);
        // EXPECT rather than ASSERT lets the remaining rows run, and the row's name tells which
        // one failed.
        EXPECT_EQ(got, c.expected) << c.name;
    }
}

}  // namespace
}  // namespace tumbletop::xylophone
