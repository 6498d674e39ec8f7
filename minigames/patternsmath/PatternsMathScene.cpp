/*
 * Builds the counting scene: the game component comes first, then its dice and numeral lists, the
 * shared row, the exit button and the win overlay the game will show.
 */
#include "minigames/patternsmath/PatternsMathScene.h"

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "hub/SceneKit.h"
#include "minigames/patternsmath/Game13_PatternsMath.h"

namespace tumbletop {

void buildPatternsMathScene(engine::Engine& engine) {
    engine::SceneObject& canvas = createGameCanvas(engine, engine::rgba8(140, 220, 200));
    engine::SceneObject& gameObject = makeElement(canvas, "PatternsMath", glm::vec2(0));
    auto& game = gameObject.addComponent<Game13_PatternsMath>();
    gameObject.addComponent<engine::AudioSource>();
    // Value v shows v + 1 pips or the numeral v + 1, so dice and numerals count alike.
    for (int v = 1; v <= 9; ++v) {
        // Nine of each are needed: the largest table value 5 plus the largest offset 3 gives value
        // 8, the ninth entry.
        game.arrayTexturasDados.push_back(engine::picture("dice/" + std::to_string(v)));
        game.arrayTexturasNumeros.push_back(engine::picture("numeral/" + std::to_string(v)));
    }
    addPatternRow(canvas, game);
    addExitButton(canvas);
    game.WinLayer = createResultOverlay(engine, canvas, true, "WinLayer");
}

}  // namespace tumbletop
