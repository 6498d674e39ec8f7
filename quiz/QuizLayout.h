#pragma once
// What both duel scenes share, on top of the hub's scene kit: the layout
// frame that keeps the 1280×720 board on any screen, captioned buttons, the
// starter, pause and game-over panels bound to the duel's named operations,
// and the sound player.
#include <glm/glm.hpp>
#include <string>

#include "engine/core/Engine.h"
#include "engine/render/Color.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"

namespace tumbletop {

// Holds a scene's 1280×720 layout and shrinks it, whole, on screens narrower
// (or lower) than that, such as 4:3 tablets, so nothing leaves the screen.
class SafeFrame : public engine::ComponentOf<SafeFrame> {
public:
    glm::vec2 designSize{1280, 720};

protected:
    void awake() override { fit(); }
    void update() override { fit(); }
    bool animating() const override { return false; }  // follows the screen

private:
    void fit();
};

}  // namespace tumbletop

namespace tumbletop::quiz {

// The scene's layout frame "Board" on the canvas (see SafeFrame).
engine::SceneObject& board(engine::SceneObject& canvas);

// A rounded button with a picture above a short caption.
engine::Button& captionedButton(engine::SceneObject& parent, std::string name, const std::string& picture,
                                std::string caption, engine::Color color, glm::vec2 size, glm::vec2 offset);

// The panels every duel scene has, created last so they cover the game.
struct DuelPanels {
    engine::SceneObject* starterPanel = nullptr;
    engine::SceneObject* gameOverPanel = nullptr;
    engine::Text* resultText = nullptr;
    engine::Text* contentText = nullptr;
};
// `duel` has the operations initGame, pause, resume, RestartGame and Menu.
DuelPanels addDuelPanels(engine::SceneObject& canvas, engine::Component& duel, const std::string& title,
                         const std::string& rules);
// The pause button of the top bar; it also opens the pause panel that addDuelPanels puts on the canvas.
void addPauseButton(engine::SceneObject& board, engine::Component& duel);

// The duel's sound player with the right- and wrong-answer sounds.
void addAudioManager(engine::Engine& engine);

}  // namespace tumbletop::quiz
