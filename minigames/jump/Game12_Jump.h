#pragma once
// The platform jumper: the pet stands on platforms that slide from right to
// left; a tap jumps, a second tap in the air jumps again, and landing gives
// both back. Each platform carries a coin. The water costs a third of the
// life bar and bounces the pet up; the third fall ends the game with the
// coins and the best count ever.
#include <array>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Prefab.h"
#include "hub/TouchScript.h"
#include "minigames/jump/JumpRules.h"

namespace engine {
class AudioSource;
class Image;
class Rigidbody2D;
class Text;
}  // namespace engine

namespace tumbletop {

class Game12_Jump : public engine::ComponentOf<Game12_Jump> {
public:
    static constexpr const char* kBestScoreKey = "GAME12_BEST_SCORE";

    // Scene content.
    engine::Ref<engine::Image> life;  // filled: the life left
    engine::Ref<engine::SceneObject> WinLayer;
    engine::Ref<engine::SceneObject> FinishLayer;  // children "New", "NumScore", "NumBest"
    engine::Ref<engine::SceneObject> mascota;      // the pet, with a child "cos" playing "jump" and "hurt"
    engine::Prefab platform;                       // children "suelo" and "coin"
    engine::Ref<engine::SceneObject> addPlatformsZone;
    engine::Ref<engine::Text> txtCoin;
    engine::AudioClip soundWater, soundJump, soundHurt, soundCoin, soundLose;
    engine::Ref<engine::SceneObject> p1, p2, p3;

    // State.
    bool _STOP_GAME = false;
    jump::JumpCounter jumps;  // _CAN_JUMP and _JUMPS
    int COUNT = 0;
    int JUMP1_FORCE = 16;
    int JUMP2_FORCE = 16;
    int TOTAL_COINS = 0;
    engine::Ref<engine::AudioSource> audioSrc;

    // Tuning: the water's push and where the pet stands (world units).
    float waterPush = 15;
    float homeX = -6;

    void OnTouchBegin(const TouchData& sendObject);
    void OnTouchMove(const TouchData&) {}
    void OnTouchEnd(const TouchData&) {}

    void contactObject(const std::string& name, engine::SceneObject& gobj);
    void addPlatform();
    void openWinLayer();
    void enableJump();
    void disableJump();
    void quitarVida();
    void lose();

    static void describe(engine::TypeBuilder<Game12_Jump>& t);

protected:
    void onEnable() override;
    void onDisable() override;
    void start() override;
    void fixedUpdate() override;

private:
    // Slides `object` in world space to (-20, its y, its z) in `seconds`, then destroys it.
    void slideAway(engine::SceneObject& object, const std::string& key, float seconds);
    void playState(const char* state);
    void play(const engine::AudioClip& clip);
    engine::Rigidbody2D* petBody() const;
};

}  // namespace tumbletop
