#pragma once
// The pieces of the main menu scene, built in MainMenuScene.cpp and
// MenuDialogs.cpp.
#include "engine/core/Engine.h"
#include "hub/SafeMargin.h"

namespace tumbletop {

class GameHelper;
class MainMenu;

namespace menu {

inline constexpr float kMargin = kSafeMargin;
inline constexpr float kBarButton = 112;  // exit, difficulty and parental buttons
inline constexpr float kTopBarHeight = 150;
inline constexpr float kBottomBarHeight = 84;

// The menu's difficulty button with its three level pictures.
engine::SceneObject& difficultyButton(engine::SceneObject& canvas, MainMenu& menu, glm::vec2 offsetFromTopRight);
// The difficulty screen (inactive) with its easy, medium and hard buttons.
void difficultyScreen(engine::SceneObject& canvas, MainMenu& menu);
// The rate prompt (inactive) and its texts.
void rateDialog(engine::SceneObject& canvas, MainMenu& menu);
// The rate, more-games and share buttons along the bottom, and the consent layer.
void linkButtons(engine::SceneObject& canvas, GameHelper& helper);
void consentLayer(engine::SceneObject& canvas, GameHelper& helper);

}  // namespace menu
}  // namespace tumbletop
