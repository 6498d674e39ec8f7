#pragma once
// Where the desktop game puts the pictures a child saves: "Tumbletop" in the
// user's pictures folder, so a photo viewer finds them.
#include <filesystem>
#include <functional>

namespace tumbletop {

// $XDG_PICTURES_DIR, else the pictures folder named in the user's
// user-dirs.dirs ($XDG_CONFIG_HOME or ~/.config), else ~/Pictures; then
// "Tumbletop" inside it. Empty when there is no home folder either.
// `environment` reads a variable (null when unset).
std::filesystem::path desktopGalleryFolder(const std::function<const char*(const char*)>& environment);

}  // namespace tumbletop
