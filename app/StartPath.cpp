/*
 * Builds a ready engine from what the device reports, in a fixed order: settings, unpacked data,
 * engine, services, scenes, the caller's check and last the window. Each later step relies on the
 * earlier ones, and a refusal at the check or the window destroys the engine and returns null.
 */
#include "app/StartPath.h"

#include "app/GameRegistry.h"
#include "engine/art/FontLocator.h"
#include "engine/platform/HostBridge.h"
#include "engine/resources/PackageUnpack.h"

namespace tumbletop {

std::unique_ptr<engine::Engine> startEngine(StartDevice& device, engine::EngineConfig config,
                                            const std::function<bool(engine::Engine&)>& beforeWindow) {
    StartPlace place = device.place();
    if (!place.assetRoots.empty()) config.assetRoots = place.assetRoots;
    if (!place.dataFolder.empty()) config.dataDir = place.dataFolder;
    if (!place.galleryFolder.empty()) config.galleryDir = place.galleryFolder;
    config.systemLanguage = place.systemLanguage;
    engine::UnpackResult unpacked;
    if (place.unpackPackage) {
        // Runs before the engine is built because the unpacked root has to be in its
        // configuration. The result is logged further down, once there is an engine log. After a
        // failure the start goes on with the asset roots set so far.
        unpacked = engine::unpackPackagedData(place.packagePath, "assets/", config.dataDir / "package");
        if (!unpacked.root.empty()) {
            config.assetRoots = {unpacked.root};
            place.fontFolder = unpacked.root / "fonts";
        }
    }
    auto engine = std::make_unique<engine::Engine>(config);
    if (place.unpackPackage) {
        if (unpacked.root.empty())
            engine->log().error("Start: cannot unpack the package's data (" + unpacked.error + ")");
        else
            engine->log().info("Start: packaged data in " + unpacked.root.string() + " (" +
                               std::to_string(unpacked.copied) + " files copied)");
    }
    engine::Platform& platform = engine->platform();
    platform.isAndroid = place.isAndroid;
    platform.applicationPackagePath = place.packagePath;
    // The callback keeps a bare pointer to the engine's log, so the locator must not report
    // anything after the engine is gone.
    if (!place.fontFolder.empty()) {
        // Only the given folder: a device's system fonts are not the game's.
        auto fonts = std::make_shared<engine::art::FontLocator>(
            [log = &engine->log()](std::string_view line) { log->warning(line); },
            std::vector<std::filesystem::path>{});
        fonts->setFontDir(place.fontFolder);
        engine->provide<engine::art::FontLocator>(std::move(fonts));
    }
    if (place.host) engine->provide<engine::HostBridge>(place.host);
    registerAllScenes(*engine);
    // The scenes are already registered here, so the check can look up a scene by name.
    if (beforeWindow && !beforeWindow(*engine)) return nullptr;

    const auto window = device.openWindow(*engine);
    if (!window) return nullptr;
    // Set before the caller loads a scene, so its layout sees the real size.
    engine->screen().width = window->width;
    engine->screen().height = window->height;
    engine->log().info("Start: screen " + std::to_string(window->width) + "x" + std::to_string(window->height) +
                       ", language " + place.systemLanguage);
    return engine;
}

}  // namespace tumbletop
