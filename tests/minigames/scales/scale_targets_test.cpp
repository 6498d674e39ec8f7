// The scales' targets by mode, from a generator that records its draws.
#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <utility>
#include <vector>

#include "minigames/scales/ScaleTargets.h"

namespace tumbletop {
namespace {

// Draws targets from a seeded generator and checks that the number to reach and the text shown for
// it agree. drawScaleTarget takes any object with a range(a, b) method, which lets the tests pass
// in their own. Recording treats b as excluded, gives back a when the range is empty, and notes
// each request so that the order of draws can be checked. A second generator with fixed answers
// pins down one difference exactly.
struct Recording {
    std::mt19937 rng{1};
    std::vector<std::pair<int, int>> draws;
    int range(int a, int b) {
        draws.emplace_back(a, b);
        if (b <= a) return a;
        return std::uniform_int_distribution<int>(a, b - 1)(rng);
    }
};

TEST(ScaleTargets, EachModeKeepsItsTargetsInRangeAndItsLabelTrue) {
    struct Case {
        int mode;
        int lowest, highest;
        char sign;  // 0: a plain number
    };
    for (Case c : {Case{0, 1, 9, 0}, Case{7, 1, 9, 0}, Case{kModeSums, 2, 9, '+'}, Case{kModeDifferences, 1, 7, '-'}}) {
        SCOPED_TRACE(c.mode);
        Recording random;
        std::vector<bool> seen(10, false);
        // With this many draws each count in the range should turn up, which the loop over seen
        // checks at the end.
        for (int i = 0; i < 2000; ++i) {
            // Cleared for each target, so that the front entry is the first draw of this one.
            random.draws.clear();
            const ScaleTarget t = drawScaleTarget(c.mode, random);
            ASSERT_GE(t.count, c.lowest);
            ASSERT_LE(t.count, c.highest);
            seen[static_cast<std::size_t>(t.count)] = true;
            // The plain number is always drawn first, then replaced.
            ASSERT_EQ(random.draws.front(), std::make_pair(1, 10));
            if (c.sign == 0) {
                EXPECT_EQ(t.label, std::to_string(t.count));
                continue;
            }
            int b = 0, d = 0;
            char sign = 0;
            // "5 + 3" is read as 5, '+' and 3. All three must be found before the sum can be
            // worked out.
            ASSERT_EQ(std::sscanf(t.label.c_str(), "%d %c %d", &b, &sign, &d), 3) << t.label;
            EXPECT_EQ(sign, c.sign);
            EXPECT_EQ(c.sign == '+' ? b + d : b - d, t.count) << t.label;
            EXPECT_GE(d, 1);
            if (c.sign == '+') {
                EXPECT_LE(b, 6);
            } else {
                // The first number runs from 2 to 8 and at least 1 is taken away, so the results
                // lie between 2 - 1 = 1 and 8 - 1 = 7.
                EXPECT_TRUE(b >= 2 && b <= 8) << t.label;
            }
        }
        for (int n = c.lowest; n <= c.highest; ++n) EXPECT_TRUE(seen[static_cast<std::size_t>(n)]) << n;
    }
}

TEST(ScaleTargets, TwoMinusOneIsTheOnlyDifferenceFromTwo) {
    struct FirstTwo {
        // Each request is answered with its lower bound, so the smallest possible difference is
        // drawn.
        int range(int a, int b) { return a == 2 ? 2 : (b <= a ? a : a); }
    } random;
    const ScaleTarget t = drawScaleTarget(kModeDifferences, random);
    EXPECT_EQ(t.label, "2 - 1");
    EXPECT_EQ(t.count, 1);
}

}  // namespace
}  // namespace tumbletop
