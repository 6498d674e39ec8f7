#pragma once
// The Android host's media store as the gallery: a picture is handed to the
// host's GalleryStore.save (android/.../engine/GalleryStore.java), which
// makes a pending entry in the photo folder, copies the picture into it
// whole, and only then publishes it (from Android 10; before, a hidden file
// renamed into place and scanned). The photo app sees the picture complete
// or not at all; the game's private copy goes only once the host has it.
#include "engine/platform/Gallery.h"

namespace engine {

inline constexpr const char* kHostGalleryClass = "org.tumbletop.engine.GalleryStore";
// The photo folder as the media store names it (relative to the shared storage).
inline constexpr const char* kAndroidPhotoRelativeFolder = "DCIM/Lumora/";

class HostMediaStore : public Gallery {
public:
    explicit HostMediaStore(Engine& engine) : engine_(engine) {}
    // The name is the first free numbered one in the platform's gallery
    // folder (the photo folder, where the parents' view lists them).
    std::optional<GalleryEntry> publish(const std::filesystem::path& file, const std::string& name,
                                        std::string& why) override;

private:
    Engine& engine_;
};

}  // namespace engine
