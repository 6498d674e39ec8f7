#include "engine/backend/sdl/FontBook.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <vector>

#include "engine/backend/sdl/SdlThread.h"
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

// Sixteen pixels' alpha at a time (GCC and Clang vector types: SSE on desktops, NEON on phones).
using Alphas = Uint8 __attribute__((vector_size(16)));
using Wide = std::uint16_t __attribute__((vector_size(32)));

Alphas alphasAt(const Uint8* p) {
    Alphas v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

Alphas stronger(Alphas a, Alphas b) {
    const auto first = reinterpret_cast<Alphas>(a > b);  // all ones where a is
    return (a & first) | (b & ~first);
}

// A diagonal neighbour lends 180/255 of its alpha: d * 180 / 255 exactly, without a
// division (the identity holds below 65,535).
Alphas weakened(Alphas d) {
    const Wide weighed = __builtin_convertvector(d, Wide) * 180;
    return __builtin_convertvector((weighed + 1 + (weighed >> 8)) >> 8, Alphas);
}

// One pixel of growth: each pixel takes the strongest of its neighbours, the
// diagonal ones weakened so that round strokes stay round. The outermost ring
// stays clear, so no neighbour is ever out of bounds. Big bold titles grow by
// several pixels over hundreds of thousands of them: sixteen go at once.
void growOnce(const std::vector<Uint8>& in, std::vector<Uint8>& out, int w, int h) {
    constexpr int kLanes = sizeof(Alphas);
    for (int y = 1; y + 1 < h; ++y) {
        const Uint8 *up = &in[static_cast<std::size_t>((y - 1) * w)], *mid = up + w, *down = mid + w;
        Uint8* to = &out[static_cast<std::size_t>(y * w)];
        int x = 1;
        for (; x + kLanes < w; x += kLanes) {
            const Alphas m = stronger(stronger(stronger(alphasAt(mid + x - 1), alphasAt(mid + x)),
                                               stronger(alphasAt(mid + x + 1), alphasAt(up + x))),
                                      alphasAt(down + x));
            const Alphas d = stronger(stronger(alphasAt(up + x - 1), alphasAt(up + x + 1)),
                                      stronger(alphasAt(down + x - 1), alphasAt(down + x + 1)));
            const Alphas grown = stronger(m, weakened(d));
            std::memcpy(to + x, &grown, sizeof grown);
        }
        for (; x + 1 < w; ++x) {
            const unsigned m = std::max({mid[x], mid[x - 1], mid[x + 1], up[x], down[x]});
            const unsigned d = std::max({up[x - 1], up[x + 1], down[x - 1], down[x + 1]});
            to[x] = static_cast<Uint8>(std::max(m, d * 180 / 255));
        }
    }
}
}  // namespace

SDL_Surface* emboldened(const SDL_Surface* letters, int stroke) {
    if (!letters || stroke <= 0) return nullptr;
    // A clear ring beyond the growth keeps every neighbour in bounds; it is cut off at the end.
    const int pad = stroke + 1, w = letters->w + 2 * pad, h = letters->h + 2 * pad;
    std::vector<Uint8> alpha(static_cast<std::size_t>(w * h), 0), next(alpha.size(), 0);
    for (int y = 0; y < letters->h; ++y) {
        const auto* row =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(letters->pixels) + y * letters->pitch);
        for (int x = 0; x < letters->w; ++x)
            alpha[static_cast<std::size_t>((y + pad) * w + x + pad)] = static_cast<Uint8>(row[x] >> 24);
    }
    for (int i = 0; i < stroke; ++i) {
        growOnce(alpha, next, w, h);
        alpha.swap(next);
    }
    const int ow = w - 2, oh = h - 2;  // without the clear ring
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, ow, oh, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!out) return nullptr;
    for (int y = 0; y < oh; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(out->pixels) + y * out->pitch);
        const Uint8* from = &alpha[static_cast<std::size_t>((y + 1) * w + 1)];
        for (int x = 0; x < ow; ++x) row[x] = Uint32{from[x]} << 24 | 0xFFFFFF;
    }
    return out;
}

