// Where the board goes: centred when nothing is in the way, moved right or
// down just enough to clear a button, and never off the screen.
#include <gtest/gtest.h>

#include "minigames/maze/MazeLayout.h"

namespace tumbletop {
namespace {

// A screen in canvas units centred on the origin, a button in its top-left corner.
LayoutRect screenOf(float width) {
    return {{-width / 2, -360}, {width / 2, 360}};
}
LayoutRect cornerButton(float width) {
    return {{-width / 2 + 24, 360 - 136}, {-width / 2 + 136, 360 - 24}};
}

TEST(MazeLayoutPlacement, CentredWhenClearElseRightElseDown) {
    struct Case {
        const char* shape;
        float screenWidth;
        glm::vec2 board;
        glm::vec2 centre;
    };
    const Case cases[] = {
        {"16:9, room on both sides", 1280, {912, 570}, {0, 0}},
        // 120 units on each side: 24 more on the left clear the button's 136 + 8.
        {"16:10, moved right", 1152, {912, 570}, {24, 0}},
        // Too narrow to pass beside the button: below it, 144 units from the top.
        {"portrait, moved down", 450, {342, 570}, {0, 360 - 144 - 285}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shape);
        const glm::vec2 centre = placeBoard(screenOf(c.screenWidth), c.board, {cornerButton(c.screenWidth)}, 8);
        EXPECT_NEAR(centre.x, c.centre.x, 1e-3);
        EXPECT_NEAR(centre.y, c.centre.y, 1e-3);
    }
}

TEST(MazeLayoutPlacement, ABoardThatCannotClearStaysCentred) {
    const LayoutRect screen = screenOf(400);
    const LayoutRect everywhere{{-500, -500}, {500, 500}};
    EXPECT_EQ(placeBoard(screen, {300, 570}, {everywhere}, 8), glm::vec2(0));
}

}  // namespace
}  // namespace tumbletop
