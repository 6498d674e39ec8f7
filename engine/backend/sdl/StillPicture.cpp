#include "engine/backend/sdl/StillPicture.h"

#include <algorithm>
#include <cmath>

namespace engine::sdl {

namespace {
Uint8 colourByte(float v) {
    return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
}
// The format of what the picture is copied onto: the same one makes the copy a
// plain memory copy (four times faster than converting each pixel).
Uint32 targetFormat(SDL_Renderer* renderer) {
    Uint32 format = SDL_PIXELFORMAT_UNKNOWN;
    if (SDL_Texture* target = SDL_GetRenderTarget(renderer))
        SDL_QueryTexture(target, &format, nullptr, nullptr, nullptr);
    else if (SDL_Window* window = SDL_RenderGetWindow(renderer))
        format = SDL_GetWindowPixelFormat(window);
    // Offscreen renderers draw on a surface of ours, in this format.
    const bool ours = format == SDL_PIXELFORMAT_UNKNOWN || SDL_ISPIXELFORMAT_FOURCC(format);
    return ours ? static_cast<Uint32>(SDL_PIXELFORMAT_ARGB8888) : format;
}

}  // namespace

StillPicture::~StillPicture() {
    drop();
}

void StillPicture::drop() {
    if (texture_) SDL_DestroyTexture(texture_);
    texture_ = nullptr;
    kept_ = {};
    seen_ = {};
}

SDL_Texture* StillPicture::picture(const DrawList& list, const DrawShape& shape, const std::function<void()>& paint) {
    if (texture_ && kept_.shows(list, shape)) return texture_;
    if (!seen_.shows(list, shape)) {
        seen_ = Content{list.width, list.height, list.clearColor, shape.triangles};
        return nullptr;
    }
    // The same two frames running: worth keeping.
    const Uint32 format = targetFormat(renderer_);
    Uint32 had = 0;
    int w = 0, h = 0;
    if (texture_ && (SDL_QueryTexture(texture_, &had, nullptr, &w, &h) != 0 || had != format || w != list.width ||
                     h != list.height)) {
        SDL_DestroyTexture(texture_);
        texture_ = nullptr;
    }
    if (!texture_ && SDL_RenderTargetSupported(renderer_))
        texture_ = SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_TARGET, list.width, list.height);
    if (!texture_) return nullptr;
    SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);
    SDL_Texture* before = SDL_GetRenderTarget(renderer_);
    if (SDL_SetRenderTarget(renderer_, texture_) != 0) {
        drop();
        return nullptr;
    }
    const Color& c = list.clearColor;
    SDL_SetRenderDrawColor(renderer_, colourByte(c.r), colourByte(c.g), colourByte(c.b), 255);
    SDL_RenderClear(renderer_);
    paint();
    SDL_SetRenderTarget(renderer_, before);
    kept_ = std::move(seen_);
    seen_ = {};
    return texture_;
}

}  // namespace engine::sdl
