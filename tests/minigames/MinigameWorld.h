#pragma once
// Test worlds for the mini-game scenes: each stands for a fresh process (the
// hub's class-level settings and touch events back to their start) with the
// difficulty and language a test asks for.
#include "hub/ClassState.h"
#include "hub/GameHelper.h"
#include "minigames/MinigameScenes.h"
#include "tests/support/TestWorld.h"

namespace tumbletop::testing {

struct MinigameSettings {
    glm::ivec2 screen{1280, 720};
    std::uint64_t seed = 7;
    int difficulty = 1;
    int language = 1;
    std::filesystem::path dataDir;  // a second visit keeps the stored preferences
};

class MinigameWorld : public TestWorld {
public:
    explicit MinigameWorld(MinigameSettings s = {}) : TestWorld(options(s)) {
        GameHelper::DIFICULTAD = s.difficulty;
        GameHelper::IDIOMA = s.language;
    }

private:
    static TestWorldOptions options(const MinigameSettings& s) {
        static const bool registered =
            (registerProcessReset(resetHubClassState), registerProcessReset(resetMinigameClassState), true);
        (void)registered;
        return {.screen = s.screen, .seed = s.seed, .registerScenes = registerMinigameScenes, .dataDir = s.dataDir};
    }
};

}  // namespace tumbletop::testing
