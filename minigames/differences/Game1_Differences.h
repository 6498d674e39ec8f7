#pragma once
// Find the differences: two versions of one picture side by side. A tap on a
// difference marks it on both; a tap elsewhere on the pictures costs life.
// Four finds win and move the stored picture on; an empty life bar loses.
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/render/Color.h"
#include "hub/TouchScript.h"
#include "minigames/differences/DifferenceLevels.h"

namespace engine {
class AudioSource;
class Collider2D;
class Image;
class Text;
}  // namespace engine

namespace tumbletop {

class Game1_Differences : public engine::ComponentOf<Game1_Differences> {
public:
    engine::Ref<engine::SceneObject> WinLayer;
    engine::Ref<engine::SceneObject> LoseLayer;
    engine::Ref<engine::Text> txtFind;
    bool STOP_GAME = true;
    engine::Ref<engine::Image> life;
    // The pictures of each level, left and right; level N uses index N - 1.
    std::vector<ComposedPicture> _imatgesLeft;
    std::vector<ComposedPicture> _imatgesRight;
    int ACERTOS = 0;
    int ACERTOS_TO_WIN = 0;
    int TOTAL_LEVELS = 0;
    int LEVEL = 0;
    float damage = 0.25f;
    engine::Ref<engine::SceneObject> board;
    engine::Ref<engine::SceneObject> marcador;  // the score row: one mark per difference
    engine::Ref<engine::Image> imatgeLeft;
    engine::Ref<engine::Image> imatgeRight;
    engine::Ref<engine::SceneObject> diffLeft;
    engine::Ref<engine::SceneObject> diffRight;
    engine::Ref<engine::Collider2D> zonaTouchCollider;
    engine::AudioClip soundTouch;
    engine::AudioClip soundOk;
    engine::AudioClip soundFallo;
    engine::AudioClip soundComplete;
    engine::Ref<engine::AudioSource> audioSrc;

    static constexpr const char* kLevelKey = "GAME1_DIFFERENCES";
    static constexpr float kPictureOffset = 220;  // each picture's distance from the board's centre

    void OnTouchBegin(const TouchData& sendObject);
    void OnTouchMove(const TouchData& sendObject) {}
    void OnTouchEnd(const TouchData& sendObject) {}

    void activeHelp();
    void loadLevel();
    void checkTouch(const TouchData& eventData);
    void marcarAcierto(int pos);
    void checkWinLose();
    void animationHelp(engine::Ref<engine::Image> target, engine::Color initColor, engine::Color endColor,
                       std::string side);
    engine::Routine openWinLayer(float time);
    engine::Routine openLoseLayer(float time);

    static void describe(engine::TypeBuilder<Game1_Differences>& t);

protected:
    void onEnable() override;
    void onDisable() override;
    void start() override;

private:
    engine::SceneObject* area(const engine::Ref<engine::SceneObject>& copy, int k) const;
    engine::Image* marker(const engine::Ref<engine::SceneObject>& copy, int k) const;
    void play(const engine::AudioClip& clip);
};

}  // namespace tumbletop
