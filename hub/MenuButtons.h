#pragma once
// Buttons that move between screens: the start button of the first scene,
// the quiz chooser of "Init" and the exit button of the games.
#include <string>

#include "engine/core/Component.h"

namespace tumbletop {

// The start button: on to the main menu.
class GameMenu : public engine::ComponentOf<GameMenu> {
public:
    void StartGame();
    static void describe(engine::TypeBuilder<GameMenu>& t);
};

// The quiz chooser: 1 is the true/false duel, anything else the multiple-choice duel.
class gameInit : public engine::ComponentOf<gameInit> {
public:
    static constexpr const char* kSceneName = "Init";
    void loadGame(int i);
    void BackToMainMenu();
    static void describe(engine::TypeBuilder<gameInit>& t);
};

// An exit button: to the main menu, else out of the app, else to `sceneName`.
class Exit : public engine::ComponentOf<Exit> {
public:
    bool toMainMenu = true;
    bool toExitApp = false;
    std::string sceneName;
    bool showIntestitial = false;

    void onTouchExit();
    static void describe(engine::TypeBuilder<Exit>& t);

protected:
    void start() override;
};

}  // namespace tumbletop
