// The game in a browser: Emscripten calls main() once the page's files are
// in place (web/shell.js mounts the stored data first), and main() hands one
// step of the frame loop to the browser's animation-frame callback. Built only
// with TUMBLETOP_WEB (scripts/build-web.sh); the desktop's entry is main.cpp.
#include <SDL.h>
#include <emscripten.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/AppOptions.h"
#include "app/SdlStartDevice.h"
#include "app/StartPath.h"
#include "engine/backend/sdl/DeviceLanguage.h"
#include "engine/backend/sdl/SdlApp.h"
#include "engine/core/Engine.h"
#include "engine/platform/FrameLoop.h"
#include "engine/platform/MotionSensor.h"
#include "engine/platform/WebHostBridge.h"

namespace {

// The page's latest motion reading (web/index.html turns it to the screen's axes); x is NaN until one came.
EM_JS(void, readPageMotion, (float* xyz), {
    var m = Module.tumbletopMotion;
    HEAPF32[(xyz >> 2) + 0] = m ? m.x : NaN;
    HEAPF32[(xyz >> 2) + 1] = m ? m.y : 0;
    HEAPF32[(xyz >> 2) + 2] = m ? m.z : 0;
});

// The browser's accelerometer (where it gives one: a phone or tablet, over https).
class PageMotion : public engine::MotionSensor {
public:
    std::optional<glm::vec3> read() override {
        float xyz[3];
        readPageMotion(xyz);
        if (std::isnan(xyz[0])) return std::nullopt;
        return glm::vec3(xyz[0], xyz[1], xyz[2]);
    }
};

// Where web/shell.js puts things in the page's file system.
constexpr const char* kAssets = "/assets";      // the packaged data (tumbletop.data)
constexpr const char* kFonts = "/assets/fonts";  // the fonts cut to the game's glyphs
constexpr const char* kStored = "/stored";       // kept in IndexedDB: preferences and paintings

struct WebGame {
    std::unique_ptr<tumbletop::SdlStartDevice> device;
    std::unique_ptr<engine::Engine> engine;
    std::unique_ptr<engine::sdl::DesktopSession> session;
    bool firstFrameShown = false;
};

// One display frame: a frame of the game when one is due, never a wait.
void onAnimationFrame(void* data) {
    auto& game = *static_cast<WebGame*>(data);
    if (game.session->loop().tick(game.session->inputQueued()) && !game.firstFrameShown) {
        game.firstFrameShown = true;
        game.session->reportFirstFrame();
        EM_ASM(if (Module.onFirstFrame) Module.onFirstFrame(););
    }
    if (game.engine->quitRequested()) {
        // A page cannot close itself; the menu's quit starts the page again.
        emscripten_cancel_main_loop();
        EM_ASM(if (Module.onQuit) Module.onQuit(););
    }
}

WebGame game;  // lives as long as the page

}  // namespace

// What the page tells its browser tests: the scene shown and the sounds
// started since the previous call (JSON; valid until the next call).
extern "C" EMSCRIPTEN_KEEPALIVE const char* tumbletop_web_report() {
    static std::string text;
    nlohmann::json report{{"scene", ""}, {"sounds", nlohmann::json::array()}};
    if (game.engine) {
        report["scene"] = game.engine->activeSceneName();
        for (const engine::SoundEvent& e : game.engine->audio().takeNew()) report["sounds"].push_back(e.clip);
        const glm::vec3 a = game.engine->input().acceleration();
        report["acceleration"] = {a.x, a.y, a.z};
        report["tiltFromSensor"] = game.engine->input().tiltFromSensor();
    }
    text = report.dump();
    return text.c_str();
}

// The page passes "?scene=NAME&seed=N" as --scene and --seed (web/index.html).
int main(int argc, char** argv) {
    const tumbletop::ParsedOptions parsed = tumbletop::parseAppOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.ok()) std::fprintf(stderr, "tumbletop: %s (the page's address is ignored)\n", parsed.error.c_str());
    tumbletop::StartPlace place;
    place.assetRoots = {kAssets};
    place.fontFolder = kFonts;
    place.dataFolder = kStored;
    place.galleryFolder = std::string(kStored) + "/Gallery";
    place.systemLanguage = engine::sdl::deviceLanguage();
    place.host = std::make_shared<engine::WebHostBridge>();
    // The canvas fills the page (web/index.html), so the window is sized by the
    // page, in device pixels; the first scene is laid out for that screen.
    engine::sdl::DesktopOptions window;
    window.width = EM_ASM_INT(return window.innerWidth;);
    window.height = EM_ASM_INT(return window.innerHeight;);
    game.device = std::make_unique<tumbletop::SdlStartDevice>(place, window);

    engine::EngineConfig config;
    if (parsed.ok()) config.seed = parsed.options.seed;
    game.engine = tumbletop::startEngine(*game.device, config);
    if (!game.engine) return 1;
    engine::Engine& engine = *game.engine;
    std::string first = "FirstScene";
    if (parsed.ok() && parsed.options.scene) {
        if (engine.scenes().find(*parsed.options.scene))
            first = *parsed.options.scene;
        else
            std::fprintf(stderr, "tumbletop: no scene '%s'; starting at the beginning\n", parsed.options.scene->c_str());
    }
    engine.loadScene(first);
    engine.applyPendingSceneLoad();
    engine.provide<engine::MotionSensor>(std::make_shared<PageMotion>());
    game.session = std::make_unique<engine::sdl::DesktopSession>(engine, *game.device->window());
    emscripten_set_main_loop_arg(onAnimationFrame, &game, 0, false);
    return 0;
}
