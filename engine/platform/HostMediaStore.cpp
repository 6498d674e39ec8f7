/*
 * Offers one picture to the Android host's media store and reports the entry it became. A free
 * name is looked for in the gallery folder first, then the host's save is called through the
 * bridge, and only a call that raised nothing leads to removing the private file. Each failure
 * leaves that file in place and explains itself in the caller's string.
 */
#include "engine/platform/HostMediaStore.h"

#include "engine/core/Engine.h"
#include "engine/platform/HostBridge.h"
#include "engine/platform/WholeFile.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// Pictures of one second the folder may already hold before a save gives up.
constexpr int kMaxCopies = 10000;

}  // namespace

std::optional<GalleryEntry> HostMediaStore::publish(const fs::path& file, const std::string& name, std::string& why) {
    const fs::path folder = engine_.platform().galleryPath;
    std::string free;
    std::error_code ec;
    // For "a.png" this tries "a.png", then "a-2.png", "a-3.png" and so on; the first hit ends the
    // loop.
    for (int n = 1; n <= kMaxCopies && free.empty(); ++n)
        if (!fs::exists(folder / numberedName(name, n), ec)) free = numberedName(name, n);
    if (free.empty()) {
        why = "no free name for " + name + " in " + folder.string();
        return std::nullopt;
    }
    HostBridge& bridge = hostBridgeOf(engine_);
    try {
        HostRef player(bridge, bridge.openClass(kHostPlayerClass));
        HostRef activity(bridge, bridge.getStaticObject(player.get(), kHostCurrentActivityField));
        HostRef store(bridge, bridge.openClass(kHostGalleryClass));
        bridge.callStatic(store.get(), "save", {activity.get(), file.string(), kAndroidPhotoRelativeFolder, free});
    } catch (const HostError& e) {
        why = std::string("the host's media store did not take it: ") + e.what();
        return std::nullopt;
    } catch (...) {
        why = "the host's media store did not take it";
        return std::nullopt;
    }
    // The host has its own copy now.
    fileCallsOf(engine_).remove(file);
    // The result of the removal is not looked at: the picture counts as published even if the
    // private file stays.
    return GalleryEntry{free, (folder / free).string(), false};
}

}  // namespace engine
