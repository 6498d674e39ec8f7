// Drawing straight into a software renderer's surface: fills look as SDL's own
// blending would draw them, keep to the clip, and a panel drawn over others
// leaves out only what it covers in full.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "engine/backend/sdl/SdlPainter.h"
#include "engine/backend/sdl/SurfaceDraw.h"
#include "tests/desktop/SoftwareTarget.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::sdl::SurfaceDraw;

// Owns the SDL surface and frees it at the end of its scope. Hand it on by reference, as paintRamp
// takes it: a copy would free the same surface twice.
struct Surface {
    SDL_Surface* s;
    Surface(int w, int h, Uint32 format) : s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, format)) {}
    ~Surface() { SDL_FreeSurface(s); }
    Uint32& at(int x, int y) const {
        // Rows are found by pitch, in bytes, because SDL may pad them; the cast to 32 bits fits
        // since each surface is made with 32 bits a pixel.
        return reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch)[x];
    }
    SDL_Color colorAt(int x, int y) const {
        SDL_Color c{};
        // Goes through the surface's format, so colours from different pixel layouts can be
        // compared. For a format without alpha SDL reports 255.
        SDL_GetRGBA(at(x, y), s->format, &c.r, &c.g, &c.b, &c.a);
        return c;
    }
};

// Every pixel a different colour, so each channel meets many values.
void paintRamp(const Surface& surface) {
    // The casts wrap at 256, which makes red jump instead of climbing evenly: at y 0, x 6 gives
    // 222 and x 7 gives 259 - 256 = 3.
    for (int y = 0; y < surface.s->h; ++y)
        for (int x = 0; x < surface.s->w; ++x)
            surface.at(x, y) = SDL_MapRGBA(surface.s->format, static_cast<Uint8>(x * 37 + y),
                                           static_cast<Uint8>(y * 11), static_cast<Uint8>(255 - x * 5), 255);
}

// The parameter is the pixel format of the target.
class SeeThroughFill : public ::testing::TestWithParam<Uint32> {};