namespace {
// SDL_ttf counts its users but does not lock: two fonts opening at once on two
// threads each made a FreeType library, and one was lost.
std::mutex textLibraryMutex;
}  // namespace

bool openTextLibrary() {
    std::lock_guard lock(textLibraryMutex);
    return TTF_Init() == 0;
}

void closeTextLibrary() {
    std::lock_guard lock(textLibraryMutex);
    checkpoint("text library: closing");
    TTF_Quit();
}

FontBook::FontBook(Log& log, std::filesystem::path regular) : log_(log), file_(std::move(regular)) {}

FontBook::~FontBook() {
    // The opening thread first: the library must outlive the face it may be opening.
    joinThread(opening_, "text-font");
    if (font_) TTF_CloseFont(font_);
    if (libraryOpen_) closeTextLibrary();
}

int FontBook::boldStroke(int pixelSize) {
    return std::max(1, pixelSize / 32);
}

void FontBook::openAhead() {
    if (file_.empty() || tried_) return;
    constexpr int kFirstSize = 32;  // set to each size asked for later, which costs nothing before any glyph
    opening_ = startThread("text-font", [this] { open(kFirstSize); });
    tried_ = opening_ != nullptr;  // else opened when first used
}

void FontBook::open(int pixelSize) {
    ++opens_;
    libraryOpen_ = openTextLibrary();
    if (!libraryOpen_) {
        failure_ = std::string("Text cannot be drawn: ") + TTF_GetError();
        return;
    }
    checkpoint("text font: opening");
    font_ = TTF_OpenFontIndex(file_.c_str(), pixelSize, kSimplifiedChineseFace);
    if (!font_) font_ = TTF_OpenFontIndex(file_.c_str(), pixelSize, 0);  // a single-face font file
    if (!font_) {
        failure_ = "Cannot open the text font " + file_.string() + ": " + TTF_GetError();
        return;
    }
    TTF_SetFontHinting(font_, TTF_HINTING_LIGHT);
    size_ = pixelSize;
}

TTF_Font* FontBook::get(int pixelSize, int outline) {
    if (file_.empty()) return nullptr;
    joinThread(opening_, "text-font");
    pixelSize = std::clamp(pixelSize, 2, 512);
    if (!tried_) {
        tried_ = true;
        open(pixelSize);
    }
    if (!failure_.empty() && !reported_) log_.error(failure_);
    reported_ = reported_ || !failure_.empty();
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
    // One line: the letters joined with their ring of the stroke's width, the outline FreeType
    // draws exactly. Lines of a wrapped text would not line up with their rings' (taller) lines,
    // so those grow pixel by pixel.
    if (wrapWidth <= 0 && text.find('\n') == std::string::npos) {
        TTF_Font* ringed = get(pixelSize, stroke);
        SDL_Surface* ring =
            ringed ? asArgb(TTF_RenderUTF8_Blended(ringed, text.c_str(), SDL_Color{255, 255, 255, 255})) : nullptr;
        if (ring) {
            const int dx = (ring->w - s->w) / 2, dy = (ring->h - s->h) / 2;
            for (int y = 0; y < s->h; ++y) {
                if (y + dy < 0 || y + dy >= ring->h) continue;
                const auto* in = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
                auto* out = reinterpret_cast<Uint32*>(static_cast<Uint8*>(ring->pixels) + (y + dy) * ring->pitch);
                for (int x = 0; x < s->w; ++x)
                    if (x + dx >= 0 && x + dx < ring->w)
                        out[x + dx] = std::max(in[x] >> 24, out[x + dx] >> 24) << 24 | 0xFFFFFF;
            }
            SDL_FreeSurface(s);
            return ring;
        }
    }
    SDL_Surface* grown = emboldened(s, stroke);
    SDL_FreeSurface(s);
    return grown;
}

}  // namespace engine::sdl
