/*
 * Moves a finished picture into the gallery folder, and looks up the gallery and file-call
 * services, where one already provided to the engine wins over the default.
 */
#include "engine/platform/Gallery.h"

#include "engine/core/Engine.h"
#include "engine/platform/HostMediaStore.h"
#include "engine/platform/WholeFile.h"

namespace engine {

namespace fs = std::filesystem;

std::optional<GalleryEntry> FolderGallery::publish(const fs::path& file, const std::string& name, std::string& why) {
    const std::string& folder = engine_.platform().galleryPath;
    if (folder.empty()) {
        why = "there is no gallery folder";
        return std::nullopt;
    }
    std::error_code ec;
    if (!fs::exists(folder, ec)) engine_.log().info("Create path_final");
    const fs::path moved = moveWholeFile(fileCallsOf(engine_), file, folder, name, why);
    if (moved.empty()) return std::nullopt;
    // The name is read back from the final path, since a taken name gets a number such as "-2";
    // true because a plain folder is not indexed by itself.
    return GalleryEntry{moved.filename().string(), moved.string(), true};
}

Gallery& galleryOf(Engine& engine) {
    if (Gallery* provided = engine.service<Gallery>()) return *provided;
    std::shared_ptr<Gallery> made;
    if (engine.platform().isAndroid)
        made = std::make_shared<HostMediaStore>(engine);
    else
        made = std::make_shared<FolderGallery>(engine);
    // The engine's share keeps the gallery alive once `made` is gone, and later calls find it
    // above.
    engine.provide<Gallery>(made);
    return *made;
}

FileCalls& fileCallsOf(Engine& engine) {
    if (FileCalls* provided = engine.service<FileCalls>()) return *provided;
    // The default is not registered, so calls provided later still take over.
    return systemFileCalls();
}

}  // namespace engine
