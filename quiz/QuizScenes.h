#pragma once
// The quiz duels' scenes: "Game1" (true/false) and "Game2" (multiple choice),
// both reached from the quiz chooser "Init".
#include "engine/core/Engine.h"

namespace tumbletop {

void registerQuizScenes(engine::Engine& engine);

namespace quiz {
void buildTrueFalseScene(engine::Engine& engine);
void buildMultipleChoiceScene(engine::Engine& engine);
}  // namespace quiz

}  // namespace tumbletop
