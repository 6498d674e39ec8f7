// A painted raster on screen: drawn where its element is, and after a change
// only the changed region goes to the texture again.
#include <gtest/gtest.h>

#include "engine/backend/sdl/Offscreen.h"
#include "engine/render/SceneDraw.h"
#include "engine/ui/RasterImage.h"
#include "tests/desktop/DesktopFixtures.h"
#include "tests/support/TestWorld.h"

namespace {

using tumbletop::testing::element;
using tumbletop::testing::fixtureScene;
using tumbletop::testing::TestWorld;

TEST(RasterDraw, ShowsThePaintingAndUploadsOnlyWhatChanged) {
    auto raster = std::make_shared<engine::Raster>(200, 100, engine::packPixel(255, 255, 255));
    TestWorld w({.screen = {400, 300}, .registerScenes = fixtureScene([raster](engine::Engine& e) {
                                           engine::SceneObject& canvas = engine::createCanvas(e, "Canvas");
                                           // 720 canvas units are 300 pixels: 480 x 240 units show the raster at 200 x
                                           // 100.
                                           engine::SceneObject& o = element(canvas, "Painting", {0, 0}, {480, 240});
                                           o.addComponent<engine::RasterImage>().raster = raster;
                                       })});
    w.load("Fixture");
    w.frame();
    engine::sdl::OffscreenRenderer offscreen(w.engine());
    ASSERT_TRUE(offscreen.render());
    const long long first = offscreen.painter()->uploadedRasterPixels();
    EXPECT_EQ(first, 200 * 100);

    for (int y = 10; y < 20; ++y)
        for (int x = 30; x < 42; ++x)
            raster->pixels()[static_cast<std::size_t>(y * 200 + x)] = engine::packPixel(255, 0, 0);
    const engine::DrawList before = engine::buildDrawList(w.engine());
    raster->markChanged({30, 10, 12, 10});
    EXPECT_NE(engine::buildDrawList(w.engine()), before);  // fresh paint is a frame to show
    ASSERT_TRUE(offscreen.render());
    EXPECT_EQ(offscreen.painter()->uploadedRasterPixels() - first, 12 * 10);
    ASSERT_TRUE(offscreen.render());
    EXPECT_EQ(offscreen.painter()->uploadedRasterPixels() - first, 12 * 10);  // nothing new, nothing sent

    // The red patch lands where the element puts raster pixel (35, 15): the
    // raster's top-left corner is at screen (100, 100) from the top.
    SDL_Surface* s = offscreen.surface();
    const Uint32 pixel = static_cast<Uint32*>(s->pixels)[(100 + 15) * (s->pitch / 4) + 100 + 35];
    Uint8 r, g, b;
    SDL_GetRGB(pixel, s->format, &r, &g, &b);
    EXPECT_GT(r, 200);
    EXPECT_LT(g, 60);
    const Uint32 paper = static_cast<Uint32*>(s->pixels)[(100 + 60) * (s->pitch / 4) + 100 + 150];
    SDL_GetRGB(paper, s->format, &r, &g, &b);
    EXPECT_GT(g, 240);
}

}  // namespace
