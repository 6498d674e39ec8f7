/*
 * Handles the buttons that leave a screen, each by asking the engine for a scene by name. Leaving
 * the quiz chooser or a game also requests a native ad first.
 */
#include "hub/MenuButtons.h"

#include "ads/AdEmpty.h"
#include "engine/core/Engine.h"
#include "hub/GameHelper.h"

namespace tumbletop {

void GameMenu::StartGame() {
    engine().loadScene("MainMenu");
}

void GameMenu::describe(engine::TypeBuilder<GameMenu>& t) {
    t.op("StartGame", &GameMenu::StartGame);
}

void gameInit::loadGame(int i) {
    requestNativeAd();
    // Only 1 leads to "Game1"; 0, 2 or a negative number all open "Game2".
    engine().loadScene(i == 1 ? "Game1" : "Game2");
}

void gameInit::BackToMainMenu() {
    requestNativeAd();
    engine().loadScene("MainMenu");
}

void gameInit::describe(engine::TypeBuilder<gameInit>& t) {
    t.op("loadGame", &gameInit::loadGame);
    t.op("BackToMainMenu", &gameInit::BackToMainMenu);
}

void Exit::start() {
    if (showIntestitial) GameHelper::RequestInterstitial();
}

void Exit::onTouchExit() {
    requestNativeAd();
    if (showIntestitial) GameHelper::ShowIntestitial();
    // toMainMenu is true by default and wins over the other two, so toExitApp or sceneName takes
    // effect only after it has been set to false.
    if (toMainMenu)
        engine().loadScene("MainMenu");
    else if (toExitApp)
        engine().quit();
    else
        engine().loadScene(sceneName);
}

void Exit::describe(engine::TypeBuilder<Exit>& t) {
    t.field("toMainMenu", &Exit::toMainMenu);
    t.field("toExitApp", &Exit::toExitApp);
    t.field("sceneName", &Exit::sceneName);
    t.field("showIntestitial", &Exit::showIntestitial);
    t.op("onTouchExit", &Exit::onTouchExit);
}

}  // namespace tumbletop
