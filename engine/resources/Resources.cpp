/*
 * Turns relative resource paths into files below the asset roots and reads them, and keeps prefabs
 * registered in memory under their own paths. loadText and loadClip both go through resolve, so
 * setRoots has to come before them. Files are not cached: each load searches the roots and opens
 * the file again.
 */
#include "engine/resources/Resources.h"

#include <fstream>

#include "engine/core/Log.h"

namespace engine {

namespace fs = std::filesystem;

std::optional<std::string> readFile(const fs::path& file) {
    // This limit is too high to be reached, so the flag can be ignored.
    bool tooLarge = false;
    return readFile(file, std::string::npos - 1, tooLarge);
}

std::optional<std::string> readFile(const fs::path& file, std::size_t limit, bool& tooLarge) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::string text;
    char chunk[64 * 1024];
    // The last, partial chunk makes read fail although bytes arrived; gcount keeps them from being
    // lost.
    while (in.read(chunk, sizeof chunk) || in.gcount() > 0) {
        text.append(chunk, static_cast<std::size_t>(in.gcount()));
        // A file of exactly `limit` bytes is still accepted.
        if (text.size() > limit) {
            tooLarge = true;
            return std::nullopt;
        }
    }
    if (in.bad()) return std::nullopt;
    return text;
}

fs::path Resources::packagedDataPath() const { return roots_.empty() ? fs::path{} : roots_.front(); }

std::optional<fs::path> Resources::resolve(std::string_view path, const std::vector<std::string>& extensions) const {
    // Resource paths are relative and stay below the roots.
    fs::path relative = fs::path(std::string(path)).lexically_normal();
    // Normalising has moved any surplus ".." to the front ("a/../../b" becomes "../b"), so
    // checking the first part is enough.
    if (path.empty() || relative.is_absolute() || (!relative.empty() && *relative.begin() == "..")) return std::nullopt;
    // The root is the outer loop: an earlier root wins with any extension over a later root with
    // the first one.
    for (const auto& root : roots_)
        for (const auto& ext : extensions) {
            fs::path candidate = root / relative;
            // Appends to the name and does not replace an extension: "a.b" with ".ogg" is
            // "a.b.ogg".
            candidate += ext;
            std::error_code ec;
            if (fs::is_regular_file(candidate, ec)) return candidate;
        }
    return std::nullopt;
}

std::optional<std::string> Resources::loadText(std::string_view path) const {
    bool tooLarge = false;
    if (auto file = resolve(path, {"", ".txt"})) {
        if (auto text = readFile(*file, kMaxTextBytes, tooLarge)) return text;
        if (tooLarge) {
            log_.error("Text resource " + std::string(path) + " is larger than " +
                       std::to_string(kMaxTextBytes / (1024 * 1024)) + " MB; not read");
            return std::nullopt;
        }
    }
    log_.error("Text resource not found: " + std::string(path));
    return std::nullopt;
}

AudioClip Resources::loadClip(std::string_view path) const {
    if (auto file = resolve(path, {".wav", ".ogg", ""})) {
        const auto ext = file->extension();
        float length = ext == ".wav" ? wavLengthSeconds(*file) : ext == ".ogg" ? oggLengthSeconds(*file) : 0.0f;
        return AudioClip{std::string(path), *file, length};
    }
    log_.error("Sound clip not found: " + std::string(path));
    return AudioClip{std::string(path), {}, 0};
}

// Registering a path again replaces its prefab, and pointers from loadPrefab then see the new
// contents.
void Resources::registerPrefab(std::string path, Prefab prefab) { prefabs_[std::move(path)] = std::move(prefab); }

const Prefab* Resources::loadPrefab(std::string_view path) const {
    auto it = prefabs_.find(path);
    if (it != prefabs_.end()) return &it->second;
    log_.error("Template not found: " + std::string(path));
    return nullptr;
}

}  // namespace engine
