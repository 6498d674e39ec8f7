#pragma once
// The scene drawn with SDL's software renderer into a surface: screenshots
// and benchmarks with no display. Keeps its caches between frames.
#include <SDL.h>

#include <memory>
#include <string>

#include "engine/backend/sdl/SdlPainter.h"

namespace engine {
class Engine;
}

namespace engine::sdl {

class OffscreenRenderer {
public:
    explicit OffscreenRenderer(Engine& engine);
    ~OffscreenRenderer();
    OffscreenRenderer(const OffscreenRenderer&) = delete;
    OffscreenRenderer& operator=(const OffscreenRenderer&) = delete;

    // Draws the current scene at the engine's screen size; false if no surface could be made.
    bool render();
    SDL_Surface* surface() const { return surface_; }
    SdlPainter* painter() const { return painter_.get(); }
    // Writes the last drawing as a PNG; false (logged) when it cannot be written.
    bool savePng(const std::string& file);

private:
    bool ensureSize(int width, int height);

    Engine& engine_;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<SdlPainter> painter_;
};

}  // namespace engine::sdl
