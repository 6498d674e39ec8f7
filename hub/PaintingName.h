#pragma once
// The names the painting game gives the pictures it saves:
// "picture_<yyyy-MM-dd_HH-mm-ss>.png", with "-2", "-3", ... before ".png"
// for a second picture in the same second. The gallery folder may hold
// anything else too (the user's own files, half-written ones, names made by
// hand), so a name is read strictly: what does not read back as the game's
// own is not ours. Free of the engine, so the reader is tested and fuzzed
// on its own.
#include <optional>
#include <string>
#include <string_view>

namespace tumbletop {

struct PaintingName {
    std::string stamp;  // "yyyy-MM-dd_HH-mm-ss": sorts as time does
    int copy = 1;       // 1 for the first picture of a second, then 2, 3, ...
};

// The stamp and copy of a name the game wrote, or none for any other name.
std::optional<PaintingName> readPaintingName(std::string_view fileName);

// The file name for a stamp and copy (the inverse of readPaintingName).
std::string paintingFileName(const PaintingName& name);

}  // namespace tumbletop
