/*
 * Reports characters that the game's two fonts cannot draw. The catalogue comes first: emoji
 * entries are tested for glyphs, for joining into one picture and for known flags, and text
 * entries for glyphs alone. The loose texts follow, both as written and in capitals. Problems are
 * collected as readable lines, so an empty result means that nothing was found, while a font that
 * does not open ends the check with a single line.
 */
#include "tools/artcheck/GlyphCheck.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdio>
#include <set>

#include "engine/art/UpperCase.h"

namespace tumbletop::artcheck {
namespace {

using engine::art::ArtEntry;
using engine::art::ArtKind;

// Decodes UTF-8 by taking the length from the first byte and six bits from each further byte. F0
// 9F 90 91 has length 4 and gives 0, 1F, 7D0 and finally 1F411. The bound in the inner loop stops
// a sequence cut off by the end of the string.
std::vector<char32_t> codePoints(const std::string& s) {
    std::vector<char32_t> out;
    for (size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        const int len = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC0 ? 2 : 1;
        char32_t cp = len == 1 ? b : b & (0x3F >> (len - 1));
        for (int k = 1; k < len && i + k < s.size(); ++k) {
            cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        }
        out.push_back(cp);
        i += len;
    }
    return out;
}

// The variation selector and the zero-width joiner only steer how neighbours are drawn, so a font
// without a glyph for them is no problem.
bool isJoiner(char32_t c) {
    return c == 0xFE0F || c == 0x200D;
}
// A flag is written as a pair of these letters.
bool isRegionalIndicator(char32_t c) {
    return c >= 0x1F1E6 && c <= 0x1F1FF;
}

std::string hex(char32_t c) {
    char text[16];
    std::snprintf(text, sizeof text, "U+%04X", unsigned(c));
    return text;
}

// The RGBA pixels of `utf8` as the font draws it; empty if it cannot.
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

// Owns both fonts and the library's initialisation. A failed step leaves a null font for the
// caller to test, and the fonts are closed before TTF_Quit. Copying is disabled because two owners
// would close the same fonts twice.
class Fonts {
public:
    Fonts(const std::filesystem::path& emoji, const std::filesystem::path& text) {
        if (TTF_Init() != 0) return;
        initialised_ = true;
        emoji_ = TTF_OpenFont(emoji.c_str(), 109);  // the colour font's one bitmap size
        text_ = TTF_OpenFontIndex(text.c_str(), 48, 0);
    }
    ~Fonts() {
        if (emoji_) TTF_CloseFont(emoji_);
        if (text_) TTF_CloseFont(text_);
        if (initialised_) TTF_Quit();
    }
    Fonts(const Fonts&) = delete;
    Fonts& operator=(const Fonts&) = delete;
    TTF_Font* emoji() const { return emoji_; }
    TTF_Font* text() const { return text_; }

private:
    bool initialised_ = false;
    TTF_Font* emoji_ = nullptr;
    TTF_Font* text_ = nullptr;
};

void checkEmoji(TTF_Font* font, const std::string& name, const ArtEntry& entry, int singleWidth,
                const std::vector<Uint8>& unknownFlag, std::vector<std::string>& problems) {
    const auto cps = codePoints(entry.value);
    for (char32_t cp : cps) {
        if (!isJoiner(cp) && !TTF_GlyphIsProvided32(font, cp)) {
            problems.push_back(name + ": " + hex(cp) + " is not in the emoji font");
            // Stops at the first missing code point, so an entry yields one problem at most.
            return;
        }
    }
    if (cps.size() < 2) return;
    int width = 0, height = 0;
    // A sequence the font cannot join is drawn side by side and comes out wider than one picture.
    if (TTF_SizeUTF8(font, entry.value.c_str(), &width, &height) != 0 || width > singleWidth) {
        problems.push_back(name + ": the emoji font draws it as separate pieces");
    } else if (isRegionalIndicator(cps[0]) && render(font, entry.value) == unknownFlag) {
        problems.push_back(name + ": not a flag the emoji font knows");
    }
}

}  // namespace

std::vector<std::string> findMissingGlyphs(const engine::art::ArtCatalogue& catalogue,
                                           const std::vector<std::string>& texts,
                                           const std::filesystem::path& emojiFont,
                                           const std::filesystem::path& textFont) {
    const Fonts fonts(emojiFont, textFont);
    if (!fonts.emoji()) return {"cannot open the emoji font " + emojiFont.string() + ": " + TTF_GetError()};
    if (!fonts.text()) return {"cannot open the text font " + textFont.string() + ": " + TTF_GetError()};

    int singleWidth = 0, height = 0;
    // Measures the reference width that joined sequences must not exceed.
    TTF_SizeUTF8(fonts.emoji(), "\xF0\x9F\x90\x91", &singleWidth, &height);  // U+1F411, one plain picture
    // ZZ is no country's flag, so this is how the font draws an unknown pair. A flag with the same
    // pixels is unknown too.
    const std::vector<Uint8> unknownFlag = render(fonts.emoji(), "\xF0\x9F\x87\xBF\xF0\x9F\x87\xBF");  // "ZZ"

    std::vector<std::string> problems;
    for (const auto& name : catalogue.names()) {
        const ArtEntry& entry = catalogue.lookup(name);
        if (entry.kind == ArtKind::Emoji) checkEmoji(fonts.emoji(), name, entry, singleWidth, unknownFlag, problems);
        if (entry.kind != ArtKind::Text) continue;
        for (char32_t cp : codePoints(entry.value)) {
            if (!TTF_GlyphIsProvided32(fonts.text(), cp)) {
                problems.push_back(name + ": " + hex(cp) + " is not in the text font");
            }
        }
    }
    // Shared by all the texts, so a missing character is reported once, with the first text that
    // contains it. Catalogue entries are reported separately from this set.
    std::set<char32_t> reported;
    for (const std::string& text : texts) {
        // The games may show a word as written or in capitals (the vocabulary game).
        for (const std::string& shown : {text, engine::art::upperCase(text)}) {
            for (char32_t cp : codePoints(shown)) {
                // The character enters the set only when its glyph is missing, because the right
                // side runs after the left has held.
                if (!TTF_GlyphIsProvided32(fonts.text(), cp) && reported.insert(cp).second) {
                    problems.push_back("\"" + text + "\": " + hex(cp) + " is not in the text font");
                }
            }
        }
    }
    return problems;
}

}  // namespace tumbletop::artcheck
