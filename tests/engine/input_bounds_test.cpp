// Positions and tilt are bounded where the engine takes them in: far points
// stop one screen beyond the edges, NaN and infinity keep the last good
// value, and a run of bad values is one log line, not one a frame.
#include <gtest/gtest.h>

#include <limits>

#include "tests/support/TestWorld.h"

using tumbletop::testing::TestWorld;

namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

int linesWith(TestWorld& w, std::string_view text) {
    int n = 0;
    for (const auto& line : w.logLines()) n += line.find(text) != std::string::npos;
    return n;
}

TEST(InputBounds, TouchesStayWithinOneScreenOfTheEdgesAndBadCoordinatesKeepTheFingersPlace) {
    struct Case {
        glm::vec2 to;
        glm::vec2 expected;  // after a down at (100, 200) on a 1280x800 screen
    };
    const Case cases[] = {
        {{300, 900}, {300, 900}},            // just off the top: a real drag, kept
        {{1e9f, -1e9f}, {2560, -800}},       // far away: the nearest bound
        {{kNaN, 50}, {100, 50}},             // a bad x keeps the finger's x
        {{-kInf, kNaN}, {100, 200}},         // infinity is no place either
        {{3.4e38f, 3.4e38f}, {2560, 1600}},  // the largest float
    };
    for (const Case& c : cases) {
        TestWorld w;
        w.touchDown(0, {100, 200});
        w.frame();
        w.touchMove(0, c.to);
        w.frame();
        ASSERT_EQ(w->input().touchCount(), 1);
        EXPECT_EQ(w->input().touch(0).position, c.expected) << c.to.x << ", " << c.to.y;
        EXPECT_EQ(w->input().touch(0).deltaPosition, c.expected - glm::vec2(100, 200));
    }
    TestWorld w;
    w.touchDown(3, {kNaN, kNaN});  // a new finger with no place yet starts mid-screen
    w.frame();
    EXPECT_EQ(w->input().touch(0).position, glm::vec2(640, 400));
}

TEST(InputBounds, PointerAndTiltAreBoundedTooWithOneLineForARunOfBadValues) {
    TestWorld w;
    w->input().setMousePosition({10, 20});
    w->input().setMousePosition({kNaN, 1e20f});
    EXPECT_EQ(w->input().mousePosition(), glm::vec2(10, 1600));

    w.tilt({0.5f, -0.25f, -1});
    for (int i = 0; i < 100; ++i) w.tilt({kNaN, 1e6f, -kInf});
    EXPECT_EQ(w->input().acceleration(), glm::vec3(0.5f, 8, -1));
    EXPECT_EQ(linesWith(w, "Tilt (nan, 1e+06, -inf) is outside what a device gives; using (0.5, 8, -1)"), 1);
    w.tilt({0, 0, -1});  // good again: the next bad run is reported afresh
    w.tilt({0, 0, kInf});
    EXPECT_EQ(linesWith(w, "Tilt ("), 2);
    EXPECT_EQ(linesWith(w, "Pointer position ("), 1);
}

TEST(InputBounds, TheBoundsFollowTheScreenSize) {
    TestWorld w({.screen = {400, 900}});
    w.touchDown(0, {-1e7f, 1e7f});
    w.frame();
    EXPECT_EQ(w->input().touch(0).position, glm::vec2(-400, 1800));
}

}  // namespace
