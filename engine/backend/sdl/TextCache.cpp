#include "engine/backend/sdl/TextCache.h"

#include <algorithm>
#include <functional>

#include "engine/core/Log.h"

namespace engine::sdl {

namespace {
// The collection's faces: 0 JP, 1 KR, 2 SC, 3 TC, 4 HK. The children read Simplified Chinese.
constexpr long kSimplifiedChineseFace = 2;

SDL_Texture* toTexture(SDL_Renderer* renderer, SDL_Surface* surface) {
    if (!surface) return nullptr;
    SDL_Texture* t = SDL_CreateTextureFromSurface(renderer, surface);
    SDL_FreeSurface(surface);
    if (t) {
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    }
    return t;
}
}  // namespace

FontBook::FontBook(Log& log, std::filesystem::path regular) : log_(log), regular_(std::move(regular)) {
    if (regular_.empty()) return;
    std::filesystem::path bold = regular_.parent_path() / "NotoSansCJK-Bold.ttc";
    std::error_code ec;
    if (std::filesystem::is_regular_file(bold, ec)) bold_ = bold;
}

FontBook::~FontBook() {
    for (auto& [key, font] : open_)
        if (font) TTF_CloseFont(font);
}

TTF_Font* FontBook::get(int pixelSize, bool bold, int outline) {
    if (regular_.empty()) return nullptr;
    pixelSize = std::clamp(pixelSize, 2, 512);
    auto key = std::make_tuple(pixelSize, bold, outline);
    if (auto it = open_.find(key); it != open_.end()) return it->second;
    if (!TTF_WasInit() && TTF_Init() != 0) {
        if (!reported_) log_.error(std::string("Text cannot be drawn: ") + TTF_GetError());
        reported_ = true;
        return open_[key] = nullptr;
    }
    const std::filesystem::path& file = bold && !bold_.empty() ? bold_ : regular_;
    TTF_Font* font = TTF_OpenFontIndex(file.c_str(), pixelSize, kSimplifiedChineseFace);
    if (!font) font = TTF_OpenFontIndex(file.c_str(), pixelSize, 0);  // a single-face font file
    if (!font) {
        if (!reported_) log_.error("Cannot open the text font " + file.string() + ": " + TTF_GetError());
        reported_ = true;
        return open_[key] = nullptr;
    }
    if (bold && bold_.empty()) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
    if (outline > 0) TTF_SetFontOutline(font, outline);
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    return open_[key] = font;
}

std::size_t TextKeyHash::operator()(const TextKey& k) const {
    std::size_t h = std::hash<std::string>{}(k.text);
    auto mix = [&h](std::size_t v) { h ^= v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2); };
    mix(static_cast<std::size_t>(k.pixelSize));
    mix(static_cast<std::size_t>(k.wrapWidth));
    mix(static_cast<std::size_t>(k.align) * 4 + (k.bold ? 2 : 0) + (k.outline ? 1 : 0));
    return h;
}

TextCache::~TextCache() {
    for (auto& [key, t] : cache_) {
        if (t.fill) SDL_DestroyTexture(t.fill);
        if (t.rim) SDL_DestroyTexture(t.rim);
    }
}

const TextTexture* TextCache::get(const TextKey& key, std::uint64_t frame) {
    if (auto it = cache_.find(key); it != cache_.end()) {
        it->second.lastUsed = frame;
        return it->second.fill ? &it->second : nullptr;
    }
    TextTexture entry;
    entry.lastUsed = frame;
    const SDL_Color white{255, 255, 255, 255};
    const int align = key.align == 0 ? TTF_WRAPPED_ALIGN_LEFT
                      : key.align == 2 ? TTF_WRAPPED_ALIGN_RIGHT
                                       : TTF_WRAPPED_ALIGN_CENTER;
    auto render = [&](TTF_Font* font) -> SDL_Surface* {
        TTF_SetFontWrappedAlign(font, align);
        return TTF_RenderUTF8_Blended_Wrapped(font, key.text.c_str(), white,
                                              static_cast<Uint32>(std::max(0, key.wrapWidth)));
    };
    if (TTF_Font* font = fonts_.get(key.pixelSize, key.bold)) {
        ++renders_;
        SDL_Surface* surface = render(font);
        if (surface) {
            entry.width = surface->w;
            entry.height = surface->h;
        }
        entry.fill = toTexture(renderer_, surface);
        if (entry.fill && key.outline) {
            entry.rimWidth = std::max(1, key.pixelSize / 14);
            if (TTF_Font* rimFont = fonts_.get(key.pixelSize, key.bold, entry.rimWidth))
                entry.rim = toTexture(renderer_, render(rimFont));
        }
    }
    // A text no font can draw is remembered too, so it is not tried every frame.
    auto& stored = cache_[key] = entry;
    return stored.fill ? &stored : nullptr;
}

void TextCache::trim(std::uint64_t frame, std::uint64_t idleFrames) {
    for (auto it = cache_.begin(); it != cache_.end();) {
        if (frame > it->second.lastUsed + idleFrames) {
            if (it->second.fill) SDL_DestroyTexture(it->second.fill);
            if (it->second.rim) SDL_DestroyTexture(it->second.rim);
            it = cache_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine::sdl
