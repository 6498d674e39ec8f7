// The connect-the-dots level table on its own.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "minigames/dots/DotLevels.h"

namespace tumbletop {
namespace {

TEST(DotLevels, EnoughDistinctPicturesEachWithOneToTwentyFiveDotsOnItsSquare) {
    const auto& levels = dotLevels();
    EXPECT_GE(levels.size(), 9u);
    std::set<std::string> pictures;
    for (const DotLevel& level : levels) {
        SCOPED_TRACE(level.picture);
        EXPECT_TRUE(pictures.insert(level.picture).second) << "shown twice";
        EXPECT_GE(level.dots.size(), 3u);  // fewer cannot outline a picture
        EXPECT_LE(level.dots.size(), static_cast<std::size_t>(kMaxDots));
        for (const DotPoint& d : level.dots) {
            EXPECT_LE(std::abs(d.x), 0.5f);
            EXPECT_LE(std::abs(d.y), 0.5f);
        }
        // Dot 1 is the topmost, where a child starts looking.
        for (const DotPoint& d : level.dots) EXPECT_LE(d.y, level.dots.front().y);
    }
}

}  // namespace
}  // namespace tumbletop
