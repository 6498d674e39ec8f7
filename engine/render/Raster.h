#pragma once
// A picture the game paints pixel by pixel (the painting canvas, thumbnails
// of saved pictures): RGBA bytes, row 0 at the top. Or a mask: one byte of
// coverage a pixel, every pixel in one ink (a line picture), a quarter of the
// memory. Every change is noted as a rectangle with a running revision, so
// each renderer uploads only what changed since the revision it last drew.
// Needs no engine: painting code built on it is tested on its own.
#include <cassert>
#include <cstdint>
#include <cstring>
#include <deque>
#include <vector>

namespace engine {

struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;

    bool empty() const { return w <= 0 || h <= 0; }
    long long area() const { return empty() ? 0 : static_cast<long long>(w) * h; }
    // The smallest rectangle holding both (an empty one adds nothing).
    PixelRect united(const PixelRect& other) const;
    PixelRect clippedTo(int width, int height) const;
    bool operator==(const PixelRect&) const = default;
};

// One pixel as it lies in memory: the bytes R, G, B, A in this order.
using Pixel = std::uint32_t;
inline Pixel packPixel(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a = 255) {
    const std::uint8_t bytes[4] = {r, g, b, a};
    Pixel p;
    std::memcpy(&p, bytes, 4);
    return p;
}
struct PixelBytes {
    std::uint8_t r, g, b, a;
};
inline PixelBytes unpackPixel(Pixel p) {
    PixelBytes out;
    std::memcpy(&out, &p, 4);
    return out;
}

// A plain RGBA image (row 0 at the top, 4 bytes a pixel): what a capture
// returns and what the PNG coder reads and writes.
struct RgbaImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;
    bool operator==(const RgbaImage&) const = default;
};

class Raster {
public:
    // What makes a raster a mask: the colour of all its pixels.
    struct Mask {
        Pixel ink;
    };

    Raster() : Raster(0, 0) {}
    Raster(int width, int height, Pixel fill = 0);
    explicit Raster(const RgbaImage& image);
    // A mask, fully transparent.
    Raster(int width, int height, Mask mask);

    int width() const { return width_; }
    int height() const { return height_; }
    // Unique for the life of the process: renderers key their textures by it.
    std::uint64_t id() const { return id_; }

    bool isMask() const { return mask_; }
    Pixel ink() const { return ink_; }

    // Either kind: a mask's pixel is its ink with the coverage as alpha (all zero where empty).
    Pixel at(int x, int y) const;
    std::uint8_t alphaAt(int x, int y) const { return alphaAt(index(x, y)); }
    std::uint8_t alphaAt(std::size_t i) const { return mask_ ? coverage_[i] : unpackPixel(pixels_[i]).a; }
    // Writes one pixel and notes it (for many pixels, write rows and note once).
    // A mask keeps only the alpha.
    void set(int x, int y, Pixel p);

    // The RGBA pixels (not of a mask).
    Pixel* row(int y) {
        assert(!mask_);
        return pixels_.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width_);
    }
    const Pixel* row(int y) const {
        assert(!mask_);
        return pixels_.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width_);
    }
    std::vector<Pixel>& pixels() {
        assert(!mask_);
        return pixels_;
    }
    const std::vector<Pixel>& pixels() const {
        assert(!mask_);
        return pixels_;
    }
    const std::uint8_t* bytes() const {
        assert(!mask_);
        return reinterpret_cast<const std::uint8_t*>(pixels_.data());
    }
    // A mask's coverage, a byte a pixel.
    std::uint8_t* coverageRow(int y) {
        assert(mask_);
        return coverage_.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width_);
    }
    const std::uint8_t* coverageRow(int y) const {
        assert(mask_);
        return coverage_.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width_);
    }
    bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }

    void fill(Pixel p);
    RgbaImage toImage() const;

    // Change tracking. Writers note what they changed; readers remember the
    // revision they last saw.
    void markChanged(const PixelRect& rect);
    void markAllChanged() { markChanged({0, 0, width_, height_}); }
    std::uint64_t revision() const { return revision_; }
    // The region changed after `revision`: empty when nothing changed, the
    // whole raster when that history is no longer kept (or revision is 0).
    PixelRect changedSince(std::uint64_t revision) const;

private:
    std::size_t index(int x, int y) const {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x);
    }

    struct Change {
        std::uint64_t revision;
        PixelRect rect;
    };
    int width_, height_;
    std::uint64_t id_;
    bool mask_ = false;
    Pixel ink_ = 0;
    std::vector<Pixel> pixels_;           // RGBA
    std::vector<std::uint8_t> coverage_;  // a mask
    std::uint64_t revision_ = 1;
    std::deque<Change> history_;
};

}  // namespace engine
