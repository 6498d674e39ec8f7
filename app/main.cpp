// The `tumbletop` executable: the desktop game, or (with --headless) the
// script driver that runs a plain-text script against the same engine.
#include <SDL_filesystem.h>
#include <SDL_locale.h>
#include <SDL_stdinc.h>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>

#include "ads/HostSetup.h"
#include "app/AppOptions.h"
#include "app/DataFolder.h"
#include "app/GameRegistry.h"
#include "app/PicturesFolder.h"
#include "app/StartPath.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/backend/sdl/DeviceLanguage.h"
#include "engine/core/Engine.h"
#include "engine/script/ScriptDriver.h"

#if TUMBLETOP_HAVE_DESKTOP
#include "app/SdlStartDevice.h"
#include "engine/backend/sdl/SdlApp.h"
#endif

namespace {

namespace fs = std::filesystem;
using tumbletop::AppOptions;

constexpr int kBadOptions = 2;
[[maybe_unused]] constexpr int kNoDesktop = 1;  // only a build without the window uses it

void report(const std::string& message) {
    std::cerr << "tumbletop: " << message << "\n";
}

int fail(const std::string& message, int code = kBadOptions) {
    report(message);
    return code;
}

// --- Where modules plug into the app besides their scenes -----------------

// Script commands that modules add to the driver (host, shot...).
void addModuleScriptCommands(engine::ScriptDriver& driver) {
#if TUMBLETOP_HAVE_DESKTOP
    engine::sdl::addScriptCommands(driver);
#endif
    tumbletop::addHostScriptCommands(driver, driver.engine());
}

// The host the game runs beside (`--host sim:MI`); false when it cannot be set up.
bool configureHostOption(engine::Engine& engine, const std::string& spec) {
    if (tumbletop::configureHost(engine, spec)) return true;
    report("--host " + spec + " is not a host this build knows");
    return false;
}

// ---------------------------------------------------------------------------

// The user's data folder, moved out of the doubled folder of earlier builds
// once; empty if the system has none. `note` gets what the move did, for the log.
fs::path userDataFolder(std::string& note) {
    const auto choice = tumbletop::chooseDataFolder(tumbletop::desktopDataFolders(std::getenv));
    note = choice.logLine;
    if (choice.folder.empty()) return {};
    std::error_code ec;
    fs::create_directories(choice.folder, ec);
    return ec ? fs::path() : choice.folder;
}

// An installed game's data: assets/ and generated/ in the data folder the
// install put beside the executable's folder (relative, so a moved prefix
// still finds it). Empty when running from the build tree.
std::vector<fs::path> installedAssetRoots() {
    char* base = SDL_GetBasePath();
    if (!base) return {};
    const fs::path data = fs::path(base) / TUMBLETOP_INSTALLED_DATA;
    SDL_free(base);
    std::error_code ec;
    if (!fs::is_regular_file(data / "assets" / "art" / "catalogue.json", ec)) return {};
    return {data / "assets", data / "generated"};
}

// The scene to start in: the one asked for, else build index 0, else the lowest index.
std::optional<std::string> startScene(engine::Engine& engine, const AppOptions& options) {
    const engine::SceneRegistry& scenes = engine.scenes();
    if (options.scene) {
        if (scenes.find(*options.scene)) return options.scene;
        std::string known;
        for (const auto& name : scenes.names()) known += (known.empty() ? "" : ", ") + name;
        report("unknown scene '" + *options.scene + "' (scenes: " + known + ")");
        return std::nullopt;
    }
    const engine::SceneEntry* first = scenes.findByIndex(0);
    for (const auto& name : scenes.names()) {
        const engine::SceneEntry* e = scenes.find(name);
        if (!first || e->buildIndex < first->buildIndex) first = e;
    }
    if (!first) {
        report("no scene is registered");
        return std::nullopt;
    }
    return first->name;
}

std::optional<engine::EngineConfig> engineConfig(const AppOptions& options, std::string& dataFolderNote) {
    engine::EngineConfig config;
    config.screenWidth = options.screenWidth;
    config.screenHeight = options.screenHeight;
    config.seed = options.seed;
    config.debugOverlay = options.debugOverlay;
    if (options.dataDir) {
        config.dataDir = *options.dataDir;
    } else {
        config.dataDir = userDataFolder(dataFolderNote);
        if (config.dataDir.empty())
            std::cerr << "tumbletop: no user data folder; preferences are kept for this run only\n";
    }
    // Saved paintings: the user's pictures folder in a window; headless runs
    // keep them under the data folder (the engine's default) and out of the home folder.
    if (!options.headless && !options.screenshot) config.galleryDir = tumbletop::desktopGalleryFolder(std::getenv);
    const std::vector<fs::path> installed = installedAssetRoots();
    if (options.assets) {
        std::error_code ec;
        if (!fs::is_directory(*options.assets, ec)) {
            report("--assets: no folder '" + *options.assets + "'");
            return std::nullopt;
        }
        // The generated voices and sounds stay where the build put them.
        config.assetRoots = {*options.assets, installed.empty() ? fs::path(TUMBLETOP_DEFAULT_GENERATED) : installed[1]};
    } else {
        config.assetRoots = installed;  // empty: the build tree's folders
    }
    if (options.logFile) {
        // Checked here so that a bad path is an option error, not a silent fallback.
        if (std::FILE* f = std::fopen(options.logFile->c_str(), "a")) {
            std::fclose(f);
        } else {
            report("--log: cannot write '" + *options.logFile + "'");
            return std::nullopt;
        }
        config.logFile = *options.logFile;
    }
    return config;
}

bool saveScreenshot(engine::Engine& engine, const std::string& file) {
#if TUMBLETOP_HAVE_DESKTOP
    if (engine::sdl::saveScreenshot(engine, file)) return true;
    report("could not save the screenshot '" + file + "'");
#else
    (void)engine;
    report("this build has no renderer for --screenshot " + file);
#endif
    return false;
}

void loadStartScene(engine::Engine& engine, const std::string& scene) {
    engine.loadScene(scene);
    engine.applyPendingSceneLoad();
}

int runScript(engine::Engine& engine, const AppOptions& options, const std::string& startScene) {
    std::ifstream file;
    std::istream* script = &std::cin;
    if (*options.script != "-") {
        std::error_code ec;
        if (fs::is_directory(*options.script, ec)) return fail("the script '" + *options.script + "' is a folder");
        file.open(*options.script);
        if (!file) return fail("cannot read the script '" + *options.script + "'");
        script = &file;
    }
    engine::HeadlessBackend backend;
    engine.setBackend(&backend);
    engine::ScriptDriver driver(engine, backend, std::cout, std::cerr);
    // Before the start scene, so that a host these commands install is there when its objects wake.
    addModuleScriptCommands(driver);
    loadStartScene(engine, startScene);
    int code = driver.run(*script);
    if (code == 0 && options.screenshot && !saveScreenshot(engine, *options.screenshot)) code = 1;
    engine.setBackend(nullptr);
    return code;
}

int runScreenshot(engine::Engine& engine, const AppOptions& options) {
    engine::HeadlessBackend backend;
    backend.runFrame(engine);  // starts and lays out the scene's components
    return saveScreenshot(engine, *options.screenshot) ? 0 : 1;
}

// Headless runs and screenshots: no window, the screen the options ask for.
class NoWindowDevice : public tumbletop::StartDevice {
public:
    NoWindowDevice(tumbletop::StartPlace place, engine::Screen screen) : place_(std::move(place)), screen_(screen) {}
    tumbletop::StartPlace place() override { return place_; }
    std::optional<engine::Screen> openWindow(engine::Engine&) override { return screen_; }

private:
    tumbletop::StartPlace place_;
    engine::Screen screen_;
};

}  // namespace

