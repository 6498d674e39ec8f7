/*
 * Builds the picture pattern scene around one game component. The component is created first,
 * because the later steps need it: its four picture lists are filled, the shared row is attached
 * to it, and the win overlay is stored in it. The order of names within a list matters, since a
 * row's value picks a picture by its place.
 */
#include "minigames/patterns/PatternsScene.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "hub/SceneKit.h"
#include "minigames/patterns/Game7_Patterns.h"

namespace tumbletop {

namespace {
std::vector<engine::Sprite> pictures(std::initializer_list<const char*> names) {
    std::vector<engine::Sprite> out;
    for (const char* n : names) out.push_back(engine::picture(n));
    return out;
}
}  // namespace

void buildPatternsScene(engine::Engine& engine) {
    engine::SceneObject& canvas = createGameCanvas(engine, engine::rgba8(190, 160, 240));
    engine::SceneObject& gameObject = makeElement(canvas, "Patterns", glm::vec2(0));
    auto& game = gameObject.addComponent<Game7_Patterns>();
    gameObject.addComponent<engine::AudioSource>();
    // Values 0-3 point up, right, down, left, always.
    game.arrayTexturasFlechas = pictures({"arrow/up", "arrow/right", "arrow/down", "arrow/left"});
    game.arrayTexturasObjetos =
        pictures({"object/ball", "object/balloon", "object/key", "object/gift", "object/kite", "object/teddy"});
    game.arrayTexturasAnimales =
        pictures({"animal/cat", "animal/dog", "animal/duck", "animal/frog", "animal/pig", "animal/lion"});
    // Seven stickers, though the rows use values 0 to 5: after loadGame's shuffle no row needs the
    // seventh.
    game.arrayTexturasPegatinas = pictures(
        {"ui/star", "heart/red", "nature/sun", "nature/rainbow", "face/happy", "nature/flower", "nature/snowflake"});
    addPatternRow(canvas, game);
    addExitButton(canvas);
    game.WinLayer = createResultOverlay(engine, canvas, true, "WinLayer");
}

}  // namespace tumbletop
