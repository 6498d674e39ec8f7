#pragma once
// The shared end-of-game overlay. A game activates the object that holds it
// (its WinLayer, or its LoseLayer in the lose form); from then on the overlay
// plays its sound, shows the well-done headline with celebration particles,
// asks for an interstitial and after `_TIME` seconds offers continue (the
// same scene again) and exit (the main menu).
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/ui/Graphic.h"

namespace tumbletop {

struct OverlayTexts {
    const char* headline;
    const char* continueLabel;
    const char* exitLabel;
};
// The overlay's texts for a language index; anything outside 1..5 is Italian.
OverlayTexts overlayTextsFor(int idioma);

class WinScript : public engine::ComponentOf<WinScript> {
public:
    static constexpr float kParticlesDelay = 1.8f;

    // Set in the scene.
    engine::AudioClip soundWin;
    engine::AudioClip soundLose;
    engine::Ref<engine::SceneObject> textWin;
    engine::Ref<engine::SceneObject> menuExit;
    engine::Ref<engine::Text> txtContinue;
    engine::Ref<engine::Text> txtExit;
    bool WIN_TEXT = true;
    int _TIME = 5;

    engine::Ref<engine::AudioSource> audioSource;  // the overlay's own, taken when enabled

    void clickContinue();
    void returnToMainMenu();
    void resetScene();
    engine::Routine showMenu();
    engine::Routine showParticles(float time);

    static void describe(engine::TypeBuilder<WinScript>& t);

protected:
    void onEnable() override;

private:
    void setTexts();
};

}  // namespace tumbletop
