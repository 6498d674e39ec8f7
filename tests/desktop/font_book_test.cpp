// Bold from the regular face: letters grown evenly by a stroke, rounder on the
// diagonals; a font that cannot be opened is one log line, opened ahead or not.
#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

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

TEST(FontBook, AFileThatIsNoFontIsOneLogLineAndNoTextWhetherOpenedAheadOrNot) {
    const std::filesystem::path bad = std::filesystem::path(::testing::TempDir()) / "tumbletop-not-a-font.ttc";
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
