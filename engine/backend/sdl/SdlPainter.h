#pragma once
// Paints a DrawList with an SDL renderer: the window's, or the software
// renderer behind screenshots. Pictures come from the art catalogue, text
// from the text font; whatever cannot be drawn shows a grey placeholder.
#include <SDL.h>

#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "engine/backend/sdl/ArtBook.h"
#include "engine/backend/sdl/FlatFills.h"
#include "engine/backend/sdl/InkPieces.h"
#include "engine/backend/sdl/PictureCache.h"
#include "engine/backend/sdl/StillPicture.h"
#include "engine/backend/sdl/SurfaceDraw.h"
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
    // the platform provides to the engine, or the default one). `target`: the surface
    // a software renderer made with SDL_CreateSoftwareRenderer draws into (a window's
    // is found on its own), so that slow operations can be drawn into it directly.
    // `fonts`: the text font, when the caller has started opening it already.
    SdlPainter(SDL_Renderer* renderer, Engine& engine, SDL_Surface* target = nullptr,
               std::unique_ptr<FontBook> fonts = nullptr);
    ~SdlPainter();
    SdlPainter(const SdlPainter&) = delete;
    SdlPainter& operator=(const SdlPainter&) = delete;

    // Paints the list; given `shown`, the list the target shows now (kept from the last paint
    // on a target that keeps its pixels), only the part of the screen that differs.
    void paint(const DrawList& list, const DrawList* shown = nullptr);
    // The screen rectangle (SDL pixels, y down) where two frames differ; empty when they do not.
    SDL_Rect damage(const DrawList& before, const DrawList& after);

    TextCache& texts() { return texts_; }
    PictureCache& pictures() { return pictures_; }
    const InkPieces& inks() const { return inks_; }
    const TextCache& texts() const { return texts_; }
    const FlatFills& flatFills() const { return flat_; }
    // On: every fill is written when asked and every draw in full, even where a panel drawn
    // later covers it (the plain way, kept to compare with).
    void drawAllAtOnce(bool on) {
        atOnce_ = on;
        flat_.hold(!on);
    }
    const PictureCache& pictures() const { return pictures_; }
    const ArtBook& art() const { return art_; }
    // Whether a picture of the scene's still part is kept (software renderer only).
    bool keepsStillPicture() const { return still_.kept(); }
    // Raster pixels sent to textures so far: only what changed is sent.
    long long uploadedRasterPixels() const { return uploadedRasterPixels_; }

