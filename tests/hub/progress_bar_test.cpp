// The picture games' progress bar: fixed steps, kept within 0..1, and full
// when a float sum of steps ends a hair below 1.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Graphic.h"
#include "hub/ProgressBar.h"

namespace tumbletop {
namespace {

// Plays a run of right (R) and wrong (W) answers on an empty bar.
float play(engine::Image& bar, const std::string& answers, float right, float wrong) {
    bar.setFillAmount(0);
    float fill = 0;
    for (char a : answers) fill = stepBar(&bar, a == 'R' ? right : -wrong);
    return fill;
}

TEST(ProgressBar, StepsAreClampedAndANearlyFullSumIsFull) {
    struct Case {
        const char* answers;
        float right, wrong;
        float fill;
        bool full;
    };
    const Case cases[] = {
        {"RRR", 0.3f, 0.1f, 0.9f, false},         {"RRRR", 0.3f, 0.3f, 1.0f, true},  // 1.2 stops at the top
        {"WWRW", 0.3f, 0.1f, 0.2f, false},         // wrong answers on an empty bar take nothing
        {"RRRWWWRWWR", 0.3f, 0.1f, 1.0f, true},    // the float sum is 0.99999994
        {"RRWRWWRWWR", 0.3f, 0.1f, 1.0f, true},    // the same, in another order
        {"RRRWWWRWWRW", 0.3f, 0.1f, 0.9f, false},  // and after it, a step down from a full bar
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answers);
        engine::Image bar;
        const float fill = play(bar, c.answers, c.right, c.wrong);
        EXPECT_NEAR(fill, c.fill, 1e-5f);
        EXPECT_FLOAT_EQ(bar.fillAmount(), fill);
        EXPECT_EQ(barIsFull(fill), c.full);
    }
}

TEST(ProgressBar, FullMeansWithinAHairOfOne) {
    EXPECT_TRUE(barIsFull(1.0f));
    EXPECT_TRUE(barIsFull(0.99991f));
    EXPECT_FALSE(barIsFull(0.9998f));
    EXPECT_FALSE(barIsFull(0.0f));
    EXPECT_EQ(stepBar(nullptr, 0.3f), 0.0f);  // a scene without a bar never wins by it
}

}  // namespace
}  // namespace tumbletop
