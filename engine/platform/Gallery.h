#pragma once
// Where the pictures the child saves go, so the device's photo app shows
// them: a platform service. The game keeps a picture in its private folder
// first and then hands it to the gallery, which takes it whole or not at all:
// a picture that did not get there stays where it was, and nothing half
// written appears. On the desktop (and in tests) the gallery is a folder
// (FolderGallery); on Android it is the host's media store (HostMediaStore).
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

class Engine;
class FileCalls;

struct GalleryEntry {
    std::string name;      // the file name it got (a taken name gets "-2", "-3", ...)
    std::string location;  // where it is now: a path, or the host's address for it
    // Whether the host's media scanner still has to be told about it (a
    // plain folder); a media store indexes what it takes by itself.
    bool announce = true;
};

class Gallery {
public:
    virtual ~Gallery() = default;
    // Moves the complete picture `file` into the gallery as `name`, or as its
    // first free numbered name. None, with `why` set, when it did not get
    // there; `file` then stays where it was.
    virtual std::optional<GalleryEntry> publish(const std::filesystem::path& file, const std::string& name,
                                                std::string& why) = 0;
};

// The platform's gallery folder (Platform::galleryPath, read at each call),
// written through the engine's file calls.
class FolderGallery : public Gallery {
public:
    explicit FolderGallery(Engine& engine) : engine_(engine) {}
    std::optional<GalleryEntry> publish(const std::filesystem::path& file, const std::string& name,
                                        std::string& why) override;

private:
    Engine& engine_;
};

// The gallery the platform provided (engine.provide<Gallery>), else the
// host's media store on Android and the engine's gallery folder elsewhere.
Gallery& galleryOf(Engine& engine);
// The file calls provided (a test's failing ones), else the system's.
FileCalls& fileCallsOf(Engine& engine);

}  // namespace engine
