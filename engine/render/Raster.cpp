/*
 * Stores a picture either as RGBA pixels or as one coverage byte per pixel, and logs each change
 * so that readers can ask what is new. Writes end in markChanged, which clips the rectangle,
 * raises the revision and adds to a bounded history; changedSince joins the entries a reader has
 * not seen. Code that writes through row pointers must call markChanged itself, or readers miss
 * the change.
 */
#include "engine/render/Raster.h"

#include <algorithm>
#include <atomic>

namespace engine {

namespace {
// Enough for a renderer that skips a few frames; older readers get the whole raster.
constexpr std::size_t kHistory = 256;
std::atomic<std::uint64_t> nextRasterId{1};
}  // namespace

PixelRect PixelRect::united(const PixelRect& o) const {
    if (o.empty()) return *this;
    if (empty()) return o;
    const int x0 = std::min(x, o.x), y0 = std::min(y, o.y);
    const int x1 = std::max(x + w, o.x + o.w), y1 = std::max(y + h, o.y + o.h);
    return {x0, y0, x1 - x0, y1 - y0};
}

// Nothing left gives the default zero rectangle. In a 10 by 5 raster, {-2, 3, 5, 4} becomes {0, 3,
// 3, 2}.
PixelRect PixelRect::clippedTo(int width, int height) const {
    const int x0 = std::max(x, 0), y0 = std::max(y, 0);
    const int x1 = std::min(x + w, width), y1 = std::min(y + h, height);
    if (x1 <= x0 || y1 <= y0) return {};
    return {x0, y0, x1 - x0, y1 - y0};
}

Raster::Raster(int width, int height, Pixel fill)
    : width_(std::max(0, width)),
      height_(std::max(0, height)),
      id_(nextRasterId++),
      pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), fill) {}

// An image whose byte count doesn't match its size leaves the raster fully transparent.
Raster::Raster(const RgbaImage& image) : Raster(image.width, image.height) {
    if (image.pixels.size() == pixels_.size() * 4)
        std::memcpy(pixels_.data(), image.pixels.data(), image.pixels.size());
}

Raster::Raster(int width, int height, Mask mask)
    : width_(std::max(0, width)),
      height_(std::max(0, height)),
      id_(nextRasterId++),
      mask_(true),
      ink_(mask.ink),
      coverage_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), 0) {}

// Coordinates aren't checked here, unlike in set, so callers must stay inside the raster.
Pixel Raster::at(int x, int y) const {
    if (!mask_) return pixels_[index(x, y)];
    const std::uint8_t a = coverage_[index(x, y)];
    if (a == 0) return 0;
    const PixelBytes ink = unpackPixel(ink_);
    return packPixel(ink.r, ink.g, ink.b, a);
}

void Raster::set(int x, int y, Pixel p) {
    if (!contains(x, y)) return;
    if (mask_)
        coverage_[index(x, y)] = unpackPixel(p).a;
    else
        pixels_[index(x, y)] = p;
    markChanged({x, y, 1, 1});
}

void Raster::fill(Pixel p) {
    if (mask_)
        std::fill(coverage_.begin(), coverage_.end(), unpackPixel(p).a);
    else
        std::fill(pixels_.begin(), pixels_.end(), p);
    markAllChanged();
}

RgbaImage Raster::toImage() const {
    const std::size_t n = static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_);
    RgbaImage image{width_, height_, std::vector<std::uint8_t>(n * 4)};
    if (!mask_) {
        if (n) std::memcpy(image.pixels.data(), pixels_.data(), image.pixels.size());
        return image;
    }
    const PixelBytes ink = unpackPixel(ink_);
    for (std::size_t i = 0; i < n; ++i) {
        if (coverage_[i] == 0) continue;  // left all zero
        std::uint8_t* out = &image.pixels[i * 4];
        out[0] = ink.r, out[1] = ink.g, out[2] = ink.b, out[3] = coverage_[i];
    }
    return image;
}

void Raster::markChanged(const PixelRect& rect) {
    const PixelRect r = rect.clippedTo(width_, height_);
    if (r.empty()) return;
    // One entry per revision, without gaps; changedSince relies on this to tell whether the
    // history reaches back far enough.
    history_.push_back({++revision_, r});
    if (history_.size() > kHistory) history_.pop_front();
}

PixelRect Raster::changedSince(std::uint64_t revision) const {
    if (revision >= revision_) return {};
    const PixelRect whole{0, 0, width_, height_};
    // After 300 changes the revision is 301 and the history holds 46 to 301. A reader at 45 still
    // gets the exact region; one at 44 has lost a change and gets everything.
    if (revision == 0 || history_.empty() || history_.front().revision > revision + 1)
        return whole.clippedTo(width_, height_);
    PixelRect out;
    for (auto it = history_.rbegin(); it != history_.rend() && it->revision > revision; ++it)
        out = out.united(it->rect);
    return out;
}

}  // namespace engine
