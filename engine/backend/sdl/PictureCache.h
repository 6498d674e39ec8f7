#pragma once
// The catalogue's pictures as textures: emoji from Noto Color Emoji (a bitmap
// font with one size, 109, scaled when drawn), and letters and numerals from
// the text font. Silhouettes are white copies tinted when drawn. What is kept is the copies
// at the sizes drawn; the full-size pixels are rendered again when a new size
// is asked for.
#include <SDL.h>
#include <SDL_ttf.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/backend/sdl/BoxFilter.h"
#include "engine/backend/sdl/EmojiWorker.h"
#include "engine/backend/sdl/TexturedTriangles.h"

namespace engine {
class Log;
}

namespace engine::sdl {

class FontBook;

struct PictureTexture {
    SDL_Texture* texture = nullptr;  // full size, made when first drawn so (see PictureCache::full)
    int width = 0, height = 0;
    float aspect() const { return height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 1.0f; }

    // The full-size picture while copies are being made from it. Dropped after its first
    // use, and rendered again for a new size, then kept while sizes keep changing (a tween).
    ArgbImage pixels;
    bool pixelsUsed = false;  // since the last look for idle pixels
    int renders = 0;
    std::string value;  // what to render again
    int kind = 0;
    struct Copy {
        int width, height;
        std::uint32_t tint;
        SDL_Texture* texture;
        std::uint64_t lastUsed;
    };
    std::vector<Copy> copies;
    std::optional<ShownBox> shown;  // where the full-size picture is not clear, found when its texture is made
};

class PictureCache {
public:
    PictureCache(SDL_Renderer* renderer, Log& log, std::filesystem::path emojiFont, FontBook& textFonts);
    ~PictureCache();
    PictureCache(const PictureCache&) = delete;
    PictureCache& operator=(const PictureCache&) = delete;

    // Null when the glyph cannot be drawn (logged once per picture); draw a placeholder then.
    PictureTexture* emoji(const std::string& value, bool silhouette);
    // An emoji about to be drawn: rendered meanwhile on another thread if it is new.
    void expectEmoji(const std::string& value, bool silhouette);
    // Ends a frame's expectations: what was expected and not drawn is let go.
    void endOfFrame() { emoji_.forgetUntaken(); }
    PictureTexture* letter(const std::string& value);  // white, tight around the glyph
    // The picture at exactly this many pixels (averaged down from the full size,
    // or stretched up once), its colours multiplied by `tint` (0xRRGGBB): drawn
    // without scaling or tinting, which the software renderer does slowly.
    // Null when the picture already has that size and no tint.
    SDL_Texture* scaled(PictureTexture& picture, int width, int height, std::uint32_t tint = kNoTint);
    static constexpr std::uint32_t kNoTint = 0xFFFFFF;
    // The picture at its full size. Most pictures are only ever drawn as a smaller
    // copy, so this texture is made on first use.
    SDL_Texture* full(PictureTexture& picture);

    // Drops the full-size pixels not used since the last call (the painter calls it about once a second).
    void dropIdlePixels();

    std::size_t renderCount() const { return renders_; }
    // Pixels held, in bytes: the kept pictures, their textures and copies.
    std::size_t bytes() const;

private:
    using Key = std::pair<std::string, int>;  // (value, kind)
    PictureTexture* picture(const std::string& value, int kind);
    bool render(const std::string& value, int kind, ArgbImage& out);
    // The picture's full-size pixels, rendered again if they were dropped; null when it cannot be.
    const ArgbImage* pixelsOf(PictureTexture& picture);
    // After the pixels made a texture: the first rendering is dropped at once, later ones kept a while.
    void used(PictureTexture& picture);
    // An ARGB8888 texture whose pixels `write` fills (straight into the software renderer's own).
    template <typename Write>
    SDL_Texture* makeTexture(int width, int height, Write&& write);

    SDL_Renderer* renderer_;
    Log& log_;
    std::filesystem::path emojiPath_;
    FontBook& textFonts_;
    EmojiWorker emoji_;
    bool emojiFontChecked_ = false;  // its opening reported
    bool software_ = false;
    std::map<Key, PictureTexture> cache_;
    std::size_t renders_ = 0;
    std::uint64_t clock_ = 0;  // orders the uses of the smaller copies
};

}  // namespace engine::sdl
