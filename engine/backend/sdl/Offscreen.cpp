/*
 * Draws the engine's current scene into a 32-bit surface in memory and encodes that surface as a
 * PNG. render() fits the surface to the screen, paints the draw list and presents it; savePng()
 * then reads the surface's pixels, so it has to come after a render(). The surface, the renderer
 * on it and the painter form one chain, replaced together when the screen size changes.
 */
#include "engine/backend/sdl/Offscreen.h"

#include <fstream>

#include "engine/backend/sdl/SdlApp.h"
#include "engine/core/Engine.h"
#include "engine/render/SceneDraw.h"
#include "engine/resources/Png.h"

namespace engine::sdl {

OffscreenRenderer::OffscreenRenderer(Engine& engine) : engine_(engine) {}

OffscreenRenderer::~OffscreenRenderer() {
    painter_.reset();  // its textures belong to the renderer
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

bool OffscreenRenderer::ensureSize(int width, int height) {
    if (surface_ && surface_->w == width && surface_->h == height) return true;
    // Taken down in the reverse order of making: the painter uses the renderer, and the renderer
    // draws into the surface.
    painter_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
    // Cleared because the next renderer is made only if the surface was; the old pointer would
    // otherwise pass the check below.
    renderer_ = nullptr;
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (surface_) renderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (!renderer_) {
        engine_.log().error(std::string("Cannot draw offscreen: ") + SDL_GetError());
        return false;
    }
    painter_ = std::make_unique<SdlPainter>(renderer_, engine_, surface_);
    return true;
}

bool OffscreenRenderer::render() {
    const Screen& screen = engine_.screen();
    if (screen.width <= 0 || screen.height <= 0 || !ensureSize(screen.width, screen.height)) return false;
    painter_->paint(buildDrawList(engine_));
    // Presenting runs the drawing SDL has queued, so the surface holds the finished frame
    // afterwards.
    SDL_RenderPresent(renderer_);
    return true;
}

bool OffscreenRenderer::savePng(const std::string& file) {
    if (!surface_) return false;
    // Converted a row at a time as it is encoded: no second screen-sized picture.
    bool converted = true;
    const std::vector<std::uint8_t> png = encodePng(RgbaRows{
        surface_->w, surface_->h, [&](int y, std::uint8_t* out) {
            // One failed row turns `converted` false for good and later rows are skipped. It is
            // checked before the file is opened, so an older screenshot then stays as it was.
            converted =
                converted && SDL_ConvertPixels(surface_->w, 1, surface_->format->format,
                                               static_cast<const std::uint8_t*>(surface_->pixels) +
                                                   static_cast<std::ptrdiff_t>(y) * surface_->pitch,
                                               surface_->pitch, SDL_PIXELFORMAT_RGBA32, out, surface_->w * 4) == 0;
        }});
    if (!converted) {
        engine_.log().error("Cannot write the screenshot " + file + ": " + SDL_GetError());
        return false;
    }
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    out.close();
    // close() flushes the last buffered bytes, so a full disk may show only here.
    if (!out) {
        engine_.log().error("Cannot write the screenshot " + file);
        return false;
    }
    return true;
}

bool saveScreenshot(Engine& engine, const std::string& pngFile) {
    OffscreenRenderer offscreen(engine);
    if (!offscreen.render()) return false;
    if (!offscreen.savePng(pngFile)) return false;
    engine.log().info("Screenshot " + pngFile + " (" + std::to_string(engine.screen().width) + "x" +
                      std::to_string(engine.screen().height) + ")");
    return true;
}

}  // namespace engine::sdl
