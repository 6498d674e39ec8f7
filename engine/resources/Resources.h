#pragma once
// Resources by path: text, sound clips and templates. Files are looked up in
// the asset roots in order (packaged data first, then generated voices and
// sounds). A missing resource is one log line and an empty result.
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Prefab.h"

namespace engine {

class Log;

class Resources {
public:
    explicit Resources(Log& log) : log_(log) {}

    void setRoots(std::vector<std::filesystem::path> roots) { roots_ = std::move(roots); }
    const std::vector<std::filesystem::path>& roots() const { return roots_; }
    // The folder of packaged read-only data (the first root).
    std::filesystem::path packagedDataPath() const;

    // A file below one of the roots, trying each extension in turn ("" = as given).
    std::optional<std::filesystem::path> resolve(std::string_view path,
                                                 const std::vector<std::string>& extensions = {""}) const;

    // Tries "", ".txt". A file larger than kMaxTextBytes is refused unread, with its own log line:
    // every text the game ships is some kilobytes.
    std::optional<std::string> loadText(std::string_view path) const;
    static constexpr std::size_t kMaxTextBytes = 8 * 1024 * 1024;
    AudioClip loadClip(std::string_view path) const;                   // tries ".wav", ".ogg", ""

    void registerPrefab(std::string path, Prefab prefab);
    const Prefab* loadPrefab(std::string_view path) const;

private:
    Log& log_;
    std::vector<std::filesystem::path> roots_;
    std::map<std::string, Prefab, std::less<>> prefabs_;
};

// Reads a whole file; nullopt if it cannot be read.
std::optional<std::string> readFile(const std::filesystem::path& file);
// At most `limit` bytes: none, and `tooLarge` set, when the file has more (it is never read whole).
std::optional<std::string> readFile(const std::filesystem::path& file, std::size_t limit, bool& tooLarge);

}  // namespace engine
