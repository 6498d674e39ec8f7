#pragma once
// The pieces of the main menu scene, built in MainMenuScene.cpp and
// MenuDialogs.cpp.
#include <functional>
#include <string>

#include "engine/core/Engine.h"
#include "engine/ui/Graphic.h"
#include "hub/SafeMargin.h"

namespace tumbletop {

class GameHelper;
class MainMenu;

namespace menu {

inline constexpr float kMargin = kSafeMargin;
inline constexpr float kBarButton = 112;  // exit, difficulty and parental buttons
inline constexpr float kTopBarHeight = 150;
inline constexpr float kBottomBarHeight = 84;

// The lock in the top-right corner that opens only when held: its plate takes
// the press and the release, a ring (named `ringName`) fills while it is held.
struct HeldLock {
    engine::SceneObject& button;
    engine::Image& ring;
};
HeldLock heldLock(engine::SceneObject& canvas, const std::string& name, const std::string& ringName,
                  std::function<void()> onPress, std::function<void()> onRelease);
// Under the lock, shown after a press too short: a hand on it and the ring's timer, no words.
engine::SceneObject& heldLockHint(engine::SceneObject& canvas, const std::string& name);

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
