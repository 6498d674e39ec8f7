#pragma once

#include <array>
#include <filesystem>
#include <string_view>
#include <vector>

#include "engine/art/LogSink.h"

namespace engine::art {

enum class FontRole {
    Emoji,  // pictures: Noto Color Emoji
    Text,   // letters in Chinese and the five European languages: Noto Sans CJK
};

// Finds the two fonts, in each folder by their full name, then by the name of
// the package's cut copy. Search order: the folder given to setFontDir, else the
// folder in the environment variable TUMBLETOP_FONT_DIR, then the system
// folders (by default Debian's, from fonts-noto-color-emoji and fonts-noto-cjk).
// A platform that packages its own fonts sets the folder; a desktop needs nothing.
class FontLocator {
public:
    explicit FontLocator(LogSink log = {}, std::vector<std::filesystem::path> systemDirs = debianFontDirs());

    void setFontDir(std::filesystem::path dir);

    // The font file, or an empty path when it is nowhere (logged once per role);
    // callers then draw plain shapes instead of glyphs.
    std::filesystem::path find(FontRole role);
    std::filesystem::path emojiFont() { return find(FontRole::Emoji); }
    std::filesystem::path textFont() { return find(FontRole::Text); }

    static std::string_view fileName(FontRole role);
    // The package's font, cut down to the glyphs the game draws (scripts/package.sh).
    static std::string_view cutFileName(FontRole role);
    static std::vector<std::filesystem::path> debianFontDirs();

private:
    std::vector<std::filesystem::path> searchDirs() const;

    LogSink log_;
    std::vector<std::filesystem::path> systemDirs_;
    std::filesystem::path fontDir_;
    std::array<bool, 2> reportedMissing_{};
};

}  // namespace engine::art
