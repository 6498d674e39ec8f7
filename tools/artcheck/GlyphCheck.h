#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/art/ArtCatalogue.h"

namespace tumbletop::artcheck {

// Checks that the fonts draw every picture of the catalogue and every character
// of `texts` (words the games show). Each problem is one line naming the entry;
// none means all is drawable.
//
// Emoji entries: every code point is in the emoji font, and a sequence (a flag,
// joined emoji) draws as one picture: not as pieces side by side, and not as the
// font's "unknown flag" sign. Text entries and texts: every character, and the
// capital the games may show it as, is in the text font.
std::vector<std::string> findMissingGlyphs(const engine::art::ArtCatalogue& catalogue,
                                           const std::vector<std::string>& texts,
                                           const std::filesystem::path& emojiFont,
                                           const std::filesystem::path& textFont);

}  // namespace tumbletop::artcheck
