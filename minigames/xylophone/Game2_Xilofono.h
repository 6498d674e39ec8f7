#pragma once
// One key of the xylophone. Each key is its own component and knows only
// about itself, so several fingers play several keys at once: a touch that
// begins or slides onto the key plays its note, dims it while held and
// sends a burst of its colour from the finger, alternately from the left
// and the right emitter across all keys.
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/render/Color.h"
#include "hub/TouchScript.h"
#include "minigames/xylophone/KeyTouch.h"

namespace engine {
class AudioSource;
class BoxCollider2D;
class Image;
class ParticleSystem;
}  // namespace engine

namespace tumbletop {

class Game2_Xilofono : public engine::ComponentOf<Game2_Xilofono> {
public:
    engine::Ref<engine::AudioSource> source;
    engine::Ref<engine::BoxCollider2D> teclaCollider;
    engine::AudioClip teclaSound;  // scene content
    bool teclaIsTouched = false;
    engine::Ref<engine::Image> teclaSprite;
    int fingerID = -1;
    engine::Ref<engine::ParticleSystem> partycleLeft;  // scene content
    engine::Ref<engine::ParticleSystem> partycleRight;
    engine::Color color = engine::colors::white;  // the burst's colour

    // Notes played by all keys since the process started.
    static int COUNT;
    static void resetClassState() { COUNT = 0; }

    static constexpr float kHeldAlpha = 0.2f;

    void OnTouchBegin(const TouchData& sendObject);
    void OnTouchMove(const TouchData& sendObject);
    void OnTouchEnd(const TouchData& sendObject);

    void playSound();
    void soltarTecla();

    static void describe(engine::TypeBuilder<Game2_Xilofono>& t);

protected:
    void awake() override;
    void start() override;
    void onEnable() override;
    void onDisable() override;

private:
    bool inside(glm::vec2 p) const;
    void apply(xylophone::KeyAction action, const TouchData& touch);
    engine::ParticleSystem* currentEmitter() const;
    void setAlpha(float alpha);
};

}  // namespace tumbletop
