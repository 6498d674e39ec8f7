#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/art/LogSink.h"

namespace engine::art {

enum class ArtKind {
    Emoji,       // a glyph sequence of the colour emoji font
    Text,        // a glyph of the text font (letters, numerals)
    Procedural,  // a plain shape the renderer draws itself
};

struct ArtColor {
    std::uint8_t r = 0, g = 0, b = 0;
    bool operator==(const ArtColor&) const = default;
};

struct ArtEntry {
    ArtKind kind = ArtKind::Procedural;
    std::string value;              // UTF-8 to draw (Emoji, Text) or the shape name (Procedural)
    std::optional<ArtColor> color;  // Procedural: fill colour; none = the renderer's default
    int count = 0;                  // Procedural "die": how many pips
};

// The shapes a Procedural entry may name, each a centred figure in its box:
// circle, ring (circle outline), square, rounded_rect, triangle (point up),
// diamond, cross (plus sign), star (five points), board (framed rectangle),
// table (a top on two legs), dome (half disc on a base line), die (rounded
// square with `count` pips, 1..9), eraser (a block with a blue sleeve),
// sharpener (a block with a pencil in its hole).
bool isKnownShape(std::string_view shape);

// Picture names ("animal/sheep") to what draws them, read from assets/art/catalogue.json:
//   "animal/sheep": "🐑"                        an emoji sequence
//   "letter/A": {"text": "A"}                   a text glyph
//   "shape/circle": {"procedural": "circle", "color": "#E53935"}
class ArtCatalogue {
public:
    explicit ArtCatalogue(LogSink log = {});

    // Replaces the entries. A file that is not a JSON object logs one line and
    // leaves the catalogue as it was; a single bad entry logs a line and is skipped.
    bool loadFile(const std::filesystem::path& file);
    bool loadJson(std::string_view json);

    // An unknown name logs one line (once per name) and draws the placeholder.
    const ArtEntry& lookup(std::string_view name) const;
    bool contains(std::string_view name) const;
    std::vector<std::string> names() const;
    std::size_t size() const { return entries_.size(); }

    static const ArtEntry& placeholder();

private:
    LogSink log_;
    std::map<std::string, ArtEntry, std::less<>> entries_;
    mutable std::set<std::string, std::less<>> reportedUnknown_;
};

}  // namespace engine::art
