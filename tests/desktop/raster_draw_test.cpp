// A painted raster on screen: drawn where its element is; at its own size on a
// software target straight from its own memory, exactly as SDL would have drawn
// its texture; stretched, through a texture that is sent only what changed.
#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/backend/sdl/Offscreen.h"
#include "engine/render/SceneDraw.h"
#include "engine/ui/RasterImage.h"
#include "tests/desktop/DesktopFixtures.h"
#include "tests/desktop/SoftwareTarget.h"
#include "tests/support/TestWorld.h"

namespace {

using tumbletop::testing::differingPixels;
using tumbletop::testing::element;
using tumbletop::testing::fixtureScene;
using tumbletop::testing::SoftwareTarget;
using tumbletop::testing::TestWorld;

struct Shown {
    int rasterWidth, rasterHeight;
    long long firstUpload, uploadPerChange;  // raster pixels sent to a texture
};

class RasterDraw : public ::testing::TestWithParam<Shown> {};

TEST_P(RasterDraw, ShowsThePaintingWhereItsElementIs) {
    const Shown shown = GetParam();
    auto raster =
        std::make_shared<engine::Raster>(shown.rasterWidth, shown.rasterHeight, engine::packPixel(255, 255, 255));
    TestWorld w({.screen = {400, 300}, .registerScenes = fixtureScene([raster](engine::Engine& e) {
                                           engine::SceneObject& canvas = engine::createCanvas(e, "Canvas");
                                           // 720 canvas units are 300 pixels: 480 x 240 units are 200 x 100 pixels.
                                           engine::SceneObject& o = element(canvas, "Painting", {0, 0}, {480, 240});
                                           o.addComponent<engine::RasterImage>().raster = raster;
                                       })});
    w.load("Fixture");
    w.frame();
    engine::sdl::OffscreenRenderer offscreen(w.engine());
    ASSERT_TRUE(offscreen.render());
    const long long first = offscreen.painter()->uploadedRasterPixels();
    EXPECT_EQ(first, shown.firstUpload);

    // A red patch over the raster's pixels 30..41 x 10..19, in raster pixels of a 200 x 100 one.
    const int scale = 200 / shown.rasterWidth;
    const engine::PixelRect patch{30 / scale, 10 / scale, 12 / scale, 10 / scale};
    for (int y = patch.y; y < patch.y + patch.h; ++y)
        for (int x = patch.x; x < patch.x + patch.w; ++x) raster->row(y)[x] = engine::packPixel(255, 0, 0);
    const engine::DrawList before = engine::buildDrawList(w.engine());
    raster->markChanged(patch);
    EXPECT_NE(engine::buildDrawList(w.engine()), before);  // fresh paint is a frame to show
    ASSERT_TRUE(offscreen.render());
    EXPECT_EQ(offscreen.painter()->uploadedRasterPixels() - first, shown.uploadPerChange);
    ASSERT_TRUE(offscreen.render());
    EXPECT_EQ(offscreen.painter()->uploadedRasterPixels() - first, shown.uploadPerChange);  // nothing new, nothing sent

    // The patch lands where the element puts it: the raster's top-left corner is at screen (100, 100) from the top.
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

INSTANTIATE_TEST_SUITE_P(Sizes, RasterDraw,
                         ::testing::Values(Shown{200, 100, 0, 0},             // its own size: no texture at all
                                           Shown{100, 50, 100 * 50, 6 * 5}),  // stretched: a texture
                         [](const auto& shown) { return shown.param.rasterWidth == 200 ? "OwnSize" : "Stretched"; });

// An upright quad from (x, y) (y up) of w x h screen pixels.
engine::geometry::Quad quadAt(float x, float y, float w, float h) {
    return {glm::vec2(x, y), glm::vec2(x, y + h), glm::vec2(x + w, y + h), glm::vec2(x + w, y)};
}

class RasterDirect : public ::testing::TestWithParam<Uint32> {};

// Each kind of raster the painting shows, at its own size, drawn straight into the
// target and through SDL's texture copy and blend: the same to the bit, whole and after a
// partial repaint.
TEST_P(RasterDirect, DrawsExactlyAsSdlBlendsItsTexture) {
    constexpr int kW = 150, kH = 90;  // more than one tile of 64 each way
    auto paper = std::make_shared<engine::Raster>(kW, kH);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x)
            paper->row(y)[x] =
                engine::packPixel(static_cast<std::uint8_t>(x * 37 + y), static_cast<std::uint8_t>(y * 11),
                                  static_cast<std::uint8_t>(255 - x), 255);
    // Every coverage value, the empty tiles of a line picture included.
    auto lines = std::make_shared<engine::Raster>(kW, kH, engine::Raster::Mask{engine::packPixel(45, 40, 60)});
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < kW; ++x) lines->coverageRow(y)[x] = static_cast<std::uint8_t>(x * 7 + y * 13);
    // See-through RGBA pixels, a colour left under alpha 0 too.
    auto sticker = std::make_shared<engine::Raster>(37, 23);
    for (int y = 0; y < 23; ++y)
        for (int x = 0; x < 37; ++x)
            sticker->row(y)[x] =
                engine::packPixel(static_cast<std::uint8_t>(x * 29), 200, static_cast<std::uint8_t>(y * 9),
                                  static_cast<std::uint8_t>((x * 31 + y * 17) % 256));
    engine::DrawList list{kW, kH, engine::colors::white, {}};
    list.commands.emplace_back(
        engine::DrawRaster{quadAt(0, 0, kW, kH), paper, paper->revision(), engine::colors::white, true});
    list.commands.emplace_back(engine::DrawRaster{quadAt(0.3f, 0.2f, kW, kH), lines, lines->revision()});
    list.commands.emplace_back(engine::DrawRaster{quadAt(60.6f, 20.4f, 37, 23), sticker, sticker->revision()});

    TestWorld w({.screen = {kW, kH}});
    SoftwareTarget direct(w.engine(), kW, kH, true, GetParam()), sdl(w.engine(), kW, kH, false, GetParam());
    const bool colourOnly = GetParam() != SDL_PIXELFORMAT_ARGB8888;  // the fourth byte is not shown
    direct.paint(list);
    sdl.paint(list);
    EXPECT_EQ(differingPixels(direct.surface, sdl.surface, colourOnly), 0);
    EXPECT_EQ(direct.painter.uploadedRasterPixels(), 0) << "drawn from the rasters themselves";
    EXPECT_GT(sdl.painter.uploadedRasterPixels(), 0);

    // Fresh paint under the lines, repainted only where it changed.
    for (int y = 30; y < 50; ++y)
        for (int x = 40; x < 90; ++x) paper->row(y)[x] = engine::packPixel(235, 40, 50);
    paper->markChanged({40, 30, 50, 20});
    engine::DrawList next = list;
    std::get<engine::DrawRaster>(next.commands[0]).revision = paper->revision();
    direct.paint(next, &list);
    sdl.paint(next, &list);
    EXPECT_EQ(differingPixels(direct.surface, sdl.surface, colourOnly), 0);
}

INSTANTIATE_TEST_SUITE_P(Formats, RasterDirect, ::testing::Values(SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGB888),
                         [](const auto& format) {
                             return format.param == SDL_PIXELFORMAT_ARGB8888 ? "ARGB8888" : "RGB888";
                         });

}  // namespace