// Fills one ramp through SurfaceDraw and an equal one through SDL's blit, then compares the
// colours exactly. A row of 51 pixels is twelve groups of four and three single ones.
TEST_P(SeeThroughFill, LooksAsSdlsBlendingDrawsIt) {
    // Widths that are not a multiple of four take the last pixels of a row one by one.
    constexpr int kW = 51, kH = 9;
    // Almost clear, almost opaque and both sides of the middle, where a difference in rounding
    // would show. The fully opaque 255 is left out because it needs no blending.
    for (Uint8 alpha : {1, 40, 127, 128, 129, 200, 254}) {
        for (SDL_Color color :
             {SDL_Color{255, 255, 255, alpha}, SDL_Color{0, 0, 0, alpha}, SDL_Color{20, 200, 90, alpha}}) {
            Surface mine(kW, kH, GetParam()), sdl(kW, kH, GetParam());
            paintRamp(mine);
            paintRamp(sdl);
            // The tile has no alpha of its own; the see-through part comes from the surface's
            // alpha mod, so SDL blends one constant alpha over the whole area.
            Surface tile(kW, kH, SDL_PIXELFORMAT_RGB888);
            SDL_FillRect(tile.s, nullptr, SDL_MapRGB(tile.s->format, color.r, color.g, color.b));
            SDL_SetSurfaceBlendMode(tile.s, SDL_BLENDMODE_BLEND);
            SDL_SetSurfaceAlphaMod(tile.s, alpha);
            ASSERT_EQ(SDL_BlitSurface(tile.s, nullptr, sdl.s, nullptr), 0);

            SurfaceDraw::of(mine.s)->fill({0, 0, kW, kH}, {0, 0, kW, kH}, color);
            // Differences are counted and reported once for each alpha and colour, not pixel by
            // pixel.
            int differing = 0;
            for (int y = 0; y < kH; ++y)
                for (int x = 0; x < kW; ++x) {
                    const SDL_Color a = mine.colorAt(x, y), b = sdl.colorAt(x, y);
                    differing += a.r != b.r || a.g != b.g || a.b != b.b;
                    // Alpha is checked against 255 and not against SDL's result, which may end a
                    // little below opaque.
                    EXPECT_EQ(a.a, 255) << "the target stays opaque";
                }
            EXPECT_EQ(differing, 0) << "alpha " << int(alpha) << " colour " << int(color.r) << "," << int(color.g)
                                    << "," << int(color.b);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Formats, SeeThroughFill, ::testing::Values(SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGB888));

TEST(SurfaceDraw, KeepsToTheClipAndTheSurface) {
    Surface s(40, 30, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(s.s, nullptr, 0xFF000000);
    const SurfaceDraw draw = *SurfaceDraw::of(s.s);
    // The rectangle reaches past the surface on all sides, so only the clip bounds it: x 5 to 14
    // and y 6 to 13, 80 pixels.
    draw.fill({-10, -10, 100, 100}, {5, 6, 10, 8}, SDL_Color{255, 0, 0, 255});
    // The other way round: this clip is far larger than the surface, so the surface's own edge
    // must stop the fill after 10 by 10 pixels.
    draw.fill({30, 20, 50, 50}, {0, 0, 1 << 24, 1 << 24}, SDL_Color{0, 0, 255, 128});
    int red = 0, blue = 0;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x) {
            const SDL_Color c = s.colorAt(x, y);
            const bool inClip = x >= 5 && x < 15 && y >= 6 && y < 14, inCorner = x >= 30 && y >= 20;
            EXPECT_EQ(c.r, inClip ? 255 : 0) << x << "," << y;
            // Exact arithmetic would give 128 for blue at alpha 128 over black; the blending
            // rounds to 127, and the test holds it to that.
            EXPECT_EQ(c.b, inCorner ? 127 : 0) << x << "," << y;
            red += c.r == 255, blue += c.b > 0;
        }
    EXPECT_EQ(red, 10 * 8);
    EXPECT_EQ(blue, 10 * 10);
}

// Masks with a whole run and soft pixels either side (a disc's rim), and one with
// holes and several runs, so any shape is drawn as it is.
std::vector<std::uint8_t> maskValues(int kind, int w, int h) {
    std::vector<std::uint8_t> v(static_cast<std::size_t>(w * h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Distance from a circle about the top-left corner, 0.8 of the width in radius: 18.4
            // pixels for a width of 23. A quarter disc is not symmetric from side to side, so a
            // wrong mirroring shows.
            const float d = std::hypot(x + 0.5f, y + 0.5f) - static_cast<float>(w) * 0.8f;
            // The value is 128 on the rim and changes by 60 a pixel, so it goes from 255 to 0 in a
            // little over four pixels.
            const int disc = static_cast<int>(std::clamp(128 - d * 60, 0.0f, 255.0f));
            // Kind 1 has zeros scattered as holes, 255 for two columns of three and x * 20 in the
            // third, wrapped to a byte: column 3 gives 60 and column 15 gives 300 - 256 = 44.
            v[static_cast<std::size_t>(y * w + x)] =
                static_cast<std::uint8_t>(kind == 0                  ? disc
                                          : (x * 7 + y * 3) % 5 == 0 ? 0
                                                                     : (x % 3 ? 255 : x * 20));
        }
    return v;
}

// Within one level of SDL: its blitters round as the painter does on x86 and in plain C on ARM.
TEST(SurfaceDraw, CoverageMasksLookAsSdlBlitsTheSameShapeTintedWithinOneLevel) {
    constexpr int kW = 23, kH = 17;
    const SDL_Rect clips[] = {{0, 0, 64, 64}, {9, 5, 11, 30}};
    for (int kind : {0, 1})
        for (int flips = 0; flips < 4; ++flips)
            for (Uint8 alpha : {255, 100})
                for (const SDL_Rect& clip : clips) {
                    const bool flipX = flips & 1, flipY = flips & 2;
                    const std::vector<std::uint8_t> values = maskValues(kind, kW, kH);
                    const engine::sdl::Coverage mask(kW, kH, values);
                    const SDL_Color color{230, 90, 20, alpha};
                    // SDL's own: a copy in the colour, faded by the coverage, mirrored as asked.
                    Surface piece(kW, kH, SDL_PIXELFORMAT_ARGB8888);
                    for (int y = 0; y < kH; ++y)
                        for (int x = 0; x < kW; ++x) {
                            EXPECT_EQ(mask.at(x, y), values[static_cast<std::size_t>(y * kW + x)]);
                            const int v = values[static_cast<std::size_t>((flipY ? kH - 1 - y : y) * kW +
                                                                          (flipX ? kW - 1 - x : x))];
                            piece.at(x, y) = SDL_MapRGBA(piece.s->format, color.r, color.g, color.b,
                                                         static_cast<Uint8>((v * alpha + 127) / 255));
                        }
                    SDL_SetSurfaceBlendMode(piece.s, SDL_BLENDMODE_BLEND);
                    Surface mine(40, 30, SDL_PIXELFORMAT_RGB888), sdl(40, 30, SDL_PIXELFORMAT_RGB888);
                    paintRamp(mine);
                    paintRamp(sdl);
                    SDL_SetClipRect(sdl.s, &clip);
                    SDL_Rect at{6, 4, kW, kH};
                    SDL_BlitSurface(piece.s, nullptr, sdl.s, &at);
                    SurfaceDraw::of(mine.s)->mask(mask, 6, 4, flipX, flipY, clip, color);
                    int largest = 0;
                    for (int y = 0; y < 30; ++y)
                        for (int x = 0; x < 40; ++x) {
                            const SDL_Color a = mine.colorAt(x, y), b = sdl.colorAt(x, y);
                            largest = std::max({largest, std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
                        }
                    EXPECT_LE(largest, 1)
                        << "mask " << kind << " flips " << flips << " alpha " << int(alpha) << " clip " << clip.w;
                }
}

// Faded or not (255): a fade is blended a channel at a time, a plain picture by SDL's x86 blit.
TEST(SurfaceDraw, PicturesFadedOrNotLookAsSdlBlitsThem) {
    constexpr int kW = 19, kH = 11;
    Surface picture(kW, kH, SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x)
            picture.at(x, y) =
                SDL_MapRGBA(picture.s->format, static_cast<Uint8>(x * 13), static_cast<Uint8>(200 - y * 9),
                            static_cast<Uint8>(x * y),
                            static_cast<Uint8>(x == 0 ? 255 : y == 3 || (x + y) % 5 == 0 ? 0 : (x * 29 + y * 7) % 256));
    SDL_SetSurfaceBlendMode(picture.s, SDL_BLENDMODE_BLEND);
    // Four pixels at a time and one by one, and a clear row.
    const SDL_Rect part{3, 2, 13, 8};
    for (Uint32 format : {SDL_PIXELFORMAT_RGB888, SDL_PIXELFORMAT_ARGB8888})
        for (Uint8 fade : {1, 77, 128, 254, 255}) {
#if !(defined(__x86_64__) || defined(__i386__))
            if (fade == 255) continue;  // SDL's plain C blit rounds another way
#endif
            Surface mine(30, 20, format), sdl(30, 20, format);
            paintRamp(mine);
            paintRamp(sdl);
            SDL_SetSurfaceAlphaMod(picture.s, fade);
            // The clip keeps the picture's last rows out.
            const SDL_Rect clip{0, 0, 30, 12};
            SDL_SetClipRect(sdl.s, &clip);
            SDL_Rect from = part, at{5, 6, part.w, part.h};
            SDL_BlitSurface(picture.s, &from, sdl.s, &at);
            const auto* pixels = static_cast<const std::uint32_t*>(picture.s->pixels);
            if (fade == 255)
                SurfaceDraw::of(mine.s)->picture(pixels, picture.s->pitch / 4, part, 5, 6, clip);
            else
                SurfaceDraw::of(mine.s)->fadedPicture(pixels, picture.s->pitch / 4, part, 5, 6, clip, fade);
            int differing = 0;
            for (int y = 0; y < 20; ++y)
                for (int x = 0; x < 30; ++x) {
                    const SDL_Color m = mine.colorAt(x, y), b = sdl.colorAt(x, y);
                    // The plain blit leaves the target's alpha as SDL's does too.
                    differing += m.r != b.r || m.g != b.g || m.b != b.b || (fade == 255 && m.a != b.a);
                }
            EXPECT_EQ(differing, 0) << "fade " << int(fade) << " format " << SDL_GetPixelFormatName(format);

            // Told the target holds one pixel under the picture, every pixel it covers is
            // written as if the target had held it (the clear ones too), and no other.
            if (fade != 255) continue;
            Surface told(30, 20, format), expected(30, 20, format);
            paintRamp(told);
            paintRamp(expected);
            const SurfaceDraw toldDraw = *SurfaceDraw::of(told.s), expectedDraw = *SurfaceDraw::of(expected.s);
            const SDL_Color held{90, 160, 30, 255};
            expectedDraw.fill({5, 6, part.w, part.h}, clip, held);
            expectedDraw.picture(pixels, picture.s->pitch / 4, part, 5, 6, clip);
            toldDraw.picture(pixels, picture.s->pitch / 4, part, 5, 6, clip, toldDraw.pixelOf(held));
            EXPECT_EQ(tumbletop::testing::differingPixels(told.s, expected.s), 0)
                << "over a held pixel, format " << SDL_GetPixelFormatName(format);
        }
}

// A painter drawing into a surface of its own, and what it shows at a point (y up, as the list has it).
struct Painted {
    // The order of the members matters, as they are built from top to bottom: the renderer needs
    // the surface, and the painter needs the renderer, the world's engine and the surface.
    tumbletop::testing::TestWorld world;
    Surface surface{200, 100, SDL_PIXELFORMAT_ARGB8888};
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface.s);
    engine::sdl::SdlPainter painter{renderer, world.engine(), surface.s};
    ~Painted() { SDL_DestroyRenderer(renderer); }
    void paint(const engine::DrawList& list) {
        painter.paint(list);
        // SDL may hold drawing commands back, so they are carried out here before a test reads the
        // surface.
        SDL_RenderFlush(renderer);
    }
    // Turns the list's y into a surface row: with a height of 100, y 30 is row 69.
    SDL_Color at(int x, int yUp) const { return surface.colorAt(x, surface.s->h - 1 - yUp); }
};

engine::DrawPicture panel(glm::vec2 lo, glm::vec2 hi, engine::Color color, float radius = 0) {
    engine::DrawPicture p;
    // Corners go bottom left, top left, top right, bottom right, with `lo` the lower left and `hi`
    // the upper right.
    p.quad = {lo, glm::vec2(lo.x, hi.y), hi, glm::vec2(hi.x, lo.y)};
    p.color = color;
    p.cornerRadius = radius;
    return p;
}

TEST(PanelsOverOthers, WhatTheyDoNotCoverInFullStillShows) {
    Painted t;
    engine::DrawList list{.width = 200, .height = 100, .clearColor = engine::colors::white};
    const engine::Color white = engine::colors::white;
    // Painted in this order, so the dimming layer darkens the three squares and the backdrop but
    // not the panels after it. The clip is given by two corners, x 120 to 125, and lasts until the
    // empty one ends it.
    list.commands = {
        panel({10, 10}, {60, 60}, engine::colors::red),           // half under the white panel
        panel({80, 20}, {100, 40}, engine::Color(0, 1, 0, 1)),    // under a see-through panel
        panel({130, 20}, {150, 40}, engine::Color(0, 0, 1, 1)),   // under a panel clipped away
        panel({0, 0}, {200, 100}, engine::Color(0, 0, 0, 0.5f)),  // a dimming layer, cut by the panels above
        panel({35, 0}, {75, 100}, white, 8),
        panel({70, 10}, {110, 50}, engine::Color(1, 1, 1, 0.5f)),
        engine::DrawClip{glm::vec4(120, 0, 125, 100)},
        panel({120, 0}, {200, 100}, white),
        engine::DrawClip{std::nullopt},
    };
    t.paint(list);
    EXPECT_EQ(t.at(20, 30).r, 127) << "the red square's uncovered half, dimmed";
    EXPECT_EQ(t.at(50, 30).r, 255) << "the white panel over it";
    EXPECT_EQ(t.at(50, 30).b, 255);
    const SDL_Color green = t.at(90, 30);
    // Dimmed green is about (0, 127, 0); half white over it gives about (127, 191, 127), so green
    // leads by some 64, well over the 40 asked for.
    EXPECT_GT(green.g, green.r + 40) << "green through the see-through panel";
    EXPECT_EQ(t.at(140, 30).b, 127) << "blue: the panel over it shows only inside its clip";
    EXPECT_EQ(t.at(122, 30).r, 255) << "the clipped panel inside its clip";
    EXPECT_EQ(t.at(5, 90).r, 127) << "the dimmed backdrop";
    // Column 34 is the last one before the panel's edge at 35: leaving out too much of the dimming
    // layer would show white here.
    EXPECT_EQ(t.at(34, 90).r, 127) << "dimmed up to the white panel's edge";
    // Sampled at half height, away from the panel's rounded corners, where the dimmed backdrop
    // rightly shows.
    EXPECT_EQ(t.at(36, 50).r, 255) << "the white panel from its first column";
}

}  // namespace
