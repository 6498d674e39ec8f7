/*
 * Registers the scenes "Game1" and "Game2" with their builders, at indexes 20 and 21.
 */
#include "quiz/QuizScenes.h"

namespace tumbletop {

void registerQuizScenes(engine::Engine& engine) {
    engine.scenes().add("Game1", 20, quiz::buildTrueFalseScene);
    engine.scenes().add("Game2", 21, quiz::buildMultipleChoiceScene);
}

}  // namespace tumbletop
