// Every picture and word the games draw must exist in the fonts we ship:
// a missing glyph would show as an empty box to a child who cannot read yet.
#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/art/ArtCatalogue.h"
#include "engine/art/FontLocator.h"
#include "engine/art/WordTable.h"
#include "tests/content/ContentPaths.h"

namespace engine::art {
namespace {

std::vector<char32_t> codePoints(const std::string& s) {
    std::vector<char32_t> out;
    for (size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        const int len = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC0 ? 2 : 1;
        char32_t cp = len == 1 ? b : b & (0x3F >> (len - 1));
        for (int k = 1; k < len && i + k < s.size(); ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        out.push_back(cp);
        i += len;
    }
    return out;
}

// The capitals the vocabulary game shows (it writes every word in upper case).
char32_t capital(char32_t c) {
    if ((c >= U'a' && c <= U'z') || (c >= 0xE0 && c <= 0xFE && c != 0xF7)) return c - 0x20;
    if (c == 0xFF) return 0x178;
    if (c == 0x153) return 0x152;
    return c;
}

bool isJoiner(char32_t c) {
    return c == 0xFE0F || c == 0x200D;
}

class GlyphCoverage : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_EQ(TTF_Init(), 0) << TTF_GetError(); }
    static void TearDownTestSuite() { TTF_Quit(); }

    void SetUp() override {
        ASSERT_TRUE(catalogue.loadFile(content::assetsDir() / "art" / "catalogue.json"));
        FontLocator fonts;
        const auto emojiPath = fonts.emojiFont(), textPath = fonts.textFont();
        ASSERT_FALSE(emojiPath.empty());
        ASSERT_FALSE(textPath.empty());
        emoji = TTF_OpenFont(emojiPath.c_str(), 109);  // the colour font's one bitmap size
        text = TTF_OpenFontIndex(textPath.c_str(), 48, 0);
        ASSERT_NE(emoji, nullptr) << TTF_GetError();
        ASSERT_NE(text, nullptr) << TTF_GetError();
    }
    void TearDown() override {
        if (emoji) TTF_CloseFont(emoji);
        if (text) TTF_CloseFont(text);
    }

    ArtCatalogue catalogue;
    TTF_Font* emoji = nullptr;
    TTF_Font* text = nullptr;
};

TEST_F(GlyphCoverage, EveryEmojiPictureIsInTheEmojiFont) {
    int checked = 0;
    for (const auto& name : catalogue.names()) {
        const ArtEntry& entry = catalogue.lookup(name);
        if (entry.kind != ArtKind::Emoji) continue;
        for (char32_t cp : codePoints(entry.value)) {
            if (isJoiner(cp)) continue;
            EXPECT_TRUE(TTF_GlyphIsProvided32(emoji, cp)) << name << ": U+" << std::hex << uint32_t(cp);
        }
        ++checked;
    }
    EXPECT_GT(checked, 300);
}

// The RGBA pixels of `utf8` drawn in the emoji font.
std::vector<Uint8> render(TTF_Font* font, const std::string& utf8) {
    SDL_Surface* surface = TTF_RenderUTF8_Blended(font, utf8.c_str(), SDL_Color{255, 255, 255, 255});
    if (!surface) return {};
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(surface);
    if (!rgba) return {};
    const auto* bytes = static_cast<const Uint8*>(rgba->pixels);
    std::vector<Uint8> pixels(bytes, bytes + rgba->pitch * rgba->h);
    SDL_FreeSurface(rgba);
    return pixels;
}

bool isRegionalIndicator(char32_t c) {
    return c >= 0x1F1E6 && c <= 0x1F1FF;
}

TEST_F(GlyphCoverage, SequencePicturesDrawAsOnePicture) {
    // Flags and joined emoji are several code points that the font must draw as one
    // picture: not as pieces side by side, and not as its "unknown flag" sign.
    int single = 0, height = 0;
    ASSERT_EQ(TTF_SizeUTF8(emoji, "🐑", &single, &height), 0);
    const std::vector<Uint8> unknownFlag = render(emoji, "🇿🇿");
    ASSERT_FALSE(unknownFlag.empty());
    for (const auto& name : catalogue.names()) {
        const ArtEntry& entry = catalogue.lookup(name);
        const auto cps = codePoints(entry.value);
        if (entry.kind != ArtKind::Emoji || cps.size() < 2) continue;
        int width = 0;
        ASSERT_EQ(TTF_SizeUTF8(emoji, entry.value.c_str(), &width, &height), 0) << name;
        EXPECT_LE(width, single) << name << " draws as pieces";
        const std::vector<Uint8> pixels = render(emoji, entry.value);
        EXPECT_FALSE(pixels.empty()) << name;
        if (isRegionalIndicator(cps[0])) {
            EXPECT_NE(pixels, unknownFlag) << name << " is not a flag the font knows";
        }
    }
}

TEST_F(GlyphCoverage, EveryTextGlyphAndWordIsInTheTextFont) {
    std::set<char32_t> needed;
    for (const auto& name : catalogue.names()) {
        const ArtEntry& entry = catalogue.lookup(name);
        if (entry.kind == ArtKind::Text) {
            for (char32_t cp : codePoints(entry.value)) needed.insert(cp);
        }
    }
    const auto table = WordTable::load(content::assetsDir() / "vocabulary" / "words.json", {});
    ASSERT_TRUE(table.has_value());
    for (const WordCategory& category : table->categories()) {
        for (const WordEntry& entry : category.entries) {
            for (const std::string& word : entry.words) {
                for (char32_t cp : codePoints(word)) needed.insert({cp, capital(cp)});
            }
        }
    }
    for (int k = 1; k <= kLanguageCount; ++k) {
        for (char32_t cp : codePoints(std::string(table->languageName(k)))) needed.insert(cp);
    }
    for (char32_t cp : needed) {
        EXPECT_TRUE(TTF_GlyphIsProvided32(text, cp)) << "U+" << std::hex << uint32_t(cp);
    }
    EXPECT_TRUE(needed.count(U'Œ') && needed.count(U'中'));  // the checks reached beyond ASCII
}

}  // namespace
}  // namespace engine::art
