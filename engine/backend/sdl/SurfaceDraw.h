#pragma once
// Drawing straight into the 32-bit surface behind SDL's software renderer, for
// what its own blitters do slowly: plain fills (SDL's streams its stores past
// the cache, so whatever is blended over them next waits on memory) and
// see-through fills (SDL blends one pixel at a time), and coverage masks drawn
// in one colour (a rounded corner or a disc at any colour from one mask).
// The caller flushes the renderer's queue first, so the order of drawing holds.
#include <SDL.h>

#include <cstdint>
#include <optional>
#include <vector>

namespace engine {
class Raster;
struct PixelRect;
}  // namespace engine

namespace engine::sdl {

// How much of each pixel a shape covers, 0..255, kept row by row as the run it
// covers whole and the soft pixels either side of it (a disc's rim), so the
// inside is drawn as a fill and only the rim pixel by pixel.
class Coverage {
public:
    Coverage() = default;
    // From width x height values, row by row.
    Coverage(int width, int height, const std::vector<std::uint8_t>& values);
    int width() const { return width_; }
    int height() const { return height_; }
    std::uint8_t at(int x, int y) const;
    std::size_t bytes() const { return rows_.size() * sizeof(Row) + soft_.size(); }

    struct Row {
        // Covered at all in [begin, end), whole in [wholeBegin, wholeEnd); the others'
        // values from `soft`: [begin, wholeBegin) then [wholeEnd, end).
        std::uint16_t begin = 0, wholeBegin = 0, wholeEnd = 0, end = 0;
        std::uint32_t soft = 0;
    };
    const Row& row(int y) const { return rows_[static_cast<std::size_t>(y)]; }
    const std::uint8_t* soft(const Row& r) const { return soft_.data() + r.soft; }

private:
    int width_ = 0, height_ = 0;
    std::vector<Row> rows_;
    std::vector<std::uint8_t> soft_;
};

class SurfaceDraw {
public:
    // Empty unless the surface has four bytes a pixel with 8-bit red, green and blue.
    static std::optional<SurfaceDraw> of(SDL_Surface* surface);

    // Fills `rect` (within `clip`) with the colour; blended by its alpha below 255.
    void fill(const SDL_Rect& rect, const SDL_Rect& clip, SDL_Color color) const;
    // The mask with its top-left corner at (x, y), mirrored as asked, in `color` faded by
    // the mask's coverage.
    void mask(const Coverage& mask, int x, int y, bool flipX, bool flipY, const SDL_Rect& clip, SDL_Color color) const;

    // A region `src` of a picture (ARGB8888 pixels, `pitch` pixels a row) with its top-left corner
    // at (x, y), blended by its own alpha byte for byte as SDL's x86 blit does (each of the two
    // weighted and rounded down; SDL's plain C blit elsewhere lands at most one level away).
    // Only on a target of the picture's own layout (argbLayout).
    // With `under`, the target is taken to hold that pixel everywhere (and is not read).
    void picture(const std::uint32_t* pixels, int pitch, const SDL_Rect& src, int x, int y, const SDL_Rect& clip,
                 std::optional<std::uint32_t> under = std::nullopt) const;
    // A region `src` of a picture (ARGB8888 pixels, `pitch` pixels a row) with its top-left corner
    // at (x, y), its own alpha faded by `fade`: SDL's blit for a faded picture goes a channel at a time.
    void fadedPicture(const std::uint32_t* pixels, int pitch, const SDL_Rect& src, int x, int y, const SDL_Rect& clip,
                      std::uint8_t fade) const;

    SDL_Surface* surface() const { return surface_; }
    // `rect` within the clip and the surface; false when nothing of it is left.
    bool within(SDL_Rect& rect, const SDL_Rect& clip) const;
    // The pixel an opaque fill of the colour writes.
    std::uint32_t pixelOf(SDL_Color color) const;
    // What a fill of the colour (its alpha below 255) makes of the pixel `below`.
    std::uint32_t blendedOver(std::uint32_t below, SDL_Color color) const;
    // Writes `pixel` over `rect`, which lies within the surface.
    void fillPixel(const SDL_Rect& rect, std::uint32_t pixel) const;
    // Writes `pixel` over `n` pixels of row y from column x, all within the surface.
    void fillSpan(int x, int y, int n, std::uint32_t pixel) const;

    // Red, green and blue where ARGB8888 has them (the software renderer's window and
    // offscreen surfaces): what `raster` draws into.
    bool argbLayout() const;
    // The part `part` of a raster at its own size, its pixel (0, 0) at (x, y): copied when
    // `opaque`, else blended by its alpha (a mask's coverage in its ink) exactly as SDL
    // blends an ARGB8888 texture: drawn from the raster's own memory, with no texture
    // copy of it (SurfaceRasters.cpp).
    void raster(const Raster& raster, const PixelRect& part, int x, int y, const SDL_Rect& clip, bool opaque) const;

private:
    explicit SurfaceDraw(SDL_Surface* surface) : surface_(surface) {}
    std::uint32_t* row(int y) const {
        return reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(surface_->pixels) +
                                                static_cast<std::ptrdiff_t>(y) * surface_->pitch);
    }
    SDL_Surface* surface_;
};

}  // namespace engine::sdl
