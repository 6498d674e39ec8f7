#pragma once
// The one start path of every entry point (the desktop's main.cpp, the phone's
// AndroidMain.cpp, the browser's): where the data, fonts, language and host
// are, then the window, whose real size the first scene is built for.
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"

namespace engine {
class HostBridge;
}

namespace tumbletop {

// What a device says before the engine exists.
struct StartPlace {
    std::vector<std::filesystem::path> assetRoots;  // empty: the build's own folders
    std::filesystem::path dataFolder;               // empty: the configuration's
    std::filesystem::path galleryFolder;            // where paintings go; empty: the configuration's
    std::filesystem::path fontFolder;               // empty: the system's fonts
    std::string systemLanguage = "Chinese";         // a plain English name, as systemLanguageFromLocales gives
    std::shared_ptr<engine::HostBridge> host;       // none: the engine's default
    bool isAndroid = false;
    std::string packagePath;  // the installed package, a zip archive (Android)
    // Play from the package's data: its "assets/" copied out into the data
    // folder (once per package version), which becomes the asset root and the font folder.
    bool unpackPackage = false;
};

// A platform as the start path sees it: SDL on the desktop and the phone, a stand-in in tests.
class StartDevice {
public:
    virtual ~StartDevice() = default;
    virtual StartPlace place() = 0;
    // Opens the display and the window (SDL starts its video here, so nothing
    // can know the screen before); the window's size in pixels, none when it cannot open.
    virtual std::optional<engine::Screen> openWindow(engine::Engine& engine) = 0;
};

// The engine for the device, its scenes registered, the screen the window's
// pixels; null when no window opened or beforeWindow said no (an entry's own
// checks of its options, so that a bad one opens no window). The caller loads the first scene.
std::unique_ptr<engine::Engine> startEngine(StartDevice& device, engine::EngineConfig config,
                                            const std::function<bool(engine::Engine&)>& beforeWindow = {});

}  // namespace tumbletop
