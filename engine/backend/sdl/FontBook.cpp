#include "engine/backend/sdl/FontBook.h"

#include <algorithm>
#include <vector>

#include "engine/core/Log.h"

namespace engine::sdl {

namespace {
// The collection's faces: 0 JP, 1 KR, 2 SC, 3 TC, 4 HK. The children read Simplified Chinese.
constexpr long kSimplifiedChineseFace = 2;

SDL_Surface* asArgb(SDL_Surface* s) {
    if (!s || s->format->format == SDL_PIXELFORMAT_ARGB8888) return s;
    SDL_Surface* out = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(s);
    return out;
}

// One pixel of growth: each pixel takes the strongest of its neighbours, the
// diagonal ones weakened so that round strokes stay round.
void growOnce(const std::vector<Uint8>& in, std::vector<Uint8>& out, int w, int h) {
    auto at = [&](int x, int y) -> unsigned {
        return x < 0 || y < 0 || x >= w || y >= h ? 0u : in[static_cast<std::size_t>(y * w + x)];
    };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            unsigned m = std::max({at(x, y), at(x - 1, y), at(x + 1, y), at(x, y - 1), at(x, y + 1)});
            const unsigned d = std::max({at(x - 1, y - 1), at(x + 1, y - 1), at(x - 1, y + 1), at(x + 1, y + 1)});
            m = std::max(m, d * 180 / 255);
            out[static_cast<std::size_t>(y * w + x)] = static_cast<Uint8>(m);
        }
}
}  // namespace

SDL_Surface* emboldened(const SDL_Surface* letters, int stroke) {
    if (!letters || stroke <= 0) return nullptr;
    const int w = letters->w + 2 * stroke, h = letters->h + 2 * stroke;
    std::vector<Uint8> alpha(static_cast<std::size_t>(w * h), 0), next(alpha.size(), 0);
    for (int y = 0; y < letters->h; ++y) {
        const auto* row =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(letters->pixels) + y * letters->pitch);
        for (int x = 0; x < letters->w; ++x)
            alpha[static_cast<std::size_t>((y + stroke) * w + x + stroke)] = static_cast<Uint8>(row[x] >> 24);
    }
    for (int i = 0; i < stroke; ++i) {
        growOnce(alpha, next, w, h);
        alpha.swap(next);
    }
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!out) return nullptr;
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(out->pixels) + y * out->pitch);
        for (int x = 0; x < w; ++x) row[x] = Uint32{alpha[static_cast<std::size_t>(y * w + x)]} << 24 | 0xFFFFFF;
    }
    return out;
}

FontBook::FontBook(Log& log, std::filesystem::path regular) : log_(log), file_(std::move(regular)) {}

FontBook::~FontBook() {
    if (font_) TTF_CloseFont(font_);
}

int FontBook::boldStroke(int pixelSize) {
    return std::max(1, pixelSize / 32);
}

TTF_Font* FontBook::get(int pixelSize, int outline) {
    if (file_.empty()) return nullptr;
    pixelSize = std::clamp(pixelSize, 2, 512);
    if (!TTF_WasInit() && TTF_Init() != 0) {
        if (!reported_) log_.error(std::string("Text cannot be drawn: ") + TTF_GetError());
        reported_ = true;
        return nullptr;
    }
    if (!tried_) {
        tried_ = true;
        ++opens_;
        font_ = TTF_OpenFontIndex(file_.c_str(), pixelSize, kSimplifiedChineseFace);
        if (!font_) font_ = TTF_OpenFontIndex(file_.c_str(), pixelSize, 0);  // a single-face font file
        if (font_) TTF_SetFontHinting(font_, TTF_HINTING_LIGHT);
        size_ = pixelSize;
        if (!font_ && !reported_) log_.error("Cannot open the text font " + file_.string() + ": " + TTF_GetError());
        reported_ = reported_ || !font_;
    }
    if (!font_) return nullptr;
    // Each change empties the font's glyph cache, so only what differs is set.
    if (size_ != pixelSize && TTF_SetFontSize(font_, pixelSize) == 0) size_ = pixelSize;
    if (outline_ != outline) TTF_SetFontOutline(font_, outline_ = outline);
    return font_;
}

SDL_Surface* FontBook::render(const std::string& text, int pixelSize, bool bold, int outline, int wrapWidth,
                              int align) {
    const int stroke = bold ? boldStroke(pixelSize) : 0;
    // A ring around bold letters is a wider ring around the regular ones.
    TTF_Font* font = get(pixelSize, outline > 0 ? outline + stroke : 0);
    if (!font) return nullptr;
    TTF_SetFontWrappedAlign(font, align);
    SDL_Surface* s = asArgb(TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), SDL_Color{255, 255, 255, 255},
                                                           static_cast<Uint32>(std::max(0, wrapWidth))));
    if (!s || outline > 0 || stroke == 0) return s;
    SDL_Surface* grown = emboldened(s, stroke);
    SDL_FreeSurface(s);
    return grown;
}

}  // namespace engine::sdl
