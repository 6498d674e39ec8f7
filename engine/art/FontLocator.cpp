#include "engine/art/FontLocator.h"

#include <cstdlib>
#include <string>
#include <system_error>

namespace tumbletop::art {
namespace {

bool isFile(const std::filesystem::path& p) {
  std::error_code ec;
  return !p.empty() && std::filesystem::is_regular_file(p, ec);
}

}  // namespace

FontLocator::FontLocator(LogSink log) : log_(std::move(log)) {}

void FontLocator::setFontDir(std::filesystem::path dir) {
  fontDir_ = std::move(dir);
  reportedMissing_ = {};
}

std::string_view FontLocator::fileName(FontRole role) {
  return role == FontRole::Emoji ? "NotoColorEmoji.ttf" : "NotoSansCJK-Regular.ttc";
}

std::filesystem::path FontLocator::debianPath(FontRole role) {
  return role == FontRole::Emoji ? "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf"
                                 : "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";
}

std::filesystem::path FontLocator::overrideDir() const {
  if (!fontDir_.empty()) return fontDir_;
  const char* env = std::getenv("TUMBLETOP_FONT_DIR");
  return env ? std::filesystem::path(env) : std::filesystem::path();
}

std::filesystem::path FontLocator::find(FontRole role) {
  const std::filesystem::path dir = overrideDir();
  const std::filesystem::path candidates[] = {
      dir.empty() ? std::filesystem::path() : dir / fileName(role), debianPath(role)};
  for (const auto& candidate : candidates) {
    if (isFile(candidate)) return candidate;
  }
  auto& reported = reportedMissing_[role == FontRole::Emoji ? 0 : 1];
  if (!reported && log_) {
    std::string where = dir.empty() ? "" : (dir / fileName(role)).string() + ", ";
    log_("fonts: " + std::string(fileName(role)) + " not found (looked at " + where +
         debianPath(role).string() + "); drawing plain shapes");
  }
  reported = true;
  return {};
}

}  // namespace tumbletop::art
