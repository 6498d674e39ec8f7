// Bold from the regular face: letters grown evenly by a stroke, rounder on the
// diagonals, as the plain rule grows them; a font that cannot be opened is one
// log line, opened ahead or not.
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/backend/sdl/FontBook.h"
#include "engine/core/Log.h"

namespace {

Uint32 at(const SDL_Surface* s, int x, int y) {
    return reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch)[x];
}

TEST(Emboldened, OneDotGrowsByTheStrokeEachSideAndStaysWhite) {
    SDL_Surface* dot = SDL_CreateRGBSurfaceWithFormat(0, 5, 5, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(dot, nullptr);
    SDL_FillRect(dot, nullptr, 0x00FFFFFF);
    reinterpret_cast<Uint32*>(static_cast<Uint8*>(dot->pixels) + 2 * dot->pitch)[2] = 0xFFFFFFFF;

    SDL_Surface* one = engine::sdl::emboldened(dot, 1);
    ASSERT_NE(one, nullptr);
    EXPECT_EQ(one->w, 7);
    EXPECT_EQ(one->h, 7);
    // Centre (3, 3): itself and its four sides full, its corners weaker, beyond nothing.
    for (auto [x, y] : {std::pair{3, 3}, {2, 3}, {4, 3}, {3, 2}, {3, 4}})
        EXPECT_EQ(at(one, x, y), 0xFFFFFFFFu) << x << "," << y;
    const Uint32 corner = at(one, 2, 2) >> 24;
    EXPECT_GT(corner, 100u);
    EXPECT_LT(corner, 255u);
    EXPECT_EQ(at(one, 1, 3) >> 24, 0u);

    SDL_Surface* two = engine::sdl::emboldened(dot, 2);
    ASSERT_NE(two, nullptr);
    EXPECT_EQ(two->w, 9);
    EXPECT_EQ(at(two, 2, 4), 0xFFFFFFFFu);  // two pixels left of the centre (4, 4)
    EXPECT_EQ(at(two, 1, 4) >> 24, 0u);

    EXPECT_EQ(engine::sdl::emboldened(dot, 0), nullptr);
    SDL_FreeSurface(two);
    SDL_FreeSurface(one);
    SDL_FreeSurface(dot);
}

// The growth as the rule says it, one pixel at a time: the strongest of a pixel and its four
// sides, or of its diagonal neighbours at 180/255.
std::vector<int> grownPlainly(std::vector<int> a, int w, int h, int stroke) {
    auto at = [&](const std::vector<int>& v, int x, int y) {
        return x < 0 || y < 0 || x >= w || y >= h ? 0 : v[static_cast<std::size_t>(y * w + x)];
    };
    for (int i = 0; i < stroke; ++i) {
        std::vector<int> next(a.size());
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const int m =
                    std::max({at(a, x, y), at(a, x - 1, y), at(a, x + 1, y), at(a, x, y - 1), at(a, x, y + 1)});
                const int d =
                    std::max({at(a, x - 1, y - 1), at(a, x + 1, y - 1), at(a, x - 1, y + 1), at(a, x + 1, y + 1)});
                next[static_cast<std::size_t>(y * w + x)] = std::max(m, d * 180 / 255);
            }
        a = std::move(next);
    }
    return a;
}

TEST(Emboldened, WideLettersGrowAsThePlainRuleSaysWhateverTheWidth) {
    // Widths on both sides of the sixteen pixels worked at once, and strokes of big titles.
    for (int width : {1, 13, 14, 15, 30, 47, 130})
        for (int stroke : {1, 3}) {
            SDL_Surface* letters = SDL_CreateRGBSurfaceWithFormat(0, width, 9, 32, SDL_PIXELFORMAT_ARGB8888);
            ASSERT_NE(letters, nullptr);
            const int pad = stroke, w = width + 2 * pad, h = 9 + 2 * pad;
            std::vector<int> alpha(static_cast<std::size_t>(w * h), 0);
            for (int y = 0; y < 9; ++y)
                for (int x = 0; x < width; ++x) {
                    const int a = (x * 37 + y * 91) % 7 == 0     ? 255
                                  : (x * 53 + y * 29) % 256 < 40 ? (x * 11 + y) % 256
                                                                 : 0;
                    reinterpret_cast<Uint32*>(static_cast<Uint8*>(letters->pixels) + y * letters->pitch)[x] =
                        static_cast<Uint32>(a) << 24 | 0xFFFFFF;
                    alpha[static_cast<std::size_t>((y + pad) * w + x + pad)] = a;
                }
            SDL_Surface* grown = engine::sdl::emboldened(letters, stroke);
            ASSERT_NE(grown, nullptr);
            ASSERT_EQ(grown->w, w);
            ASSERT_EQ(grown->h, h);
            const std::vector<int> want = grownPlainly(alpha, w, h, stroke);
            int wrong = 0;
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x)
                    wrong += static_cast<int>(at(grown, x, y) >> 24) != want[static_cast<std::size_t>(y * w + x)];
            EXPECT_EQ(wrong, 0) << width << " px wide, stroke " << stroke;
            SDL_FreeSurface(grown);
            SDL_FreeSurface(letters);
        }
}

TEST(FontBook, AFileThatIsNoFontIsOneLogLineAndNoTextWhetherOpenedAheadOrNot) {
    const std::filesystem::path bad =
        std::filesystem::path(::testing::TempDir()) / ("tumbletop-not-a-font-" + std::to_string(::getpid()) + ".ttc");
    std::ofstream(bad) << "not a font";
    for (bool ahead : {false, true}) {
        engine::Log log;
        engine::sdl::FontBook fonts(log, bad);
        if (ahead) fonts.openAhead();
        EXPECT_EQ(fonts.get(24), nullptr) << ahead;
        EXPECT_EQ(fonts.render("Hallo", 24, true), nullptr) << ahead;
        int lines = 0;
        for (const auto& line : log.recent()) lines += line.text.find(bad.string()) != std::string::npos;
        EXPECT_EQ(lines, 1) << ahead;
        EXPECT_EQ(fonts.opens(), 1) << ahead;
    }
    std::filesystem::remove(bad);
}

}  // namespace