int main(int argc, char** argv) {
#if defined(__GLIBC__)
    // A few threads (the text font's opening, the emoji, the sound device's opening) each
    // allocate for a moment. Given a heap each, every one keeps its own high-water mark
    // (about half a megabyte in all); in the one heap, what one frees the next one reuses.
    mallopt(M_ARENA_MAX, 1);
#endif
    tumbletop::ParsedOptions parsed = tumbletop::parseAppOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.ok()) {
        std::cerr << "tumbletop: " << parsed.error << "\n" << tumbletop::appUsage();
        return kBadOptions;
    }
    const AppOptions& options = parsed.options;
    if (options.help) {
        std::cout << tumbletop::appUsage();
        return 0;
    }

    if (options.version) {
        std::cout << "tumbletop " << TUMBLETOP_VERSION << "\n";
        return 0;
    }

    std::string dataFolderNote;
    auto config = engineConfig(options, dataFolderNote);
    if (!config) return kBadOptions;
    const bool window = !options.headless && !options.screenshot;
#if !TUMBLETOP_HAVE_DESKTOP
    if (window) return fail("this build has no desktop window; run with --headless", kNoDesktop);
#endif
    tumbletop::StartPlace place;
    place.systemLanguage = engine::sdl::deviceLanguage();
    if (options.package) {
        place.packagePath = *options.package;
        place.unpackPackage = true;
    }
    engine::Screen asked;
    asked.width = options.screenWidth;
    asked.height = options.screenHeight;
    NoWindowDevice noWindow(place, asked);
    tumbletop::StartDevice* device = &noWindow;
#if TUMBLETOP_HAVE_DESKTOP
    engine::sdl::DesktopOptions desktop;
    desktop.fullscreen = options.fullscreen;
    desktop.width = options.screenWidth;
    desktop.height = options.screenHeight;
    tumbletop::SdlStartDevice windowDevice(place, desktop);
    if (window) device = &windowDevice;
#endif

    std::optional<std::string> scene;
    bool optionsOk = true;
    auto engine = tumbletop::startEngine(*device, *config, [&](engine::Engine& e) {
        if (!dataFolderNote.empty()) e.log().info(dataFolderNote);
        optionsOk = (!options.host || configureHostOption(e, *options.host)) && (scene = startScene(e, options)).has_value();
        return optionsOk;
    });
    if (!engine) return optionsOk ? 1 : kBadOptions;

    int code = 0;
    if (options.headless) {
        code = runScript(*engine, options, *scene);
    } else {
        loadStartScene(*engine, *scene);
#if TUMBLETOP_HAVE_DESKTOP
        code = options.screenshot ? runScreenshot(*engine, options) : windowDevice.run(*engine);
#else
        code = runScreenshot(*engine, options);
#endif
    }
    engine->shutdown();
    return code;
}
