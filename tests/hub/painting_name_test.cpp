// Reading the painting game's file names strictly: only what the game
// writes reads as a painting, and it reads back to the same name.
#include <gtest/gtest.h>

#include "hub/PaintingName.h"

namespace tumbletop {
namespace {

// Each row goes through readPaintingName, and an accepted one goes back through paintingFileName,
// which must give the same file name. That round trip is why "-1", "-0" and "-02" are refused: a
// first copy is written with no suffix, so "-1" would come back as a different name.
TEST(PaintingName, ReadsTheGamesNamesAndRefusesEveryOther) {
    struct Case {
        const char* file;
        const char* stamp;  // null: not a name the game writes
        // 1 when the name has no suffix. The 0 in the refused rows is a filler that is not
        // compared.
        int copy;
    };
    const Case cases[] = {
        {"picture_2024-03-09_17-05-42.png", "2024-03-09_17-05-42", 1},
        {"picture_2024-03-09_17-05-42-2.png", "2024-03-09_17-05-42", 2},
        {"picture_2024-03-09_17-05-42-2147483647.png", "2024-03-09_17-05-42", 2147483647},
        {"picture_2016-12-31_23-59-60.png", "2016-12-31_23-59-60", 1},  // a leap second
        {"picture_2024-03-09_17-05-42-2147483648.png", nullptr, 0},     // past an int
        {"picture_2024-03-09_17-05-42-99999999999.png", nullptr, 0},
        {"picture_2024-03-09_17-05-42-1.png", nullptr, 0},
        {"picture_2024-03-09_17-05-42-0.png", nullptr, 0},
        {"picture_2024-03-09_17-05-42-02.png", nullptr, 0},
        {"picture_2024-03-09_17-05-42--2.png", nullptr, 0},
        {"picture_2024-03-09_17-05-42-+2.png", nullptr, 0},
        {"picture_2024-03-09_17-05-42-.png", nullptr, 0},
        {"picture_2024-03-09_17-05-42-2x.png", nullptr, 0},
        {"picture_2024-13-09_17-05-42.png", nullptr, 0},
        {"picture_2024-03-00_17-05-42.png", nullptr, 0},
        {"picture_2024-03-09_24-05-42.png", nullptr, 0},
        {"picture_2024-03-09_17-60-42.png", nullptr, 0},
        {"picture_2024-3-09_17-05-42.png", nullptr, 0},
        {"picture_2024-03-09 17-05-42.png", nullptr, 0},
        {"picture_+024-03-09_17-05-42.png", nullptr, 0},
        {"picture_2024-03-09_17-05-42.PNG", nullptr, 0},
        {"picture_2024-03-09_17-05-42.png.tmp", nullptr, 0},
        {".picture_2024-03-09_17-05-42.png.aB3xYz", nullptr, 0},
        {"Picture_2024-03-09_17-05-42.png", nullptr, 0},
        {"picture_.png", nullptr, 0},
        {"holiday.png", nullptr, 0},
        {"", nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const auto name = readPaintingName(c.file);
        // ASSERT rather than EXPECT: past this line a name that was read has a non-null stamp in
        // its row, so the comparison below cannot be handed a null pointer.
        ASSERT_EQ(name.has_value(), c.stamp != nullptr);
        if (!name) continue;
        EXPECT_EQ(name->stamp, c.stamp);
        EXPECT_EQ(name->copy, c.copy);
        // Copy 1 must be written without a suffix, and 2147483647 must come back digit for digit.
        EXPECT_EQ(paintingFileName(*name), c.file);
    }
}

}  // namespace
}  // namespace tumbletop
