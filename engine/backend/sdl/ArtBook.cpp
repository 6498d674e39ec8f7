/*
 * Turns catalogue entries into the painter's own ArtLook, so the catalogue's types stay out of the
 * header, and finds the font files. A font request goes to the engine's locator service if there
 * is one, so provideFontFolder affects only the font lookups made after it.
 */
#include "engine/backend/sdl/ArtBook.h"

#include "engine/art/ArtCatalogue.h"
#include "engine/art/FontLocator.h"
#include "engine/core/Engine.h"

namespace engine::sdl {

// Defined here because the header only declares it; the destructor is defined below for the same
// reason, as unique_ptr needs the whole type to delete it.
struct ArtBook::Catalogue {
    art::ArtCatalogue entries;
};

namespace {
ArtLook lookOf(const art::ArtEntry& e) {
    ArtLook look;
    // A kind that is neither Emoji nor Text is drawn as a shape.
    look.kind = e.kind == art::ArtKind::Emoji  ? ArtLook::Kind::Emoji
                : e.kind == art::ArtKind::Text ? ArtLook::Kind::Letter
                                               : ArtLook::Kind::Shape;
    look.value = e.value;
    if (e.color) look.color = rgba8(e.color->r, e.color->g, e.color->b);
    look.count = e.count;
    return look;
}

// A provided locator has the last word: if it finds nothing, the default search isn't tried.
// Without one, each call builds a new locator and searches again.
std::filesystem::path locate(Engine& engine, art::FontRole role) {
    if (auto* provided = engine.service<art::FontLocator>()) return provided->find(role);
    art::FontLocator locator([&engine](std::string_view line) { engine.log().warning(line); });
    return locator.find(role);
}
}  // namespace

// The log callback holds the engine by reference, so the engine must outlive the book. A missing
// catalogue file is only a warning, and lookups still work.
ArtBook::ArtBook(Engine& engine)
    : catalogue_(std::make_unique<Catalogue>(
          Catalogue{art::ArtCatalogue([&engine](std::string_view line) { engine.log().warning(line); })})) {
    if (auto file = engine.resources().resolve("art/catalogue.json"))
        catalogue_->entries.loadFile(*file);
    else
        engine.log().warning("art catalogue: art/catalogue.json not found; pictures draw as placeholders");
}

ArtBook::~ArtBook() = default;

ArtLook ArtBook::lookup(std::string_view name) const { return lookOf(catalogue_->entries.lookup(name)); }
ArtLook ArtBook::placeholder() { return lookOf(art::ArtCatalogue::placeholder()); }

std::filesystem::path emojiFontOf(Engine& engine) { return locate(engine, art::FontRole::Emoji); }
std::filesystem::path textFontOf(Engine& engine) { return locate(engine, art::FontRole::Text); }

void provideFontFolder(Engine& engine, std::filesystem::path folder) {
    auto locator = std::make_shared<art::FontLocator>([&engine](std::string_view line) { engine.log().warning(line); },
                                                      std::vector<std::filesystem::path>{});
    locator->setFontDir(std::move(folder));
    engine.provide<art::FontLocator>(std::move(locator));
}

}  // namespace engine::sdl
