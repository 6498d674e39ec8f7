/*
 * Looks for a font on disk, folder by folder, and answers with the first match. Nothing found is
 * remembered: each find() rebuilds the folder list and searches again, so a changed folder or a
 * newly installed font counts from the next call. Only the report of a missing font is held back
 * after the first time.
 */
#include "engine/art/FontLocator.h"

#include <cstdlib>
#include <string>
#include <system_error>

namespace engine::art {

FontLocator::FontLocator(LogSink log, std::vector<std::filesystem::path> systemDirs)
    : log_(std::move(log)), systemDirs_(std::move(systemDirs)) {}

void FontLocator::setFontDir(std::filesystem::path dir) {
    fontDir_ = std::move(dir);
    // A new folder earns a fresh report for each font still missing.
    reportedMissing_ = {};
}

std::string_view FontLocator::fileName(FontRole role) {
    return role == FontRole::Emoji ? "NotoColorEmoji.ttf" : "NotoSansCJK-Regular.ttc";
}

std::string_view FontLocator::cutFileName(FontRole role) {
    return role == FontRole::Emoji ? "NotoColorEmoji.subset.ttf" : "NotoSansCJKsc-Regular.subset.otf";
}

std::vector<std::filesystem::path> FontLocator::debianFontDirs() {
    return {"/usr/share/fonts/truetype/noto", "/usr/share/fonts/opentype/noto"};
}

std::vector<std::filesystem::path> FontLocator::searchDirs() const {
    std::vector<std::filesystem::path> dirs;
    // A set folder replaces the environment's one rather than joining it. A variable holding an
    // empty string counts as unset.
    if (!fontDir_.empty()) {
        dirs.push_back(fontDir_);
    } else if (const char* env = std::getenv("TUMBLETOP_FONT_DIR"); env && *env) {
        dirs.emplace_back(env);
    }
    dirs.insert(dirs.end(), systemDirs_.begin(), systemDirs_.end());
    return dirs;
}

std::filesystem::path FontLocator::find(FontRole role) {
    const auto dirs = searchDirs();
    for (const auto& dir : dirs) {
        // With an error code, a missing or unreadable folder is simply no match instead of an
        // exception.
        std::error_code ec;
        // A cut copy in an earlier folder wins over the full font in a later one.
        for (auto name : {fileName(role), cutFileName(role)})
            if (auto candidate = dir / name; std::filesystem::is_regular_file(candidate, ec)) return candidate;
    }
    auto& reported = reportedMissing_[role == FontRole::Emoji ? 0 : 1];
    if (!reported && log_) {
        std::string where;
        for (const auto& dir : dirs) where += (where.empty() ? "" : ", ") + dir.string();
        log_("fonts: " + std::string(fileName(role)) + " not found (looked in " +
             (where.empty() ? "no folder" : where) + "); drawing plain shapes");
    }
    reported = true;
    return {};
}

}  // namespace engine::art
