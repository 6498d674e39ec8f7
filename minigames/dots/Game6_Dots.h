#pragma once
// Connect the dots: the child joins numbered dots over a muted picture in
// order, by touching them one after another or sliding across them; each dot
// says its number and a line follows the finger from the last dot. The last
// dot closes the line, the finished picture fades in and out and the next
// picture follows; three pictures fill the bar and win. Easy makes the next
// dot blink by itself, medium offers a help button, hard no help.
#include <glm/glm.hpp>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/render/Color.h"
#include "engine/render/Sprite.h"
#include "hub/TouchScript.h"

namespace engine {
class AudioSource;
class BoxCollider2D;
class Image;
class LineRenderer;
}  // namespace engine

namespace tumbletop {

class Game6_Dots : public engine::ComponentOf<Game6_Dots> {
public:
    static constexpr const char* kLevelKey = "GAME6_DOTS";
    static constexpr int kNumberClips = 25;

    // Scene content.
    engine::Ref<engine::SceneObject> WinLayer;
    engine::Ref<engine::Image> progress;
    std::vector<engine::Sprite> _imatges;
    std::vector<engine::Sprite> _imatgesSordos;
    engine::Ref<engine::SceneObject> btnHelp;
    engine::Ref<engine::SceneObject> board;
    engine::Ref<engine::Image> imatge;
    engine::Ref<engine::Image> imatgeSordo;
    engine::Ref<engine::BoxCollider2D> btnHelpCollider;
    engine::Ref<engine::LineRenderer> lineRenderer;
    engine::AudioClip soundComplete;

    // State.
    bool STOP_GAME = true;
    int NEXT_POINT = 0;
    int POINTS_TO_WIN = 0;
    int TOTAL_LEVELS = 0;
    int LEVEL = 1;
    engine::Ref<engine::SceneObject> zona_crear_puntos;
    glm::vec3 posWorld{0};
    std::vector<engine::AudioClip> arraySonidoNumeros;
    engine::Ref<engine::AudioSource> audioSrc;

    static constexpr engine::Color kWaiting = engine::rgba8(244, 43, 43, 255);
    static constexpr engine::Color kBlink = engine::rgba8(180, 33, 33, 255);
    static constexpr engine::Color kReached{1, 1, 1, 0};

    void OnTouchBegin(const TouchData& sendObject);
    void OnTouchMove(const TouchData& sendObject);
    void OnTouchEnd(const TouchData& sendObject);

    void activeHelp();
    void loadLevel();
    void checkTouch(glm::vec2 p);
    void checkWin();
    void animationHelp(engine::Color initColor, engine::Color endColor);
    engine::Routine restart(float time);
    engine::Routine openWinLayer(float time);

    static void describe(engine::TypeBuilder<Game6_Dots>& t);

protected:
    void onEnable() override;
    void onDisable() override;
    void start() override;

private:
    engine::SceneObject* dot(int index) const;
    glm::vec3 toLine(glm::vec3 screen) const;
    void followFinger(glm::vec2 p);
    static constexpr int kNoFinger = -1;  // finger ids start at 0
    glm::vec2 lastTouch_{0};
    int lastFinger_ = kNoFinger;
};

}  // namespace tumbletop
