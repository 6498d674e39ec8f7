#pragma once
// The maze game: a fresh perfect maze on every visit, rows by difficulty and
// columns by the screen's shape. The child drags the ball (a physics body on
// a spring to the finger) to the key, which makes the house appear at the
// exit; reaching it wins.
#include <array>
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Prefab.h"
#include "hub/TouchScript.h"
#include "minigames/maze/Maze.h"

namespace engine {
class AudioSource;
class BoxCollider2D;
class CircleCollider2D;
class TargetJoint2D;
}  // namespace engine

namespace tumbletop {

class Game9_Maze : public engine::ComponentOf<Game9_Maze> {
public:
    // Scene content.
    engine::Ref<engine::SceneObject> WinLayer;
    engine::Prefab field2d;  // one board cell with sides "N", "S", "E", "W"
    engine::Ref<engine::SceneObject> board;
    engine::Ref<engine::SceneObject> IN;
    engine::Ref<engine::SceneObject> OUT;  // with a child "house"
    engine::Ref<engine::SceneObject> KEY;
    engine::Ref<engine::SceneObject> ball;
    engine::Ref<engine::CircleCollider2D> keyTrigger;  // on this object
    engine::Ref<engine::BoxCollider2D> exitTrigger;    // on this object, off until the key is taken
    engine::AudioClip soundAcierto;
    engine::AudioClip soundComplete;
    // Buttons the board must never lie under, so a touch on the board is never a press.
    std::vector<engine::Ref<engine::SceneObject>> keepClearOf;

    // State.
    bool _STOP_GAME = true;
    bool _WIN_GAME = false;
    int width = 7;
    int height = 7;
    float sizeCell = 0;
    bool DOOR_OPEN = false;
    int fingerID = -1;
    std::unique_ptr<Maze> mazeInstance;  // only during set-up
    engine::Ref<engine::TargetJoint2D> ballTarget;
    engine::Ref<engine::AudioSource> audioSrc;

    // The board is always this high, in interface units.
    static constexpr float kBoardHeight = 570;
    // Room left between the board and a button, in interface units.
    static constexpr float kButtonGap = 8;

    void OnTouchBegin(const TouchData& sendObject);
    void OnTouchMove(const TouchData& sendObject);
    void OnTouchEnd(const TouchData& sendObject);

    // One board cell: arrayPareds holds 1 for a wall, in the order N, S, E, W.
    void CreateMazeField(const std::array<int, 4>& arrayPareds, int i, int j);
    void CreateInOut();
    engine::Routine openWinLayer(float time);

    // Centres of a column and a row in the board's units, row 0 at the top.
    float columnCentre(int column) const;
    float rowCentre(int row) const;

    static void describe(engine::TypeBuilder<Game9_Maze>& t);

protected:
    void onEnable() override;
    void onDisable() override;
    void start() override;
    void onTriggerEnter2D(const engine::Contact2D& contact) override;

private:
    void sizeBoard();
    void placeBoardClearOfButtons();
    void buildBoard();
    void layoutSides(engine::SceneObject& cell) const;
};

}  // namespace tumbletop
