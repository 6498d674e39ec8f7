#pragma once
// Falling balls: a ball of one colour drops from the dispenser, its colour
// is named aloud, and the child tilts the device (the arrow keys on the
// desktop) to roll it into the hole of that colour. A right hole fills the
// bar by a fifth, a wrong one takes a twentieth away; a full bar wins.
// Every ball reshuffles the holes' colours.
#include <array>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/render/Color.h"

namespace engine {
class AudioSource;
class Image;
}  // namespace engine

namespace tumbletop {

class Game10_Balls : public engine::ComponentOf<Game10_Balls> {
public:
    // Scene content.
    engine::Ref<engine::SceneObject> INIT;  // the start layer
    engine::Ref<engine::SceneObject> WinLayer;
    engine::Ref<engine::Image> progress;
    engine::Ref<engine::SceneObject> ball;
    engine::Ref<engine::SceneObject> exitBall;  // the dispenser
    engine::Ref<engine::SceneObject> forats;    // the holes, at most 10
    std::vector<engine::Color> listColors;      // in the order of the spoken colour words
    engine::AudioClip soundIn, soundBien, soundMal, soundComplete;

    // State.
    bool STOP_GAME = false;
    // Reference units per physics step at full tilt: 300 units a second,
    // about two and a half seconds across the screen's height.
    float speed = 6;
    int CURRENT_COLOR = 0;
    std::array<int, 10> array_random10{};
    glm::vec3 ballInitPos{0};
    std::vector<engine::AudioClip> arraySonidoColors;
    engine::Ref<engine::AudioSource> audioSrc;
    // The hole that took the last ball, until the next is served; a ball counts once.
    engine::Ref<engine::SceneObject> holeTaken;

    static constexpr float kBallRadius = 45;  // drawn; the board's edges hold it

    void llevarINIT();
    void showBall();
    void tocadoObjeto(engine::SceneObject& gobj);
    engine::Routine playSoundDelayed(engine::AudioClip clip, float delay);
    engine::Routine ScaleOverTime(float time, engine::Ref<engine::SceneObject> obj, glm::vec3 destinationScale,
                                  bool active);
    engine::Routine openWinLayer(float time);

    static void describe(engine::TypeBuilder<Game10_Balls>& t);

protected:
    void start() override;
    void fixedUpdate() override;

private:
    void serve();
    int holeCount() const;
    engine::Image* ballImage() const;
};

}  // namespace tumbletop
