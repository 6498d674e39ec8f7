/*
 * Works out the folder for saved pictures by trying sources in order until one gives a non-empty
 * path. Variables come through the function passed in, so a caller can supply its own environment.
 */
#include "app/PicturesFolder.h"

#include <fstream>
#include <string>

namespace tumbletop {

namespace fs = std::filesystem;

namespace {

// Treats an unset variable like an empty one, so the caller tests for empty alone.
std::string variable(const std::function<const char*(const char*)>& environment, const char* name) {
    const char* value = environment(name);
    return value ? value : "";
}

// The XDG_PICTURES_DIR line of user-dirs.dirs: XDG_PICTURES_DIR="$HOME/Pictures".
std::string fromUserDirs(const fs::path& file, const std::string& home) {
    std::ifstream in(file);
    std::string line;
    const std::string key = "XDG_PICTURES_DIR=";
    while (std::getline(in, line)) {
        // The key must start the line, so commented-out entries are skipped. The first match
        // decides, even if its value is then refused.
        if (line.rfind(key, 0) != 0) continue;
        std::string value = line.substr(key.size());
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
        // With home "/home/u", "$HOME/Pictures" becomes "/home/u/Pictures"; 5 is the length of
        // "$HOME".
        if (value.rfind("$HOME", 0) == 0) value = home + value.substr(5);
        // Only absolute folders: anything else is not a folder we can trust.
        return !value.empty() && value.front() == '/' ? value : "";
    }
    return "";
}

}  // namespace

fs::path desktopGalleryFolder(const std::function<const char*(const char*)>& environment) {
    const std::string home = variable(environment, "HOME");
    std::string pictures = variable(environment, "XDG_PICTURES_DIR");
    if (pictures.empty() && !home.empty()) {
        std::string config = variable(environment, "XDG_CONFIG_HOME");
        if (config.empty()) config = home + "/.config";
        pictures = fromUserDirs(fs::path(config) / "user-dirs.dirs", home);
    }
    if (pictures.empty() && !home.empty()) pictures = home + "/Pictures";
    if (pictures.empty()) return {};
    return fs::path(pictures) / "Tumbletop";
}

}  // namespace tumbletop
