#pragma once
// Text through SDL_ttf with the text font (FontBook). Each rendered string is
// kept as a texture keyed by its string and style, so an unchanged text is
// never rendered again. A new colour only
// tints a copy of the rendered letters (a tween does not re-render), and the
// tinted texture blends without per-pixel modulation, which software blits
// would pay for on every frame.
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/backend/sdl/FontBook.h"

namespace engine {
class Log;
}

namespace engine::sdl {

struct TextKey {
    std::string text;
    int pixelSize = 0;
    bool bold = false;
    bool outline = false;
    int wrapWidth = 0;  // pixels; 0 = break only at newlines
    int align = 1;      // 0 left, 1 centre, 2 right (of the lines within the block)
    bool operator==(const TextKey&) const = default;
};

struct TextKeyHash {
    std::size_t operator()(const TextKey& k) const;
};

struct TextTexture {
    SDL_Texture* fill = nullptr;  // the letters in `tint`
    SDL_Texture* rim = nullptr;   // the dark outline, drawn centred on the letters
    SDL_Point rimSize{0, 0};
    std::vector<Uint8> letters;  // the rendered letters' coverage, `width` a row, kept to tint again
    SDL_Color tint{255, 255, 255, 255};
    int width = 0, height = 0;
    int rimWidth = 0;
    std::uint64_t lastUsed = 0;
};

class TextCache {
public:
    TextCache(SDL_Renderer* renderer, FontBook& fonts);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // The text in this colour (rendered on first use, tinted again when the colour
    // changes); null when no font can draw it.
    const TextTexture* get(const TextKey& key, SDL_Color color, std::uint64_t frame);
    // Drops textures not used for `idleFrames` frames.
    void trim(std::uint64_t frame, std::uint64_t idleFrames = 600);

    std::size_t size() const { return cache_.size(); }
    // How many strings have been rasterised so far.
    std::size_t renderCount() const { return renders_; }
    // Pixels held, in bytes: the letters kept to tint again, the tinted textures, the rims.
    std::size_t bytes() const;

private:
    void tint(TextTexture& t, SDL_Color color);
    // Coverage in one colour, as a texture that blends with no modulation.
    SDL_Texture* tinted(const std::vector<Uint8>& coverage, int width, int height, SDL_Color color);
    static void release(TextTexture& t);

    SDL_Renderer* renderer_;
    FontBook& fonts_;
    std::unordered_map<TextKey, TextTexture, TextKeyHash> cache_;
    std::size_t renders_ = 0;
    bool software_ = false;
};

}  // namespace engine::sdl
