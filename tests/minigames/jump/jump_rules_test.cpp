// The jumper's rules on their own: the jump counter, the spawn rhythm and
// the best score.
#include <gtest/gtest.h>

#include <string>

#include "minigames/jump/JumpRules.h"

namespace tumbletop::jump {
namespace {

// Runs three separate rules over tables of cases, with no scene or frames: strings of taps and
// landings played into a fresh JumpCounter, platform counts given to nextPlatformIn, and coin and
// stored scores given to bestAfter. A failure prints the input that caused it.
TEST(JumpRules, TapsJumpTwiceThenWaitForALanding) {
    // 't' a tap, 'l' a landing; each tap's result in order.
    struct Case {
        const char* events;
        std::vector<int> jumps;
    };
    const Case cases[] = {
        {"t", {1}},         {"tt", {1, 2}},
        {"ttt", {1, 2, 0}}, {"tttlt", {1, 2, 0, 1}},
        {"tlt", {1, 1}},    {"ttlttt", {1, 2, 1, 2, 0}},
    };
    for (const Case& c : cases) {
        JumpCounter counter;
        std::vector<int> got;
        for (const char* e = c.events; *e; ++e) {
            if (*e == 't') got.push_back(counter.tap());
            if (*e == 'l') counter.land();
        }
        EXPECT_EQ(got, c.jumps) << c.events;
        // The flag has to agree with the count after a refused tap too, as at the end of "ttt".
        EXPECT_EQ(counter._CAN_JUMP, counter._JUMPS < 2) << c.events;
    }
}

TEST(JumpRules, PlatformsComeLessOftenAtEachTenAfterTwenty) {
    // Counts come in pairs around a step: 20 still gives 3.0 and 21 gives 3.5. The count of 500
    // pins 5.5 as the ceiling.
    const std::pair<int, float> cases[] = {{1, 3.0f},  {20, 3.0f}, {21, 3.5f}, {30, 3.5f}, {31, 4.0f}, {41, 4.5f},
                                           {50, 4.5f}, {51, 5.0f}, {60, 5.0f}, {61, 5.5f}, {500, 5.5f}};
    for (auto [count, seconds] : cases) EXPECT_FLOAT_EQ(nextPlatformIn(count), seconds) << count;
}

TEST(JumpRules, EqualAndBetterScoresAreNewBests) {
    struct Case {
        int coins, stored, best;
        bool isNew;
    };
    const Case cases[] = {{0, 0, 0, true}, {3, 3, 3, true}, {4, 3, 4, true}, {2, 3, 3, false}};
    for (const Case& c : cases) {
        BestScore b = bestAfter(c.coins, c.stored);
        EXPECT_EQ(b.best, c.best) << c.coins << " vs " << c.stored;
        EXPECT_EQ(b.isNew, c.isNew) << c.coins << " vs " << c.stored;
    }
}

}  // namespace
}  // namespace tumbletop::jump
