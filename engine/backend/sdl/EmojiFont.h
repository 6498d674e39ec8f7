#pragma once
// Noto Color Emoji read with FreeType directly: a colour glyph is a PNG in the
// font, decoded straight into the texture's pixel format (FreeType's BGRA is
// ARGB8888 in memory). A single character needs no shaping; sequences (flags,
// ZWJ families, keycaps) are shaped with HarfBuzz to find the glyph that
// draws them. FreeType reads the file as it needs it, through SDL.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/backend/sdl/BoxFilter.h"

struct FT_LibraryRec_;
struct FT_FaceRec_;
struct FT_StreamRec_;
struct hb_font_t;

namespace engine::sdl {

class EmojiFont {
public:
    explicit EmojiFont(const std::filesystem::path& file);
    ~EmojiFont();
    EmojiFont(const EmojiFont&) = delete;
    EmojiFont& operator=(const EmojiFont&) = delete;

    bool open() const { return face_ != nullptr; }
    // The text drawn as SDL_ttf's blended rendering draws it: glyphs side by side on the
    // font's line (its height, the baseline at its ascent). False when no glyph draws it.
    bool render(const std::string& utf8, ArgbImage& out);

private:
    std::vector<unsigned> glyphs(const std::vector<char32_t>& text);

    FT_LibraryRec_* library_ = nullptr;
    std::unique_ptr<FT_StreamRec_> stream_;  // outlives the face, which reads through it
    FT_FaceRec_* face_ = nullptr;
    hb_font_t* shaper_ = nullptr;  // made for the first sequence
    std::filesystem::path file_;
    int ascent_ = 0, height_ = 0;
};

// The code points of UTF-8 text; a malformed byte ends it.
std::vector<char32_t> codePoints(const std::string& utf8);

}  // namespace engine::sdl
