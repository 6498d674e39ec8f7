#pragma once
// The art catalogue and the font files, as the painter needs them: the
// painter sees what to draw for a picture name, not how the catalogue is kept.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/render/Color.h"

namespace engine {
class Engine;
}

namespace engine::sdl {

struct ArtLook {
    enum class Kind { Emoji, Letter, Shape };
    Kind kind = Kind::Shape;
    std::string value;             // what to draw: the emoji, the letter, or the shape's name
    std::optional<Color> color;    // shapes: their own colour
    int count = 0;                 // dice: pips
};

class ArtBook {
public:
    // Reads "art/catalogue.json" from the engine's resources; problems go to its log.
    explicit ArtBook(Engine& engine);
    ~ArtBook();
    ArtBook(const ArtBook&) = delete;
    ArtBook& operator=(const ArtBook&) = delete;

    // An unknown name logs once and gives the placeholder.
    ArtLook lookup(std::string_view name) const;
    static ArtLook placeholder();

private:
    struct Catalogue;
    std::unique_ptr<Catalogue> catalogue_;
};

// The font files, through the engine's art::FontLocator service when the
// platform provides one, else the default search; empty when missing (logged).
std::filesystem::path emojiFontOf(Engine& engine);
std::filesystem::path textFontOf(Engine& engine);
// Makes the engine look for its fonts in this folder only (a platform that packages them).
void provideFontFolder(Engine& engine, std::filesystem::path folder);

}  // namespace engine::sdl
