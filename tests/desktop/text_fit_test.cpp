// A label that shrinks a long word to fit its rectangle on one line.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/backend/sdl/Offscreen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "tests/desktop/DesktopFixtures.h"
#include "tests/desktop/ShotPicture.h"
#include "tests/support/TestWorld.h"

namespace tumbletop::testing {
namespace {

// The label is drawn in this same black over a white back image, so in this scene dark pixels can
// only come from its letters.
constexpr glm::ivec3 kInk{0, 0, 0};

// Dark pixels in columns left and right of the label's box, and rows of the box that hold ink.
struct Ink {
    int outside = 0;
    int inside = 0;
    float tallest = 0;  // the height of the inked rows, in pixels
};

Ink drawLabel(bool shrinkToFit) {
    TestWorld w(
        {.screen = {1280, 720},
         .registerScenes = fixtureScene([shrinkToFit](engine::Engine& e) {
             auto& canvas = engine::createCanvas(e, "Canvas");
             element(canvas, "Back", {0, 0}, {1280, 720}).addComponent<engine::Image>().color = engine::colors::white;
             auto& label = element(canvas, "Label", {0, 0}, {300, 200}).addComponent<engine::Text>();
             label.text = "BLEISTIFTSPITZER";
             label.fontSize = 80;
             label.color = engine::colors::black;
             label.shrinkToFit = shrinkToFit;
         })});
    w.load("Fixture");
    engine::sdl::OffscreenRenderer offscreen(w.engine());
    w.frame();
    // EXPECT is used here because ASSERT returns without a value and so does not compile in a
    // function that returns an Ink.
    EXPECT_TRUE(offscreen.render());
    const std::filesystem::path file = shotFile(shrinkToFit ? "fit" : "wrap");
    EXPECT_TRUE(offscreen.savePng(file.string()));
    ShotPicture shot(file);
    std::filesystem::remove(file);
    const auto [lo, hi] = screenRect(*w.find("Canvas/Label"));
    Ink ink;
    // Both strips run the full height of the screen, so lines that spill above or below the box
    // within its columns do not count as outside. The 2 pixel gap leaves out ink right at the
    // box's edge.
    ink.outside = shot.count({0, 0}, {lo.x - 2, 720}, kInk, 60) + shot.count({hi.x + 2, 0}, {1280, 720}, kInk, 60);
    ink.inside = shot.count(lo, hi, kInk, 60);
    // -1 means no inked row yet. The first inked row sets bottom once, and each later one moves
    // top: rows 300 to 330 give 30. A picture with no ink gives 0, the same as a single row.
    float top = -1, bottom = -1;
    for (float y = 0; y < 720; ++y) {
        if (shot.count({0, y}, {1280, y + 1}, kInk, 60) == 0) continue;
        if (bottom < 0) bottom = y;
        top = y;
    }
    ink.tallest = top - bottom;
    return ink;
}

TEST(TextFit, ALongWordShrinksToOneLineInsideItsBox) {
    const Ink fitted = drawLabel(true);
    EXPECT_EQ(fitted.outside, 0);
    // An empty picture would pass the other two checks with 0 outside and 0 tall, so this one is
    // what proves that something was drawn.
    EXPECT_GT(fitted.inside, 200) << "the word is drawn";
    EXPECT_LT(fitted.tallest, 40) << "on one line, smaller than the 80 asked for";

    const Ink plain = drawLabel(false);
    EXPECT_GT(plain.tallest, 80) << "without fitting the same word breaks over lines or runs out";
}

}  // namespace
}  // namespace tumbletop::testing
