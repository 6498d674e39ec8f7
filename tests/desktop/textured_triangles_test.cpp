// Turned, tinted, faded pictures drawn straight into a surface leave exactly the
// bytes SDL's software renderer leaves for the same triangles, and the painter
// hands over only what that drawing covers.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <vector>

#include "engine/backend/sdl/TexturedTriangles.h"
#include "engine/render/DrawList.h"
#include "tests/desktop/SoftwareTarget.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::sdl::blendTexturedTriangles;
using engine::sdl::TexturePixels;

// Owns the surface it makes, so a renderer created over it has to be destroyed before the target
// goes out of scope.
struct TriangleTarget {
    SDL_Surface* s;
    TriangleTarget(int w, int h, Uint32 format) : s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, format)) {}
    ~TriangleTarget() { SDL_FreeSurface(s); }
    // The pitch counts bytes and may exceed the width times four, so the step to a row is taken on
    // a byte pointer before the cast. The row number is not checked.
    Uint32* row(int y) const { return reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch); }
};

// A picture with clear, soft and solid parts and every channel varying.
std::vector<Uint32> softDiscPicture(int w, int h) {
    // Distance is measured in half widths: full alpha up to 0.7, then a fade to nothing at 1, so a
    // texel at 0.85 gets about 127. In a 64 by 48 picture the radius is 32 but the middle is only
    // 24 from the top, so the disc is cut there at distance 0.75, still fairly solid.
    std::vector<Uint32> p(static_cast<std::size_t>(w * h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const float d = std::hypot(x - w * 0.5f, y - h * 0.5f) / (w * 0.5f);
            const Uint32 a = d > 1 ? 0 : d > 0.7f ? static_cast<Uint32>((1 - d) / 0.3f * 255) : 255;
            p[static_cast<std::size_t>(y * w + x)] = a << 24 | Uint32(x * 7 & 255) << 16 | Uint32(y * 5 & 255) << 8 | 200;
        }
    return p;
}

// Quads turned by random angles, of random sizes, colours and fades, some half off the target.
std::vector<SDL_Vertex> turnedQuads(std::mt19937& rng, int count, int w, int h) {
    std::uniform_real_distribution<float> unit(0, 1);
    std::vector<SDL_Vertex> out;
    for (int i = 0; i < count; ++i) {
        // Centres may lie up to 20 pixels outside the target, which makes some quads cross its
        // edges.
        const float cx = unit(rng) * (w + 40) - 20, cy = unit(rng) * (h + 40) - 20;
        const float r = 2 + unit(rng) * 40, a = unit(rng) * 6.283f;
        // Half a side as a vector: the corners are the centre plus or minus this vector and the
        // same one turned a quarter, giving a square with sides of 2r.
        const float ex = std::cos(a) * r, ey = std::sin(a) * r;
        // One colour serves all six vertices, because triangles of mixed colours are refused. At
        // least every fifth quad is fully opaque.
        const SDL_Color c{static_cast<Uint8>(rng()), static_cast<Uint8>(rng()), static_cast<Uint8>(rng()),
                          static_cast<Uint8>(i % 5 == 0 ? 255 : rng() % 256)};
        auto at = [&](float sx, float sy, float u, float v) {
            return SDL_Vertex{SDL_FPoint{cx + sx * ex - sy * ey, cy + sx * ey + sy * ex}, c, SDL_FPoint{u, v}};
        };
        const SDL_Vertex p0 = at(-1, -1, 0, 1), p1 = at(-1, 1, 0, 0), p2 = at(1, 1, 1, 0), p3 = at(1, -1, 1, 1);
        // Two triangles sharing the diagonal from p0 to p2, so the seam between them is tested as
        // well.
        out.insert(out.end(), {p0, p1, p2, p0, p2, p3});
    }
    return out;
}

void fillTriangleRamp(const TriangleTarget& s) {
    // Red runs past 255 from x = 86 on, but the extra bit falls into the alpha byte, which is
    // already all ones: at x = 100, 300 leaves red at 44 and alpha at 255.
    for (int y = 0; y < s.s->h; ++y)
        for (int x = 0; x < s.s->w; ++x) s.row(y)[x] = 0xFF000000u | Uint32(x * 3) << 16 | Uint32(y * 9 & 255) << 8 | 77;
}

class TexturedTriangles : public ::testing::TestWithParam<Uint32> {};

// The soft disc inside a clear frame: 12 texels left and right, 8 above and below.
std::vector<Uint32> framedDiscPicture(int w, int h) {
    const std::vector<Uint32> disc = softDiscPicture(w - 24, h - 16);
    // The frame is white with zero alpha, so only the alpha tells it apart from the picture. Width
    // must exceed 24 and height 16.
    std::vector<Uint32> p(static_cast<std::size_t>(w * h), 0x00FFFFFFu);
    for (int y = 0; y < h - 16; ++y)
        for (int x = 0; x < w - 24; ++x)
            p[static_cast<std::size_t>((y + 8) * w + x + 12)] = disc[static_cast<std::size_t>(y * (w - 24) + x)];
    return p;
}

TEST_P(TexturedTriangles, LeaveTheBytesSdlsSoftwareRendererLeaves) {
    constexpr int kW = 160, kH = 120, kTexW = 64, kTexH = 48;
    // The framed disc is drawn knowing where it is not clear, as the painter draws pictures.
    for (const bool framed : {false, true}) {
        const std::vector<Uint32> texels = framed ? framedDiscPicture(kTexW, kTexH) : softDiscPicture(kTexW, kTexH);
        const engine::sdl::ShownBox shown = engine::sdl::shownBoxOf(texels.data(), kTexW, kTexW, kTexH);
        if (framed) {
            // The 40 by 32 disc sits at 12, 8 and so ends at 52, 40. The box may be tighter, since
            // the disc's own outer texels can be clear too; a wider one would mean the frame was
            // not recognised.
            ASSERT_TRUE(shown.u0 >= 12 && shown.u1 <= 52 && shown.v0 >= 8 && shown.v1 <= 40);
        }
        // Seeded anew for each picture, so the plain and the framed one meet the same quads; the
        // second clip carries on the sequence.
        std::mt19937 rng(5);
        // The first clip is far larger than the surface, so the drawing has to stop at the
        // surface's edges by itself. SDL is given only the smaller clip.
        for (const SDL_Rect clip : {SDL_Rect{0, 0, 1 << 24, 1 << 24}, SDL_Rect{23, 17, 90, 61}}) {
            TriangleTarget mine(kW, kH, GetParam()), sdl(kW, kH, GetParam());
            fillTriangleRamp(mine);
            fillTriangleRamp(sdl);
            SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(sdl.s);
            ASSERT_NE(renderer, nullptr);
            SDL_Texture* texture =
                SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, kTexW, kTexH);
            SDL_UpdateTexture(texture, nullptr, texels.data(), kTexW * 4);
            SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
            if (clip.w < kW) SDL_RenderSetClipRect(renderer, &clip);
            const TexturePixels from{texels.data(), kTexW, kTexW, kTexH, framed ? &shown : nullptr};
            // Later batches blend over earlier ones, so a single wrong byte can carry on into what
            // is drawn above it.
            for (int batch = 0; batch < 20; ++batch) {
                const std::vector<SDL_Vertex> quads = turnedQuads(rng, 12, kW, kH);
                const int n = static_cast<int>(quads.size());
                ASSERT_TRUE(blendTexturedTriangles(mine.s, clip, from, quads.data(), n));
                ASSERT_EQ(SDL_RenderGeometry(renderer, texture, quads.data(), n, nullptr, 0), 0);
            }
            // SDL may queue its drawing; the surface can be compared only after the flush.
            SDL_RenderFlush(renderer);
            int differing = 0, touched = 0;
            // An untouched ramp shows how much was drawn: over 960 of the 19200 pixels must have
            // changed, or two targets left blank would pass as equal.
            TriangleTarget start(kW, kH, GetParam());
            fillTriangleRamp(start);
            for (int y = 0; y < kH; ++y)
                for (int x = 0; x < kW; ++x) {
                    differing += mine.row(y)[x] != sdl.row(y)[x];
                    touched += (mine.row(y)[x] & 0xFFFFFF) != (start.row(y)[x] & 0xFFFFFF);
                }
            EXPECT_EQ(differing, 0) << "clip " << clip.w << (framed ? ", framed" : "");
            EXPECT_GT(touched, kW * kH / 20) << "the quads should have covered much of the target";
            SDL_DestroyTexture(texture);
            SDL_DestroyRenderer(renderer);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Formats, TexturedTriangles,
                         ::testing::Values(SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGB888, SDL_PIXELFORMAT_ABGR8888));

// What SDL would draw otherwise (as an upright rectangle, or blending colours along
// a triangle) or refuse is left to SDL, with nothing drawn.
TEST(TexturedTriangles, LeavesToSdlWhatSdlDrawsAnotherWay) {
    TriangleTarget target(32, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(target.s, nullptr, 0xFF102030);
    const std::vector<Uint32> texels(16 * 16, 0xFFFFFFFF);
    const TexturePixels from{texels.data(), 16, 16, 16};
    const SDL_Color c{255, 0, 0, 255};
    const SDL_Rect all{0, 0, 32, 32};
    struct Case {
        const char* what;
        std::vector<SDL_Vertex> v;
    };
    // Each case breaks one rule. The first has two corners at y = 2, making a level edge; the
    // others use y = 3 and 5 there, so that it is not the slope that gets them refused.
    const Case cases[] = {
        {"an upright corner", {{{2, 2}, c, {0, 0}}, {{20, 2}, c, {1, 0}}, {{11, 25}, c, {1, 1}}}},
        {"two colours", {{{2, 3}, c, {0, 0}}, {{20, 5}, {0, 0, 255, 255}, {1, 0}}, {{11, 25}, c, {1, 1}}}},
        {"a texel outside", {{{2, 3}, c, {0, 0}}, {{20, 5}, c, {1.5f, 0}}, {{11, 25}, c, {1, 1}}}},
        {"not whole triangles", {{{2, 3}, c, {0, 0}}, {{20, 5}, c, {1, 0}}}},
    };
    for (const Case& k : cases) {
        EXPECT_FALSE(blendTexturedTriangles(target.s, all, from, k.v.data(), static_cast<int>(k.v.size()))) << k.what;
        // The target is shared by the cases, so it is checked after each one to name the case that
        // drew.
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) ASSERT_EQ(target.row(y)[x], 0xFF102030u) << k.what;
    }
}

// A burst of turned notes in the keys' colours, fading, some under a clip: the painter
// drawing them into the pixels shows what SDL's renderer shows, to the byte.
TEST(TexturedTriangles, ThePainterDrawsTurnedPicturesAsSdlDoes) {
    tumbletop::testing::TestWorld w;
    tumbletop::testing::SoftwareTarget direct(w.engine(), 320, 200), throughSdl(w.engine(), 320, 200, false);
    engine::DrawList list;
    list.width = 320;
    list.height = 200;
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> unit(0, 1);
    for (int i = 0; i < 60; ++i) {
        // The clip stays in force for the last 20 notes; the first 40 are drawn without one.
        if (i == 40) list.commands.emplace_back(engine::DrawClip{glm::vec4(40, 30, 200, 150)});
        const glm::vec2 c(unit(rng) * 340 - 10, unit(rng) * 220 - 10);
        const float r = 6 + unit(rng) * 30, a = unit(rng) * 6.283f;
        // The second axis is the first turned a quarter, so each note's quad is a square at a
        // random angle.
        const glm::vec2 x(std::cos(a) * r, std::sin(a) * r), y(-x.y, x.x);
        engine::DrawPicture note;
        note.quad = {c - x - y, c - x + y, c + x + y, c + x - y};
        note.sprite = engine::silhouetteOf("music/note");
        note.color = engine::Color(unit(rng), unit(rng), unit(rng), i % 4 == 0 ? 1.0f : unit(rng));
        note.preserveAspect = true;
        list.commands.emplace_back(note);
    }
    // Both painters get the same list, so the random values need not be repeatable for the
    // comparison to hold.
    direct.paint(list);
    throughSdl.paint(list);
    EXPECT_EQ(tumbletop::testing::differingPixels(direct.surface, throughSdl.surface, true), 0);
    tumbletop::testing::SoftwareTarget bare(w.engine(), 320, 200);
    // Copying the list and dropping only its commands keeps the size and background, so the pixels
    // that differ are those the notes changed: more than 6400 of 64000.
    engine::DrawList empty = list;
    empty.commands.clear();
    bare.paint(empty);
    EXPECT_GT(tumbletop::testing::differingPixels(direct.surface, bare.surface, true), 320 * 200 / 10)
        << "the notes should cover much of the screen";
}

}  // namespace
