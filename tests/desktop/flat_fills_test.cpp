// Plain fills held back as rectangles of one colour end exactly as if each had
// been drawn when asked, whatever lies between them, and write each held pixel
// once; every scene looks the same with them held or written at once.
#include <SDL.h>
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "app/GameRegistry.h"
#include "engine/backend/sdl/FlatFills.h"
#include "engine/backend/sdl/SurfaceDraw.h"
#include "engine/render/SceneDraw.h"
#include "tests/desktop/SoftwareTarget.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::sdl::FlatFills;
using engine::sdl::SurfaceDraw;
using tumbletop::testing::differingPixels;

struct Surface {
    SDL_Surface* s;
    Surface(int w, int h, Uint32 format) : s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, format)) {}
    ~Surface() { SDL_FreeSurface(s); }
};

class HeldFills : public ::testing::TestWithParam<Uint32> {};

// Fills opaque and see-through, clipped or not, partly off the surface, with
// other drawing between them (which lets go of what lies under it first): the
// held pixels are the ones drawn at once.
TEST_P(HeldFills, EndAsTheFillsDrawnWhenAsked) {
    constexpr int kW = 97, kH = 61;  // rows that are not a multiple of four pixels
    Surface held(kW, kH, GetParam()), plain(kW, kH, GetParam());
    const SurfaceDraw heldDraw = *SurfaceDraw::of(held.s), plainDraw = *SurfaceDraw::of(plain.s);
    FlatFills fills;
    fills.begin(heldDraw);
    std::mt19937 random(31);
    auto between = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
    auto anyRect = [&] {
        const int x = between(-20, kW), y = between(-20, kH);
        return SDL_Rect{x, y, between(1, kW), between(1, kH)};
    };
    const SDL_Rect whole{0, 0, kW, kH};
    for (int step = 0; step < 600; ++step) {
        const SDL_Rect rect = anyRect(), clip = between(0, 3) == 0 ? anyRect() : whole;
        const int kind = between(0, 9);
        const Uint8 alpha = kind < 4 ? 255 : static_cast<Uint8>(between(1, 254));
        const SDL_Color color{static_cast<Uint8>(between(0, 255)), static_cast<Uint8>(between(0, 255)),
                              static_cast<Uint8>(between(0, 255)), alpha};
        if (kind < 8) {
            fills.fill(rect, clip, color);
            plainDraw.fill(rect, clip, color);
        } else {
            // Something else blends over the pixels there, reading what they hold.
            fills.letGo(rect);
            heldDraw.fill(rect, clip, color);
            plainDraw.fill(rect, clip, color);
        }
        if (step % 150 == 149) {
            fills.letGoAll();
            ASSERT_EQ(differingPixels(held.s, plain.s), 0) << "after step " << step;
        }
    }
    EXPECT_LT(fills.pixelsWritten(), fills.pixelsFilled() / 2) << "the fills should have been held, not written";
}

INSTANTIATE_TEST_SUITE_P(Formats, HeldFills, ::testing::Values(SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGB888));

TEST(FlatFills, ABackdropDimmedAndCoveredByAPanelWritesEachPixelOnce) {
    constexpr int kW = 64, kH = 40;
    Surface s(kW, kH, SDL_PIXELFORMAT_ARGB8888);
    const SurfaceDraw draw = *SurfaceDraw::of(s.s);
    FlatFills fills;
    fills.begin(draw);
    const SDL_Rect whole{0, 0, kW, kH};
    fills.fill(whole, whole, {125, 200, 245, 255});
    fills.fill({-10, 30, 90, 20}, whole, {140, 214, 120, 150});  // a hill, see-through, partly off the screen
    fills.fill(whole, whole, {20, 30, 60, 150});                  // the dimming layer
    fills.fill({10, 10, 30, 20}, whole, {255, 250, 235, 255});    // the panel over it
    fills.letGoAll();
    EXPECT_EQ(fills.pixelsWritten(), kW * kH);

    Surface plain(kW, kH, SDL_PIXELFORMAT_ARGB8888);
    const SurfaceDraw plainDraw = *SurfaceDraw::of(plain.s);
    plainDraw.fill(whole, whole, {125, 200, 245, 255});
    plainDraw.fill({-10, 30, 90, 20}, whole, {140, 214, 120, 150});
    plainDraw.fill(whole, whole, {20, 30, 60, 150});
    plainDraw.fill({10, 10, 30, 20}, whole, {255, 250, 235, 255});
    EXPECT_EQ(differingPixels(s.s, plain.s), 0);
}

// Every registered scene, at a phone's size and at 4K, over its first second: the
// frames painted with the fills held, and the draws under later panels cut away, are
// the frames with each fill and draw written whole when asked.
TEST(FlatFills, EverySceneLooksTheSameWithTheFillsHeldOrWrittenAtOnce) {
    std::vector<std::string> scenes;
    {
        tumbletop::testing::TestWorld w({.registerScenes = tumbletop::registerAllScenes});
        scenes = w->scenes().names();
    }
    ASSERT_GT(scenes.size(), 10u);
    long long held = 0;
    for (const std::string& scene : scenes)
        for (const SDL_Point size : {SDL_Point{1280, 800}, SDL_Point{3840, 2160}}) {
            const bool big = size.x > 2000;
            if (big && scene != "MainMenu" && scene != "Game11_Paint" && scene != "Game9_Maze") continue;
            tumbletop::testing::TestWorld w(
                {.screen = {size.x, size.y}, .registerScenes = tumbletop::registerAllScenes});
            w.load(scene);
            tumbletop::testing::SoftwareTarget holding(w.engine(), size.x, size.y),
                atOnce(w.engine(), size.x, size.y);
            atOnce.painter.drawAllAtOnce(true);
            for (int frame = 0; frame < 60; ++frame) {
                w.frame();
                if (frame % 20 != 0) continue;
                const engine::DrawList list = engine::buildDrawList(w.engine());
                holding.paint(list);
                atOnce.paint(list);
                ASSERT_EQ(differingPixels(holding.surface, atOnce.surface), 0)
                    << scene << " at " << size.x << "x" << size.y << ", frame " << frame;
            }
            held += holding.painter.flatFills().pixelsFilled() - holding.painter.flatFills().pixelsWritten();
        }
    EXPECT_GT(held, 0) << "some fills should have been held and never written";
}

}  // namespace
