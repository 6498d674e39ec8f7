#pragma once
// Builders for the duel scenes: rectangles placed from their parent's centre,
// rounded cards, labels, picture buttons, and the panels both duels share
// (starter, pause and game over) bound to the duel's named operations.
#include <glm/glm.hpp>
#include <string>

#include "engine/core/Engine.h"
#include "engine/render/Color.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"

namespace tumbletop::quiz {

namespace palette {
inline constexpr engine::Color ink = engine::rgba8(70, 52, 40);
inline constexpr engine::Color card = engine::rgba8(255, 252, 242);
inline constexpr engine::Color dim = engine::rgba8(20, 24, 40, 170);
inline constexpr engine::Color go = engine::rgba8(110, 196, 110);
inline constexpr engine::Color calm = engine::rgba8(120, 170, 235);
inline constexpr engine::Color warm = engine::rgba8(245, 170, 90);
}  // namespace palette

// Holds a scene's 1280×720 layout and shrinks it, whole, on screens narrower
// (or lower) than that, such as 4:3 tablets, so nothing leaves the screen.
class SafeFrame : public engine::ComponentOf<SafeFrame> {
public:
    glm::vec2 designSize{1280, 720};

protected:
    void awake() override { fit(); }
    void update() override { fit(); }

private:
    void fit();
};

engine::SceneObject& element(engine::SceneObject& parent, std::string name, glm::vec2 size,
                             glm::vec2 offset = glm::vec2(0));
engine::SceneObject& filling(engine::SceneObject& parent, std::string name);
engine::Image& card(engine::SceneObject& object, engine::Color color, float cornerRadius = 28);
engine::Image& picture(engine::SceneObject& parent, std::string name, const std::string& art, glm::vec2 size,
                       glm::vec2 offset);
engine::Text& label(engine::SceneObject& parent, std::string name, std::string text, float fontSize, glm::vec2 size,
                    glm::vec2 offset = glm::vec2(0), engine::Color color = palette::ink);
// A rounded button with a picture above a short caption.
engine::Button& pictureButton(engine::SceneObject& parent, std::string name, const std::string& art,
                              std::string caption, engine::Color color, glm::vec2 size, glm::vec2 offset);

// The scene's layout frame on the canvas (see SafeFrame).
engine::SceneObject& board(engine::SceneObject& canvas);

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
