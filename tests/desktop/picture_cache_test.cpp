// What the picture cache keeps: the copies at the sizes drawn, not the
// full-size pixels they were made from, which come back from the font when
// a new size is asked for and stay while sizes keep changing.
#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "engine/backend/sdl/ArtBook.h"
#include "engine/backend/sdl/EmojiFont.h"
#include "engine/backend/sdl/PictureCache.h"
#include "engine/backend/sdl/TextCache.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::sdl::PictureCache;
using engine::sdl::PictureTexture;

constexpr const char* kElephant = "\xF0\x9F\x90\x98";

class PictureCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(target, nullptr);
        ASSERT_NE(renderer, nullptr);
    }
    void TearDown() override {
        cache.reset();
        if (renderer) SDL_DestroyRenderer(renderer);
        if (target) SDL_FreeSurface(target);
    }
    // The pixels of a texture, through a copy onto a clear target.
    std::vector<Uint32> read(SDL_Texture* t, int w, int h) {
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
        SDL_RenderClear(renderer);
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
        SDL_Rect dst{0, 0, w, h};
        SDL_RenderCopy(renderer, t, nullptr, &dst);
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        std::vector<Uint32> out(static_cast<std::size_t>(w * h));
        SDL_RenderReadPixels(renderer, &dst, SDL_PIXELFORMAT_ARGB8888, out.data(), w * 4);
        return out;
    }
    std::size_t fullSize(const PictureTexture& p) const { return static_cast<std::size_t>(p.width * p.height) * 4; }

    tumbletop::testing::TestWorld w;
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 256, 256, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = target ? SDL_CreateSoftwareRenderer(target) : nullptr;
    engine::sdl::FontBook fonts{w->log(), engine::sdl::textFontOf(w.engine())};
    std::unique_ptr<PictureCache> cache =
        std::make_unique<PictureCache>(renderer, w->log(), engine::sdl::emojiFontOf(w.engine()), fonts);
};

TEST_F(PictureCacheTest, ACopyIsTheAverageOfTheEmojiAndTheFullPixelsGoOnceItIsMade) {
    PictureTexture* p = cache->emoji(kElephant, false);
    ASSERT_NE(p, nullptr);
    const std::size_t before = cache->bytes();
    SDL_Texture* small = cache->scaled(*p, 50, 47);
    ASSERT_NE(small, nullptr);
    // The copy's pixels added, the full-size ones gone.
    EXPECT_EQ(cache->bytes(), before + 50 * 47 * 4 - fullSize(*p));

    engine::sdl::ArgbImage full;
    ASSERT_TRUE(engine::sdl::EmojiFont(engine::sdl::emojiFontOf(w.engine())).render(kElephant, full));
    std::vector<std::uint32_t> want(50 * 47);
    engine::sdl::averageDown(full.view(), want.data(), 50, 47, 50);
    EXPECT_EQ(read(small, 50, 47), want);
    // Drawn again at that size: the same copy, nothing rendered.
    const std::size_t renders = cache->renderCount();
    EXPECT_EQ(cache->scaled(*p, 50, 47), small);
    EXPECT_EQ(cache->renderCount(), renders);
}

TEST_F(PictureCacheTest, ANewSizeRendersAgainAndKeepsThePixelsUntilTheyIdle) {
    PictureTexture* p = cache->emoji(kElephant, true);
    ASSERT_NE(p, nullptr);
    ASSERT_NE(cache->scaled(*p, 60, 56, 0x00897B), nullptr);
    const std::size_t renders = cache->renderCount();
    // A tween: every frame a new size, rendered once for the first new one.
    for (int size = 61; size < 64; ++size) ASSERT_NE(cache->scaled(*p, size, size), nullptr) << size;
    EXPECT_EQ(cache->renderCount(), renders + 1);
    const std::size_t whileTweening = cache->bytes();
    cache->dropIdlePixels();  // used since the last look: kept
    EXPECT_EQ(cache->bytes(), whileTweening);
    cache->dropIdlePixels();  // idle since: dropped
    EXPECT_EQ(cache->bytes(), whileTweening - fullSize(*p));
    // The silhouette's copy is its shape in the tint.
    SDL_Texture* tinted = cache->scaled(*p, 60, 56, 0x00897B);
    ASSERT_NE(tinted, nullptr);
    int teal = 0;
    for (Uint32 px : read(tinted, 60, 56)) teal += (px >> 24) == 255 && (px & 0xFFFFFF) == 0x00897B;
    EXPECT_GT(teal, 60 * 56 / 4);
}

TEST_F(PictureCacheTest, TheFullSizeTextureAndAStretchedCopyComeBackAfterThePixelsWent) {
    PictureTexture* p = cache->emoji(kElephant, false);
    ASSERT_NE(p, nullptr);
    ASSERT_NE(cache->scaled(*p, 30, 28), nullptr);
    SDL_Texture* full = cache->full(*p);
    ASSERT_NE(full, nullptr);
    int tw = 0, th = 0;
    SDL_QueryTexture(full, nullptr, nullptr, &tw, &th);
    EXPECT_EQ(tw, p->width);
    EXPECT_EQ(th, p->height);
    EXPECT_NE(cache->scaled(*p, p->width * 2, p->height * 2), nullptr);
}

TEST_F(PictureCacheTest, WithoutTheEmojiFontEveryEmojiIsAPlaceholderAfterOneLine) {
    PictureCache missing(renderer, w->log(), "/no/such/NotoColorEmoji.ttf", fonts);
    EXPECT_EQ(missing.emoji(kElephant, false), nullptr);
    EXPECT_EQ(missing.emoji("\xF0\x9F\x90\x91", true), nullptr);
    int lines = 0;
    for (const auto& line : w.logLines()) lines += line.find("NotoColorEmoji") != std::string::npos;
    EXPECT_EQ(lines, 1);
}

}  // namespace
