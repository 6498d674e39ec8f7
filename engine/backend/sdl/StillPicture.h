#pragma once
// The still part of a 3D scene (a table, its rails and markings) kept as one
// opaque picture the size of the screen, for SDL's software renderer: it fills
// large triangles slowly (a whole air-hockey table takes most of a frame at
// 1280x800), while a copy of the kept picture is a plain blit, and only the
// pieces that move are filled again over it.
#include <SDL.h>

#include <functional>

#include "engine/render/DrawList.h"

namespace engine::sdl {

class StillPicture {
public:
    explicit StillPicture(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~StillPicture();
    StillPicture(const StillPicture&) = delete;
    StillPicture& operator=(const StillPicture&) = delete;

    // The list's clear colour with `shape` over it, made by `paint` (which paints the
    // shape on the current target) when the kept picture shows something else. None
    // while the shape changes from frame to frame (a camera on the move: a picture
    // made now would be thrown away next frame), or when no picture can be made.
    SDL_Texture* picture(const DrawList& list, const DrawShape& shape, const std::function<void()>& paint);
    // Frees the picture (a frame with no still part).
    void drop();
    bool kept() const { return texture_ != nullptr; }

private:
    struct Content {
        int width = 0, height = 0;
        Color clear;
        geometry::Triangles triangles;
        bool shows(const DrawList& list, const DrawShape& shape) const {
            return width == list.width && height == list.height && clear == list.clearColor &&
                   triangles == shape.triangles;
        }
    };

    SDL_Renderer* renderer_;
    SDL_Texture* texture_ = nullptr;
    Content kept_;  // what the texture shows
    Content seen_;  // the still part of the frame before, while there was no picture of it
};

}  // namespace engine::sdl
