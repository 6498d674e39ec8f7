#pragma once
// Paints a DrawList with an SDL renderer: the window's, or the software
// renderer behind screenshots. Pictures come from the art catalogue, text
// from the text font; whatever cannot be drawn shows a grey placeholder.
#include <SDL.h>

#include <map>
#include <memory>
#include <vector>

#include "engine/backend/sdl/ArtBook.h"
#include "engine/backend/sdl/PictureCache.h"
#include "engine/backend/sdl/TextCache.h"
#include "engine/render/DrawList.h"

namespace engine {
class Engine;
}

namespace engine::sdl {

struct UprightRect;

class SdlPainter {
public:
    // Reads the art catalogue and finds the fonts (through an art::FontLocator
    // the platform provides to the engine, or the default one).
    SdlPainter(SDL_Renderer* renderer, Engine& engine);
    ~SdlPainter();
    SdlPainter(const SdlPainter&) = delete;
    SdlPainter& operator=(const SdlPainter&) = delete;

    void paint(const DrawList& list);

    TextCache& texts() { return texts_; }
    PictureCache& pictures() { return pictures_; }
    const TextCache& texts() const { return texts_; }
    const PictureCache& pictures() const { return pictures_; }
    const ArtBook& art() const { return art_; }
    // Raster pixels sent to textures so far: only what changed is sent.
    long long uploadedRasterPixels() const { return uploadedRasterPixels_; }

private:
    void picture(const DrawPicture& p);
    void textured(const DrawPicture& p, PictureTexture& picture, Color color);
    void placeholder(const DrawPicture& p);
    void text(const DrawText& t);
    void clip(const DrawClip& c);
    void raster(const DrawRaster& r);
    SDL_Texture* rasterTexture(const Raster& raster);
    void dropUnusedRasters();
    // Sends triangles to the renderer; runs of solid ink go untextured (faster in software).
    void submit(const geometry::Triangles& triangles, SDL_Texture* texture);
    void flush(SDL_Texture* texture, bool solid);
    bool drawRect(const UprightRect& rect, SDL_Texture* texture);
    bool tiledFill(const SDL_FRect& dst, SDL_Color color);
    SDL_Texture* swatchOf(SDL_Color color);

    SDL_Renderer* renderer_;
    ArtBook art_;
    FontBook fonts_;
    TextCache texts_;
    PictureCache pictures_;
    int height_ = 0;
    std::uint64_t frame_ = 0;
    std::vector<SDL_Vertex> scratch_;
    static constexpr std::size_t kMostTiles = 32;
    std::map<Uint32, SDL_Texture*> tiles_;     // opaque tiles by colour, for see-through fills
    std::map<Uint32, SDL_Texture*> swatches_;  // one opaque pixel by colour, for opaque fills
    bool software_ = false;

    struct RasterTexture {
        SDL_Texture* texture = nullptr;
        std::weak_ptr<const Raster> raster;
        std::uint64_t revision = 0;  // the raster's revision the texture shows
        std::uint64_t lastFrame = 0;
        // Which tiles hold a pixel that is not fully transparent: a line
        // picture is mostly empty, and empty tiles are not drawn.
        std::vector<std::uint8_t> inkedTiles;
        int tilesAcross = 0;
    };
    static constexpr int kRasterTile = 64;
    std::map<std::uint64_t, RasterTexture> rasters_;
    long long uploadedRasterPixels_ = 0;
};

}  // namespace engine::sdl
