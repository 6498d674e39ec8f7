// Emoji read with FreeType directly must be the pictures SDL_ttf drew before:
// every emoji of the catalogue, flags and joined sequences included, pixel for pixel.
#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <string>

#include "engine/art/ArtCatalogue.h"
#include "engine/art/FontLocator.h"
#include "engine/backend/sdl/EmojiFont.h"
#include "engine/backend/sdl/FontBook.h"

namespace {

using engine::sdl::ArgbImage;
using engine::sdl::EmojiFont;

// Opens one font file twice, through EmojiFont and through SDL_ttf as the reference. Members are
// initialised in the order they are declared, so `file` must stay above `font`, which is built
// from it.
class EmojiFontTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(file.empty());
        ASSERT_TRUE(font.open());
        // The result is stored inside the check because TearDown runs even after a failed SetUp
        // and must close only what was opened.
        ASSERT_TRUE(libraryOpen = engine::sdl::openTextLibrary());
        reference = TTF_OpenFont(file.c_str(), 109);
        ASSERT_NE(reference, nullptr);
    }
    void TearDown() override {
        // The font is closed before the library that it belongs to.
        if (reference) TTF_CloseFont(reference);
        if (libraryOpen) engine::sdl::closeTextLibrary();
    }
    bool libraryOpen = false;
    std::filesystem::path file = engine::art::FontLocator().emojiFont();
    EmojiFont font{file};
    TTF_Font* reference = nullptr;
};

TEST_F(EmojiFontTest, EveryCatalogueEmojiIsTheSamePictureSdlTtfDraws) {
    engine::art::ArtCatalogue catalogue;
    ASSERT_TRUE(catalogue.loadFile(std::filesystem::path(TUMBLETOP_DEFAULT_ASSETS) / "art" / "catalogue.json"));
    int compared = 0, sequences = 0;
    for (const std::string& name : catalogue.names()) {
        const engine::art::ArtEntry& entry = catalogue.lookup(name);
        if (entry.kind != engine::art::ArtKind::Emoji) continue;
        SDL_Surface* drawn = TTF_RenderUTF8_Blended(reference, entry.value.c_str(), SDL_Color{255, 255, 255, 255});
        ASSERT_NE(drawn, nullptr) << name;
        // Converted so that a pixel is one 32-bit value in the same channel order as ArgbImage.
        SDL_Surface* want = SDL_ConvertSurfaceFormat(drawn, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(drawn);
        ASSERT_NE(want, nullptr);
        ArgbImage got;
        EXPECT_TRUE(font.render(entry.value, got)) << name;
        EXPECT_EQ(got.width, want->w) << name;
        EXPECT_EQ(got.height, want->h) << name;
        int differing = 0;
        // With different sizes, want's coordinates could run past got's pixels; the size checks
        // above have already failed then.
        if (got.width == want->w && got.height == want->h)
            for (int y = 0; y < want->h; ++y) {
                // Surface rows are `pitch` bytes apart, which may be more than the width needs,
                // while ArgbImage rows follow each other directly.
                const auto* row =
                    reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(want->pixels) + y * want->pitch);
                for (int x = 0; x < want->w; ++x)
                    differing += row[x] != got.pixels[static_cast<std::size_t>(y * got.width + x)];
            }
        EXPECT_EQ(differing, 0) << name;
        SDL_FreeSurface(want);
        ++compared;
        const auto points = engine::sdl::codePoints(entry.value);
        // U+FE0F only selects the emoji style, so a character followed by it is not a sequence. A
        // flag, made of two regional indicators, is.
        sequences += points.size() > 2 || (points.size() == 2 && points[1] != 0xFE0F);
    }
    // Without these minimums, a catalogue with no emoji would pass with nothing compared.
    EXPECT_GT(compared, 400);
    EXPECT_GT(sequences, 5);  // the flags and the joined ones were among them
}

TEST_F(EmojiFontTest, WhatTheFontLacksOrCannotReadIsNoPicture) {
    ArgbImage out;
    // In order: a private-use character, an empty text, a four-byte character cut after two bytes,
    // and bytes that UTF-8 never uses.
    for (const std::string& text :
         {std::string("\ue000"), std::string(), std::string("\xF0\x9F"), std::string("\xFF\xFE")})
        EXPECT_FALSE(font.render(text, out)) << text;
    EXPECT_TRUE(out.pixels.empty());
    EmojiFont missing("/no/such/font.ttf");
    EXPECT_FALSE(missing.open());
    // The elephant is valid text, so the failure comes from the font that did not open.
    EXPECT_FALSE(missing.render("\xF0\x9F\x90\x98", out));
}

TEST(CodePoints, DecodesUtf8AndStopsAtAMalformedByte) {
    // One character of each UTF-8 length, from one byte to four; C3 A9, for example, gives 0xC0 +
    // 0x29 = 0xE9.
    EXPECT_EQ(engine::sdl::codePoints("a\xC3\xA9\xE2\x9D\xA4\xF0\x9F\x90\x98"),
              (std::vector<char32_t>{U'a', 0xE9, 0x2764, 0x1F418}));
    // 0x80 can only continue a character, so decoding ends there and the z is dropped. Below, E2
    // announces three bytes and the text ends after two.
    EXPECT_EQ(engine::sdl::codePoints("a\x80z"), (std::vector<char32_t>{U'a'}));
    EXPECT_EQ(engine::sdl::codePoints("a\xE2\x9D"), (std::vector<char32_t>{U'a'}));
}

}  // namespace
