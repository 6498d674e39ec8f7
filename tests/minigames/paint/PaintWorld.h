#pragma once
// The painting scene in a test world: a recording host (for the gallery's
// scan), a fixed wall clock, and the scene's canvas and game at hand.
#include <cmath>
#include <memory>

#include "engine/platform/RecordingHostBridge.h"
#include "engine/ui/RectTransform.h"
#include "minigames/paint/Game11_Paint.h"
#include "minigames/paint/PaintCanvas.h"
#include "minigames/paint/PaletteDialog.h"
#include "tests/minigames/MinigameWorld.h"

namespace tumbletop::testing {

inline const engine::LocalDateTime kSaveTime{2024, 3, 9, 17, 5, 42};

class PaintWorld : public MinigameWorld {
public:
    explicit PaintWorld(MinigameSettings s = {.screen = {1280, 800}}) : MinigameWorld(s) {
        host = std::make_shared<engine::RecordingHostBridge>(&engine().hostMessages());
        engine().provide<engine::HostBridge>(host);
        engine().platform().localNow = [this] { return clock; };
    }

    void open() {
        load("Game11_Paint");
        frame();
    }
    Game11_Paint& game() { return *get<Game11_Paint>("Game11_Paint"); }
    PaintCanvas& canvas() { return *get<PaintCanvas>("Canvas/Paper/PaintCanvas"); }
    const engine::Raster& painting() { return *canvas().surface().paintLayer(); }

    // Screen point of a raster pixel's centre.
    glm::vec2 screenOf(glm::vec2 rasterPixel) {
        auto corners = engine::rectOf(canvas().object()).worldCorners();
        glm::vec2 lo(1e9f), hi(-1e9f);
        for (auto& c : corners) lo = glm::min(lo, glm::vec2(c)), hi = glm::max(hi, glm::vec2(c));
        const glm::ivec2 size = canvas().size();
        return {lo.x + rasterPixel.x * (hi.x - lo.x) / static_cast<float>(size.x),
                hi.y - rasterPixel.y * (hi.y - lo.y) / static_cast<float>(size.y)};
    }

    std::shared_ptr<engine::RecordingHostBridge> host;
    engine::LocalDateTime clock = kSaveTime;
};

}  // namespace tumbletop::testing
