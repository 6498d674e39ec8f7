#pragma once
// The round "ink" disc that plain shapes are drawn with (see Geometry.h), and
// the pieces of it that rounded boxes and discs are made of at their size on
// the screen. A piece is kept once as a coverage mask, whatever its colour and
// whichever corner it is (the disc's quarters mirror each other): the software
// painter draws masks straight into its target, and only a target it cannot
// reach (a render texture) needs tinted textures, made from the masks.
#include <SDL.h>

#include <array>
#include <cstddef>
#include <map>

#include "engine/backend/sdl/SurfaceDraw.h"

namespace engine::sdl {

class InkPieces {
public:
    explicit InkPieces(SDL_Renderer* renderer);
    ~InkPieces();
    InkPieces(const InkPieces&) = delete;
    InkPieces& operator=(const InkPieces&) = delete;

    // The disc as a texture, for renderers that stretch and tint it themselves.
    SDL_Texture* disc() const { return disc_; }

    // A region `src` of the disc at exactly width x height pixels, and whether it is
    // to be drawn mirrored (on top of `flipX`/`flipY`, for a quarter kept as another).
    struct Piece {
        const Coverage* mask = nullptr;
        bool flipX = false, flipY = false;
    };
    Piece piece(const SDL_Rect& src, int width, int height, bool flipX, bool flipY);
    // The same piece as a texture in `color`: a plain blit for the software renderer.
    SDL_Texture* texture(const SDL_Rect& src, int width, int height, SDL_Color color, bool flipX, bool flipY);

    // Bytes held by the disc, the masks and the textures.
    std::size_t bytes() const;
    std::size_t masks() const { return masks_.size(); }

private:
    SDL_Renderer* renderer_;
    SDL_Surface* pixels_ = nullptr;  // the disc, white with a soft rim
    SDL_Texture* disc_ = nullptr;
    using MaskKey = std::array<int, 6>;  // src x, y, w, h; width, height
    std::map<MaskKey, Coverage> masks_;
    // By mask, colour (0xRRGGBBAA) and mirroring.
    std::map<std::pair<const Coverage*, std::array<int, 2>>, SDL_Texture*> textures_;
    std::size_t maskBytes_ = 0;
};

}  // namespace engine::sdl
