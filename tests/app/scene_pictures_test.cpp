// Every picture a scene shows names an entry of the art catalogue, so none
// falls back to the grey placeholder (the catalogue's own test checks that
// every entry has a glyph in the fonts).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>

#include "app/GameRegistry.h"
#include "engine/art/ArtCatalogue.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderers.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "tests/support/TestWorld.h"

namespace {

// Gathers the picture names of an object and everything below it. The set counts a picture once
// per scene, however many objects show it.
void collectPictures(engine::SceneObject& o, std::set<std::string>& out) {
    auto add = [&](const engine::Sprite& s) {
        // Unset sprites are passed over, so a button without special states adds no empty name.
        if (s.valid()) out.insert(s.name);
    };
    if (auto* i = o.getComponent<engine::Image>()) add(i->sprite);
    if (auto* r = o.getComponent<engine::RawImage>()) add(r->texture);
    if (auto* s = o.getComponent<engine::SpriteRenderer>()) add(s->sprite);
    if (auto* p = o.getComponent<engine::ParticleSystem>()) add(p->sprite);
    // The state pictures appear only when a button is touched or disabled, so they are read from
    // the component instead of waiting to be shown.
    if (auto* b = o.getComponent<engine::Button>()) {
        add(b->spriteState.highlighted);
        add(b->spriteState.pressed);
        add(b->spriteState.selected);
        add(b->spriteState.disabled);
    }
    for (std::size_t i = 0; i < o.childCount(); ++i) collectPictures(*o.child(i), out);
}

TEST(ScenePictures, EveryPictureOfEverySceneIsInTheArtCatalogue) {
    const char* assets = std::getenv("TUMBLETOP_ASSETS");
    const std::filesystem::path assetFolder = assets ? assets : TUMBLETOP_DEFAULT_ASSETS;
    engine::art::ArtCatalogue catalogue;
    // Without the catalogue every name would fail, so the test stops here.
    ASSERT_TRUE(catalogue.loadFile(assetFolder / "art" / "catalogue.json"));

    std::vector<std::string> scenes;
    {
        tumbletop::testing::TestWorld w({.registerScenes = tumbletop::registerAllScenes});
        scenes = w->scenes().names();
    }
    std::size_t seen = 0;
    for (const std::string& scene : scenes) {
        tumbletop::testing::TestWorld w({.registerScenes = tumbletop::registerAllScenes});
        w.load(scene);
        // Half a second of running lets scripts that set pictures after loading do so.
        w.advance(0.5);
        std::set<std::string> pictures;
        for (engine::SceneObject* root : w->roots()) collectPictures(*root, pictures);
        seen += pictures.size();
        for (const std::string& name : pictures)
            EXPECT_TRUE(catalogue.contains(name)) << scene << " shows \"" << name << "\", which the catalogue lacks";
    }
    // Guards against a walk that finds nothing and so passes. `seen` adds up the scenes' sets, so
    // the average must be above one picture per scene.
    EXPECT_GT(seen, scenes.size()) << "the walk found hardly any pictures: is it reading the scenes at all?";
}

}  // namespace
