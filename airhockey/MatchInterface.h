#pragma once
// The match's screens on the table's interface layer, in pictures a child
// who cannot read understands: the start screen (a child against a robot,
// two children, the goals to play for), the in-game buttons (camera, pause,
// attract mode), the pause shade, and the result card with its pop.
#include <string>

#include "engine/core/Component.h"

namespace engine {
class SceneObject;
}

namespace tumbletop {

class MainScript;

// The result captions in the language chosen in the menu: you win, try
// again, player 1 wins, player 2 wins.
struct MatchCaptions {
    std::string youWin;
    std::string youLose;
    std::string player1Wins;
    std::string player2Wins;
};
MatchCaptions matchCaptionsFor(int language);

// Builds "UI_StartScreen", "UI_InGame", "UI_GameOver" and the pause shade
// under `ui`, binds their buttons to `match` and fills its interface fields.
void buildMatchInterface(engine::SceneObject& ui, MainScript& match);

// Shows the pause shade while the match is paused, and the pause button of a
// two-player match (whose players have no in-game bar).
class MatchHud : public engine::ComponentOf<MatchHud> {
public:
    engine::Ref<MainScript> match;
    engine::Ref<engine::SceneObject> pauseShade;
    engine::Ref<engine::SceneObject> pauseButton2P;

    static void describe(engine::TypeBuilder<MatchHud>& t);

protected:
    void lateUpdate() override;
    bool animating() const override { return false; }  // follows the match
};

}  // namespace tumbletop
