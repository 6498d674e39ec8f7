// The falling balls' rules on their own.
#include <gtest/gtest.h>

#include "minigames/balls/BallsRules.h"

namespace tumbletop::balls {
namespace {

// Checks the hole count, the tilt's velocity and the board's limits with fixed numbers, without a
// scene.
TEST(BallsRules, TheBallMatchesOneOfTheFirstSixHolesOrOfEveryHoleWhenFewer) {
    const std::pair<int, int> cases[] = {{0, 0}, {1, 1}, {3, 3}, {6, 6}, {10, 6}, {-2, 0}};
    for (auto [holes, served] : cases) EXPECT_EQ(holesServed(holes), served) << holes;
}

TEST(BallsRules, FullTiltRollsSpeedUnitsPerStepAndNoFaster) {
    // Six units per step of 0.02 seconds make 300 units a second; each axis is limited to -1..1
    // first.
    EXPECT_EQ(steeringVelocity({1, -1}, 6, 0.02f), glm::vec2(300, -300));
    EXPECT_EQ(steeringVelocity({0.5f, 0}, 6, 0.02f), glm::vec2(150, 0));
    EXPECT_EQ(steeringVelocity({3, -4}, 6, 0.02f), glm::vec2(300, -300)) << "a shaken device";
    // A step of zero length yields no movement instead of a division by zero.
    EXPECT_EQ(steeringVelocity({1, 1}, 6, 0), glm::vec2(0));
}

TEST(BallsRules, TheBoardsEdgesHoldTheWholeBall) {
    const glm::vec2 half(640, 360);
    EXPECT_EQ(keepInside({0, 0}, half, 45), glm::vec2(0, 0));
    // The limits are 640 - 45 = 595 and 360 - 45 = 315.
    EXPECT_EQ(keepInside({700, -400}, half, 45), glm::vec2(595, -315));
    EXPECT_EQ(keepInside({-595, 315}, half, 45), glm::vec2(-595, 315));
    EXPECT_EQ(keepInside({10, 10}, {20, 20}, 45), glm::vec2(0, 0)) << "a board smaller than the ball";
}

}  // namespace
}  // namespace tumbletop::balls
