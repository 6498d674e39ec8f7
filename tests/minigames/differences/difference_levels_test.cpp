// The picture table of find the differences: the changes make the right
// picture, the areas cover them, and every level can be played.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <set>

#include "engine/art/ArtCatalogue.h"
#include "minigames/differences/DifferenceLevels.h"

namespace tumbletop {
namespace {

DifferenceLevel fixtureLevel() {
    PictureItem a{"animal/cow", -100, 0, 80, 80};
    PictureItem b{"animal/sheep", 100, 0, 40, 40};
    PictureItem c{"nature/star", 0, 100, 60, 60, rgb(255, 0, 0), true};
    PictureItem d{"vehicle/car", 0, -100, 60, 60};
    PictureItem scenery{"", 0, 0, 420, 420};
    return {"fixture",
            {rgb(0, 0, 0), {scenery, a, b, c, d}},
            {Difference{DifferenceKind::Missing, 1}, Difference{DifferenceKind::Moved, 2, {}, {}, 30, 0},
             Difference{DifferenceKind::Recoloured, 3, {}, rgb(0, 0, 255)}, Difference{DifferenceKind::Mirrored, 4}}};
}

TEST(DifferenceLevels, ChangesMakeTheRightPictureAndAreasCoverThem) {
    DifferenceLevel level = fixtureLevel();
    EXPECT_EQ(leftPicture(level), level.picture);
    ComposedPicture right = rightPicture(level);
    ASSERT_EQ(right.items.size(), 4u);  // the cow is gone, the rest keep their order
    EXPECT_EQ(right.items[0], level.picture.items[0]);
    EXPECT_EQ(right.items[1].art, "animal/sheep");
    EXPECT_FLOAT_EQ(right.items[1].x, 130);
    EXPECT_EQ(right.items[2].tint, rgb(0, 0, 255));
    EXPECT_TRUE(right.items[3].mirrored);
    EXPECT_FALSE(level.picture.items[4].mirrored);

    auto areas = differenceAreas(level);
    // The cow's box with a margin.
    EXPECT_FLOAT_EQ(areas[0].x, -100);
    EXPECT_FLOAT_EQ(areas[0].width, 100);
    // The sheep, small, moved from 100 to 130: both places, and never smaller than a finger.
    EXPECT_FLOAT_EQ(areas[1].x, 115);
    EXPECT_FLOAT_EQ(areas[1].width, 90);
    EXPECT_GE(areas[1].height, kSmallestArea);
    EXPECT_FLOAT_EQ(areas[3].y, -100);
}

// Every level: catalogue pictures that exist, four changes on four different
// items, areas inside the picture that do not overlap (a tap must mean one
// difference), and changes that really show.
TEST(DifferenceLevels, EveryLevelIsPlayable) {
    const char* assets = std::getenv("TUMBLETOP_ASSETS");
    engine::art::ArtCatalogue catalogue;
    ASSERT_TRUE(catalogue.loadFile(std::string(assets ? assets : TUMBLETOP_DEFAULT_ASSETS) + "/art/catalogue.json"));

    const auto& levels = differenceLevels();
    ASSERT_GE(levels.size(), 12u);
    for (const DifferenceLevel& level : levels) {
        SCOPED_TRACE(level.theme);
        for (const ComposedPicture& p : {leftPicture(level), rightPicture(level)}) {
            for (const PictureItem& item : p.items) {
                if (!item.art.empty()) {
                    EXPECT_TRUE(catalogue.contains(item.art)) << item.art;
                }
                EXPECT_LE(std::abs(item.x) + item.width / 2, kPictureSide / 2) << item.art;
                EXPECT_LE(std::abs(item.y) + item.height / 2, kPictureSide / 2) << item.art;
            }
        }

        std::set<int> items;
        std::set<DifferenceKind> kinds;
        for (const Difference& d : level.differences) {
            items.insert(d.item);
            kinds.insert(d.kind);
            ASSERT_GE(d.item, 0);
            ASSERT_LT(d.item, static_cast<int>(level.picture.items.size()));
            const PictureItem& before = level.picture.items[static_cast<std::size_t>(d.item)];
            if (d.kind == DifferenceKind::Swapped) {
                EXPECT_FALSE(before.art.empty());
                EXPECT_NE(d.art, before.art);
            }
            if (d.kind == DifferenceKind::Recoloured) {
                EXPECT_NE(d.tint, before.tint);
                EXPECT_TRUE(before.silhouette || before.art.empty()) << "a colour shows only on a one-colour picture";
            }
        }
        EXPECT_EQ(items.size(), 4u);
        EXPECT_GE(kinds.size(), 3u);

        auto areas = differenceAreas(level);
        const float half = kPictureSide / 2;
        for (std::size_t i = 0; i < areas.size(); ++i) {
            const DifferenceArea& a = areas[i];
            EXPECT_GE(a.x - a.width / 2, -half) << i;
            EXPECT_LE(a.x + a.width / 2, half) << i;
            EXPECT_GE(a.y - a.height / 2, -half) << i;
            EXPECT_LE(a.y + a.height / 2, half) << i;
            for (std::size_t j = i + 1; j < areas.size(); ++j) {
                const DifferenceArea& b = areas[j];
                bool apart =
                    std::abs(a.x - b.x) > (a.width + b.width) / 2 || std::abs(a.y - b.y) > (a.height + b.height) / 2;
                EXPECT_TRUE(apart) << "areas " << i << " and " << j << " overlap";
            }
        }
    }
}

// Changes a five-year-old can see: a move of at least 60 units, no mirror
// of a picture that looks nearly the same both ways, and mirrors a third of
// all changes at most (they are the hardest to spot).
TEST(DifferenceLevels, EveryChangeIsFairForAYoungChild) {
    constexpr float kShortestMove = 60;
    const std::set<std::string> nearlySymmetric = {"vehicle/car", "fruit/banana",      "kitchen/teapot",
                                                   "nature/sun",  "nature/flower",     "object/ball",
                                                   "nature/star", "food/birthday_cake"};
    int changes = 0, mirrors = 0;
    for (const DifferenceLevel& level : differenceLevels()) {
        SCOPED_TRACE(level.theme);
        for (const Difference& d : level.differences) {
            ++changes;
            const PictureItem& item = level.picture.items[static_cast<std::size_t>(d.item)];
            if (d.kind == DifferenceKind::Moved) {
                EXPECT_GE(std::hypot(d.dx, d.dy), kShortestMove) << item.art;
            }
            if (d.kind == DifferenceKind::Mirrored) {
                ++mirrors;
                EXPECT_EQ(nearlySymmetric.count(item.art), 0u) << item.art;
            }
        }
    }
    EXPECT_LE(mirrors * 3, changes);
}

}  // namespace
}  // namespace tumbletop
