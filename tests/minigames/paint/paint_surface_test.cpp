// The painting on its own: brush bands, the fill inside the lines, undo and
// the captured picture.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "minigames/paint/LinePictures.h"
#include "minigames/paint/PaintSurface.h"

namespace tumbletop::paint {
namespace {

// Works out the expected pixels independently and compares them with what PaintSurface leaves in
// its paint layer. Stroke tests measure each pixel's distance to the path; fill tests use a square
// whose interior is known to the pixel, or ask which pixels a fill from the corner could not
// reach. Paint and line art are separate layers: the lines stop a fill, but appear over the colour
// in the captured image alone. The undo tests depend on call order, since snapshots are taken
// before each change and compared in reverse.
const Pixel kRed = engine::packPixel(235, 40, 50);
const Pixel kBlue = engine::packPixel(40, 90, 220);

// In doubles, so an end far off the surface does not blur the band's edge.
float distanceToSegment(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
    const glm::dvec2 pd(p), ad(a), d = glm::dvec2(b) - ad;
    const double len2 = glm::dot(d, d);
    const double t = len2 > 0 ? std::clamp(glm::dot(pd - ad, d) / len2, 0.0, 1.0) : 0.0;
    return static_cast<float>(glm::length(pd - (ad + t * d)));
}

// Every pixel well inside the band is painted, every pixel clearly outside is paper.
void expectBand(const PaintSurface& s, const std::vector<glm::vec2>& path, float radius, Pixel color) {
    // Wrong pixels are counted and reported once per band, because an expectation inside the loop
    // could print thousands of failures for one bad stroke.
    int wrongInside = 0, wrongOutside = 0;
    for (int y = 0; y < s.height(); ++y)
        for (int x = 0; x < s.width(); ++x) {
            // Distances are measured from the pixel's centre: pixel (0, 0) stands for the point
            // (0.5, 0.5).
            const glm::vec2 c(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
            float d = 1e9f;
            for (std::size_t i = 0; i + 1 < path.size(); ++i)
                d = std::min(d, distanceToSegment(c, path[i], path[i + 1]));
            // A single point has no segments, so the loop above leaves d at 1e9 and the dot needs
            // its own distance.
            if (path.size() == 1) d = glm::length(c - path[0]);
            const Pixel p = s.paintLayer()->at(x, y);
            // A ring one pixel wide around the edge is left unjudged. With radius 9, centres up to
            // 8.5 away must be painted and those from 9.5 on must be paper; between the two either
            // is accepted.
            if (d <= radius - 0.5f && p != color) ++wrongInside;
            if (d >= radius + 0.5f && p != kPaper) ++wrongOutside;
        }
    EXPECT_EQ(wrongInside, 0) << "gaps in the band";
    EXPECT_EQ(wrongOutside, 0) << "paint outside the band";
}

TEST(PaintSurface, StrokesPaintTheirBandAndNothingElse) {
    struct Case {
        const char* name;
        std::vector<glm::vec2> path;
        float radius;
    };
    const Case cases[] = {
        {"a dot", {{40, 30}}, 9},
        {"a short horizontal move", {{20, 20}, {30, 20}}, 5},
        {"200 pixels in one frame", {{10, 60}, {210, 60}}, 6},
        {"a fast diagonal", {{5, 5}, {180, 110}}, 4},
        {"a bend of three moves", {{30, 100}, {120, 20}, {230, 100}, {60, 110}}, 7.5f},
        {"off the edge", {{-20, -20}, {40, 10}}, 12},
        {"to a point far off the canvas", {{20, 30}, {2e9f, 1e9f}}, 6},
        {"from a point far off the canvas", {{-3e9f, 60}, {100, 60}}, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PaintSurface s(240, 120);
        if (c.path.size() == 1) s.stroke(c.path[0], c.path[0], c.radius, kRed);
        for (std::size_t i = 0; i + 1 < c.path.size(); ++i) s.stroke(c.path[i], c.path[i + 1], c.radius, kRed);
        expectBand(s, c.path, c.radius, kRed);
    }
}

// A closed square outline, 3 pixels thick, from (20,20) to (60,60), and an
// open bracket beside it that the fill runs around.
std::shared_ptr<engine::Raster> squareLines(int w, int h) {
    auto lines = std::make_shared<engine::Raster>(w, h, 0);
    const Pixel ink = engine::packPixel(0, 0, 0, 255), faint = engine::packPixel(0, 0, 0, 100);
    // Both ends are included so that the sides overlap in the corners and leave no gap. The walls
    // take up 20 to 22 and 58 to 60, which leaves 23 to 57 as the interior.
    for (int i = 20; i <= 60; ++i)
        for (int t = 0; t < 3; ++t) {
            lines->set(i, 20 + t, ink);
            lines->set(i, 58 + t, ink);
            lines->set(20 + t, i, ink);
            lines->set(58 + t, i, ink);
        }
    for (int x = 0; x < w; ++x) lines->set(x, 70, faint);  // a faint edge is no wall
    return lines;
}

TEST(PaintSurface, FillStaysInsideTheLinesAndFillsTheClosedRegionExactly) {
    PaintSurface s(90, 80);
    ASSERT_TRUE(s.setLineArt(squareLines(90, 80)));
    s.stroke({40, 40}, {40, 40}, 3, kBlue);  // a blob inside, another colour: not filled over
    ASSERT_TRUE(s.fill({30, 30}, kRed));
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 90; ++x) {
            const bool inside = x >= 23 && x <= 57 && y >= 23 && y <= 57;
            // The extra half pixel beyond the blob's radius of 3 leaves its edge pixels unjudged,
            // since they may hold either colour.
            const bool blob = std::hypot(x + 0.5f - 40, y + 0.5f - 40) <= 3.5f;
            const Pixel p = s.paintLayer()->at(x, y);
            if (inside && !blob) {
                ASSERT_EQ(p, kRed) << x << "," << y;
            } else if (!inside && !s.isWall(x, y)) {
                ASSERT_EQ(p, kPaper) << x << "," << y;
            }
        }
    // Outside, the fill runs everywhere around the square, across the faint line too.
    ASSERT_TRUE(s.fill({5, 5}, kBlue));
    // The faint line spans the full width at y = 70, so a fill started at (5, 5) can reach y = 75
    // only by crossing it.
    EXPECT_EQ(s.paintLayer()->at(85, 75), kBlue);
    EXPECT_EQ(s.paintLayer()->at(30, 30), kRed);
    // Nothing happens on a wall, outside, or over the same colour.
    EXPECT_FALSE(s.fill({21, 40}, kRed));
    EXPECT_FALSE(s.fill({-1, 5}, kRed));
    EXPECT_FALSE(s.fill({30, 30}, kRed));
    EXPECT_FALSE(s.setLineArt(std::make_shared<engine::Raster>(10, 10)));  // another size is refused
}

TEST(PaintSurface, UndoRestoresEveryStepByteForByte) {
    PaintSurface s(300, 200);
    s.setLineArt(rasteriseLines(colouringBook().front(), 300, 200));
    std::vector<std::vector<Pixel>> before;
    // The copy has to be taken before the change runs, because it is what undoing that step must
    // bring back.
    auto step = [&](auto&& change) {
        before.push_back(s.paintLayer()->pixels());
        change();
    };
    step([&] { s.stroke({10, 10}, {290, 190}, 14, kRed); });
    step([&] { s.fill({150, 100}, kBlue); });
    step([&] {  // two fingers at once: one step
        s.beginAction();
        s.stroke({20, 180}, {280, 20}, 5, kBlue);
        s.stroke({10, 100}, {290, 100}, 20, kRed);
        s.endAction();
    });
    step([&] { s.clear(); });
    step([&] { s.fill({2, 2}, kRed); });
    // Six changes make five steps, as the two strokes between beginAction and endAction count as
    // one.
    ASSERT_EQ(s.undoDepth(), 5u);
    while (!before.empty()) {
        ASSERT_TRUE(s.undo());
        EXPECT_EQ(s.paintLayer()->pixels(), before.back()) << "after undoing step " << before.size();
        before.pop_back();
    }
    EXPECT_FALSE(s.undo());
    EXPECT_EQ(s.paintedPixels(), 0);
}

TEST(PaintSurface, KeepsTheLastStepsAndAnActionThatChangesNothingIsNoStep) {
    PaintSurface s(64, 64);
    s.beginAction();
    s.endAction();
    s.clear();  // already blank
    EXPECT_EQ(s.undoDepth(), 0u);
    // Strokes of radius 1 stand 3 pixels apart, so their bands don't overlap and each changes
    // pixels of its own. The last one is at x = 3 * (kUndoDepth + 2), which has to stay within the
    // width of 64: a stroke off the surface would change nothing and add no step.
    for (std::size_t i = 0; i < PaintSurface::kUndoDepth + 3; ++i)
        s.stroke({static_cast<float>(i * 3), 5}, {static_cast<float>(i * 3), 50}, 1, i % 2 ? kRed : kBlue);
    EXPECT_EQ(s.undoDepth(), PaintSurface::kUndoDepth);
    EXPECT_GE(PaintSurface::kUndoDepth, 10u);
    for (std::size_t i = 0; i < PaintSurface::kUndoDepth; ++i) EXPECT_TRUE(s.undo());
    EXPECT_FALSE(s.undo());
    // The three oldest strokes are beyond undo, and they stay.
    EXPECT_NE(s.paintLayer()->at(0, 20), kPaper);
    // x = 9 belongs to the fourth stroke (i = 3), the oldest one that could still be undone.
    EXPECT_EQ(s.paintLayer()->at(9, 20), kPaper);
}

TEST(PaintSurface, CaptureLaysTheLinesOverThePaint) {
    PaintSurface s(90, 80);
    s.setLineArt(squareLines(90, 80));
    s.fill({30, 30}, kRed);
    const engine::RgbaImage image = s.capture();
    ASSERT_EQ(image.width, 90);
    ASSERT_EQ(image.pixels.size(), 90u * 80 * 4);
    auto at = [&](int x, int y) {
        // Four bytes per pixel, row by row: (21, 30) starts at byte (30 * 90 + 21) * 4 = 10884.
        const std::size_t i = (static_cast<std::size_t>(y) * 90 + x) * 4;
        return std::vector<int>{image.pixels[i], image.pixels[i + 1], image.pixels[i + 2], image.pixels[i + 3]};
    };
    EXPECT_EQ(at(30, 30), (std::vector<int>{235, 40, 50, 255}));  // paint
    EXPECT_EQ(at(21, 30), (std::vector<int>{0, 0, 0, 255}));      // a line
    EXPECT_EQ(at(5, 5), (std::vector<int>{255, 255, 255, 255}));  // paper
    const std::vector<int> faint = at(5, 70);                     // a faint line blends
    // Black at alpha 100 over white paper gives about 255 * 155 / 255 = 155; the wide limits leave
    // room for rounding.
    EXPECT_GT(faint[0], 100);
    EXPECT_LT(faint[0], 200);
}

// The line picture is kept as a one-byte mask in its ink; the same lines as RGBA
// pixels must fill and save exactly alike, so saved paintings stay as they were.
TEST(LinePictures, AsAMaskTheyFillAndSaveExactlyAsTheirRgbaPixels) {
    auto mask = rasteriseLines(colouringBook()[2], 200, 150);
    ASSERT_TRUE(mask->isMask());
    const engine::RgbaImage pixels = mask->toImage();
    int faint = 0;
    for (std::size_t i = 3; i < pixels.pixels.size(); i += 4) faint += pixels.pixels[i] > 0 && pixels.pixels[i] < 255;
    EXPECT_GT(faint, 100) << "the lines are anti-aliased";
    PaintSurface fromMask(200, 150), fromRgba(200, 150);
    ASSERT_TRUE(fromMask.setLineArt(mask));
    ASSERT_TRUE(fromRgba.setLineArt(std::make_shared<engine::Raster>(pixels)));
    for (PaintSurface* s : {&fromMask, &fromRgba}) {
        s->fill({100, 100}, kRed);
        s->fill({2, 2}, kBlue);
        s->stroke({20, 20}, {180, 130}, 6, kRed);
    }
    EXPECT_EQ(fromMask.paintLayer()->pixels(), fromRgba.paintLayer()->pixels());
    EXPECT_EQ(fromMask.capture(), fromRgba.capture());
    EXPECT_GT(fromMask.paintedPixels(), 200 * 150 / 2);
}

TEST(LinePictures, EveryPictureHasClosedRegionsToFill) {
    ASSERT_GE(colouringBook().size(), 8u);
    for (const LinePicture& p : colouringBook()) {
        SCOPED_TRACE(p.name);
        auto lines = rasteriseLines(p, 400, 300);
        PaintSurface s(400, 300);
        s.setLineArt(lines);
        ASSERT_TRUE(s.fill({1, 1}, kRed));  // the background around the picture
        const long long background = s.paintedPixels();
        // Something is left unfilled by the background fill: the picture has closed parts.
        long long enclosed = 0;
        for (int y = 0; y < 300; ++y)
            for (int x = 0; x < 400; ++x)
                if (!s.isWall(x, y) && s.paintLayer()->at(x, y) == kPaper) ++enclosed;
        EXPECT_GT(enclosed, 4000) << "the picture has no closed shape to colour";
        // The background must cover more than 30000 of the 120000 pixels. Without this, a fill
        // caught in a small pocket at the corner would make the rest of the page count as
        // enclosed.
        EXPECT_GT(background, 400 * 300 / 4);
    }
}

}  // namespace
}  // namespace tumbletop::paint
