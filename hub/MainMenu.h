#pragma once
// The hub: restores the stored language and difficulty, lets the child pick
// them, opens the quiz chooser and the fifteen games by scene name, and
// leads parents to their area through a button held for parentalTimeToOpen
// in one press (a tap plays the click and shows a hand holding it). It also
// starts the ad network client once per process and counts menu starts for
// the rate prompt.
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/ui/Graphic.h"
#include "hub/HoldToOpen.h"

namespace tumbletop {

class MainMenu : public engine::ComponentOf<MainMenu> {
public:
    static constexpr const char* kSceneName = "MainMenu";
    static constexpr const char* kLanguageKey = "LANGUAGE";
    static constexpr const char* kDifficultyKey = "DIFICULTAD";
    static constexpr const char* kRateCountKey = "RATE_COUNT";
    static constexpr int kLanguageCount = 6;
    static constexpr int kRateEvery = 15;
    static constexpr float kParentalHintSeconds = 2.5f;

    // The scene `loadGame(n)` opens: 0 the quiz chooser, 1..15 the games;
    // null for any other number.
    static const char* sceneForGame(int numberGame);

    // Set in the scene.
    engine::Ref<engine::SceneObject> listaIdiomas;  // child k-1 is the flag of language k
    int opacityIdioma = 80;                         // alpha (of 255) of the flags not chosen
    engine::AudioClip soundTouch;
    engine::Ref<engine::SceneObject> rateDialog;
    engine::Ref<engine::Text> txtRateDialog;
    engine::Ref<engine::Text> txtRateYes;
    engine::Ref<engine::Text> txtRateNo;
    engine::Ref<engine::Image> parentalImage;
    float parentalTimeToOpen = 2.5f;
    engine::Ref<engine::SceneObject> parentalHint;  // the hand shown after a press too short
    engine::Ref<engine::SceneObject> diffultyScreen;
    engine::Ref<engine::SceneObject> btnFacil;
    engine::Ref<engine::SceneObject> btnMedio;
    engine::Ref<engine::SceneObject> btnDificil;
    engine::Ref<engine::SceneObject> btnDificultad;
    engine::Ref<engine::SceneObject> btnExitGame;
    // The spoken name of each language, index k-1 for language k.
    std::vector<engine::AudioClip> arraySoundIdiomes = std::vector<engine::AudioClip>(kLanguageCount);

    static bool parentalTouch;                  // the parental button is held
    HoldToOpen parentalGate;                    // its held time (from 0 at each press), fill and outcome
    engine::Ref<engine::AudioSource> audioSrc;  // taken from the object when the scene starts

    void loadGame(int numberGame);
    void selectLanguageWithSound(int lan);
    void selectLanguage(int lan);
    void selectDifficulty(int dif);
    void openDifficultyScreen(bool exitScreen);
    void closeDifficultyScreen();
    void OnPointerDownParental();
    void OnPointerUpParental();
    void openRateDialog();
    void closeRateDialog();
    void openLinkRateAndClose();
    void BackToFirstScene();
    void sendAnalyticsMsg(std::string screenName);

    static void describe(engine::TypeBuilder<MainMenu>& t);
    static void resetClassState();

protected:
    void start() override;
    void update() override;
    bool animating() const override { return parentalGate.moving(); }  // the ring fills or drains

private:
    void startAdNetworkOnce();
    int storedSetting(const char* key, int last);
    int firstStartLanguage();
    void countStartForRatePrompt();
    void localiseRatePrompt();
    void playTouch();
    void showDifficulty(int dif);
    engine::Routine hideParentalHint();
};

}  // namespace tumbletop
