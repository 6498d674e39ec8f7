/*
 * Runs the end-of-game overlay from the moment its object is enabled: onEnable requests the ads,
 * plays the win or lose sound, starts the timed routines and fills in the texts. When its wait
 * ends, showMenu replaces the headline with the menu, whose buttons reload the active scene or
 * load the main menu. Both of those ways out call for the interstitial before they change scene.
 * WIN_TEXT selects the winning or the losing form.
 */
#include "hub/WinScript.h"

#include "ads/AdEmpty.h"
#include "engine/core/Engine.h"
#include "hub/GameHelper.h"
#include "hub/OverlayParticles.h"
#include "hub/PlayWatch.h"

namespace tumbletop {

// The members point at string literals, so the returned struct can be copied and kept without
// owning anything.
OverlayTexts overlayTextsFor(int idioma) {
    switch (idioma) {
        case 1:
            return {"干得好!", "继续", "退出"};
        case 2:
            return {"¡BIEN HECHO!", "Continuar", "Salir"};
        case 3:
            return {"BIEN FAIT!", "Continuer", "Sortir"};
        case 4:
            return {"Gut gemacht!", "Fortfahren", "Beenden"};
        case 5:
            return {"BEM FEITO!", "Continuar", "Sair"};
        default:
            return {"BEN FATTO!", "Continuare", "Uscita"};
    }
}

void WinScript::onEnable() {
    GameHelper::RequestInterstitial();
    requestInterstitialAd();

    audioSource = getComponent<engine::AudioSource>();
    const engine::AudioClip& sound = WIN_TEXT ? soundWin : soundLose;
    // A missing source costs only the sound; the routines and texts below still run.
    if (audioSource)
        audioSource->playOneShot(sound);
    else
        engine().log().warning("WinScript on '" + object().path() + "' has no audio source");

    startRoutine(showMenu(), "showMenu");
    if (WIN_TEXT) PlayWatch::roundWon(engine());
    if (WIN_TEXT) startRoutine(showParticles(kParticlesDelay), "showParticles");

    setTexts();
    // The lose form hides the headline at once, while the win form leaves that to showMenu.
    if (!WIN_TEXT && textWin) textWin->setActive(false);
}

void WinScript::setTexts() {
    OverlayTexts texts = overlayTextsFor(GameHelper::IDIOMA);
    if (textWin) {
        if (auto* headline = textWin->getComponent<engine::Text>()) headline->text = texts.headline;
    }
    if (txtContinue) txtContinue->text = texts.continueLabel;
    if (txtExit) txtExit->text = texts.exitLabel;
}

engine::Routine WinScript::showMenu() {
    co_await engine::wait::seconds(_TIME);
    if (textWin) textWin->setActive(false);
    if (menuExit) menuExit->setActive(true);
    // `_TIME` has to exceed kParticlesDelay, or this stop comes before the start; with the
    // defaults the particles run from 1.8 s to 5 s.
    if (WIN_TEXT) OverlayParticles::StopContinuousParticles();
}

engine::Routine WinScript::showParticles(float time) {
    co_await engine::wait::seconds(time);
    OverlayParticles::ShowContinuousParticles();
}

void WinScript::clickContinue() {
    GameHelper::ShowIntestitial();
    requestNativeAd();
    resetScene();
}

void WinScript::resetScene() {
    engine().loadScene(engine().activeSceneName());
}

void WinScript::returnToMainMenu() {
    GameHelper::ShowIntestitial();
    requestNativeAd();
    engine().loadScene("MainMenu");
}

void WinScript::describe(engine::TypeBuilder<WinScript>& t) {
    t.field("WIN_TEXT", &WinScript::WIN_TEXT);
    t.field("_TIME", &WinScript::_TIME);
    t.op("clickContinue", &WinScript::clickContinue);
    t.op("returnToMainMenu", &WinScript::returnToMainMenu);
    t.op("resetScene", &WinScript::resetScene);
    t.op("showMenu", &WinScript::showMenu);
    t.op("showParticles", &WinScript::showParticles);
}

}  // namespace tumbletop