private:
    void picture(const DrawPicture& p);
    void textured(const DrawPicture& p, PictureTexture& picture, Color color);
    void placeholder(const DrawPicture& p);
    void text(const DrawText& t);
    // Where a text lands: its letters' and its rim's rectangles on the target.
    struct TextPlace {
        const TextTexture* texture = nullptr;
        glm::vec2 centre{0}, size{0};
        SDL_Color color{};
        SDL_FRect dst{}, rim{};
    };
    TextPlace place(const DrawText& t);
    // The pixels a command can touch; none when it cannot be told (a turned text, a clip).
    std::optional<SDL_Rect> extent(const DrawCommand& command);
    void clip(const DrawClip& c);
    void raster(const DrawRaster& r);
    // A raster at its own size on a target drawn into directly: drawn from its own
    // memory, with no texture copy. False when it cannot be.
    bool rasterDirect(const DrawRaster& r);
    SDL_Texture* rasterTexture(const Raster& raster);
    void dropUnusedRasters();
    SDL_Texture* stillPicture(const DrawList& list);
    // Sends triangles to the renderer; runs of solid ink go untextured (faster in software).
    void submit(const geometry::Triangles& triangles, SDL_Texture* texture);
    void flush(SDL_Texture* texture, bool solid);
    bool drawRect(const UprightRect& rect, SDL_Texture* texture);
    bool tiledFill(const SDL_FRect& dst, SDL_Color color);
    SDL_Texture* swatchOf(SDL_Color color);
    // A picture at its own size, faded by `fade`, blended straight into the target; false when it cannot be.
    bool pictureDirect(SDL_Texture* texture, const SDL_Rect& src, const SDL_FRect& dst, Uint8 fade);
    // The triangles waiting in scratch_, textured, blended straight into the target; false when they cannot be.
    bool texturedDirect(SDL_Texture* texture);
    // The target's pixels, when they can be drawn into directly (software, no render
    // target, no scaling).
    std::optional<SurfaceDraw> directTarget();
    void setClip(const std::optional<SDL_Rect>& rect);
    // Marks the commands wholly under an opaque panel drawn later, and keeps those panels;
    // texts only once the pictures are asked for (findHiddenTexts), since laying them out takes long.
    void findHidden(const DrawList& list, std::size_t first);
    void findHiddenTexts(const DrawList& list, std::size_t first);
    // Whether a command draws nothing in the part being repainted (GL renderers only).
    bool outsideDamage(const DrawCommand& command);
    // Whether the extent lies wholly under one of the first `covers` panels kept.
    bool underPanels(const std::optional<SDL_Rect>& extent, std::size_t covers) const;
    // Asks for the new emoji among the pictures not hidden, to be rendered while the texts are laid out.
    void expectPictures(const DrawList& list, std::size_t first);
    // What the first `covers` panels kept (those drawn after the current command) leave of `rect`.
    const std::vector<SDL_Rect>& uncovered(const SDL_Rect& rect, std::size_t covers);
    // The panels drawn after the current command that direct drawing leaves out.
    std::size_t coversOverDraws() const;
    // The clip within `part`: direct drawing that keeps to it leaves the rest of the clip alone.
    SDL_Rect clipWithin(const SDL_Rect& part) const;
    // Fills what the panels drawn after the current command leave of `rect`, directly.
    void fillDirect(const SDL_Rect& rect, SDL_Color color, std::size_t covers);
    // Before drawing into `area` by other means than a plain fill: the fills held back there are written.
    void drawsOver(const SDL_FRect& area);
    // The same for the run of pictures from `first` on at once, when it is a long one (a burst).
    void drawsOverBurst(const DrawList& list, std::size_t first);
    static bool within(const SDL_Rect& inner, const SDL_Rect& outer);

    SDL_Renderer* renderer_;
    ArtBook art_;
    std::unique_ptr<FontBook> fonts_;
    TextCache texts_;
    PictureCache pictures_;
    InkPieces inks_;
    StillPicture still_;
    int height_ = 0;
    std::optional<SDL_Rect> damage_;  // the part being repainted, when not the whole target
    std::uint64_t frame_ = 0;
    std::vector<SDL_Vertex> scratch_;
    const ShownBox* shown_ = nullptr;  // where the full-size picture being submitted is not clear
    static constexpr std::size_t kMostTiles = 32;
    std::map<Uint32, SDL_Texture*> tiles_;     // opaque tiles by colour, for see-through fills
    std::map<Uint32, SDL_Texture*> swatches_;  // one opaque pixel by colour, for opaque fills
    bool software_ = false;
    SDL_Surface* target_ = nullptr;
    std::optional<SurfaceDraw> direct_;  // this paint's target pixels, when drawn into directly
    FlatFills flat_;                     // the plain fills drawn into them, held back
    bool atOnce_ = false;
    SDL_Rect clip_{};                    // what direct drawing keeps to (the renderer's clip)
    // Where held fills were last let go (and with how many panels over it), none filled since.
    SDL_Rect released_{};
    std::size_t releasedCovers_ = 0;
    // Opaque panels, from the last command back, and for each command how many of them
    // are drawn after it; commands wholly under one are not drawn.
    std::vector<SDL_Rect> covers_;
    std::vector<std::size_t> coversAfter_;
    std::vector<std::uint8_t> hidden_, clipped_;
    std::size_t current_ = 0;  // the command being painted
    std::vector<SDL_Rect> parts_, nextParts_;

    struct RasterTexture {
        SDL_Texture* texture = nullptr;  // none while the raster is drawn directly
        std::weak_ptr<const Raster> raster;
        std::uint64_t revision = 0;  // the raster's revision the texture shows
        std::uint64_t lastFrame = 0;
        // Which tiles hold a pixel that is not fully transparent: a line
        // picture is mostly empty, and empty tiles are not drawn.
        std::vector<std::uint8_t> inkedTiles;
        int tilesAcross = 0;
        std::uint64_t tilesRevision = 0;
    };
    static constexpr int kRasterTile = 64;
    // Looks again at the tiles changed since they were last looked at.
    void refreshInkedTiles(RasterTexture& entry, const Raster& raster);
    static PixelRect tileOf(const RasterTexture& entry, const Raster& raster, std::size_t i);
    // Where a tile of a blended upright raster lands on the target.
    SDL_FRect tileOnScreen(const DrawRaster& r, const PixelRect& tile) const;
    std::map<std::uint64_t, RasterTexture> rasters_;
    long long uploadedRasterPixels_ = 0;
};

}  // namespace engine::sdl
