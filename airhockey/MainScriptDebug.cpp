// The match controller's debug window: the physics preset, the human
// mallets' smoothing and their follow speed. Drawn on the desktop overlay;
// headless the overlay draws nothing.
#include "airhockey/MainScript.h"
#include "airhockey/MatchTables.h"

namespace tumbletop {

namespace overlay = engine::overlay;

void MainScript::onGUI() {
    if (!showDebugGUI) return;
    debugOptionWindowRect =
        overlay::window(0, debugOptionWindowRect, "Debug Options", [this] { debugWindowContents(); });
}

void MainScript::debugWindowContents() {
    if (overlay::button({40, 30, 120, 50}, "Gameplay : \n" + gameplayPreset)) {
        gameplayPreset = std::string(airhockey::nextGameplayPreset(gameplayPreset));
        startRoutine(SetGameplayPreset(), "SetGameplayPreset");
    }
    toggleUserSmoothedMove = overlay::toggle({22, 80, 200, 30}, toggleUserSmoothedMove, "User smoothed moves");
    if (toggleUserSmoothedMove) {
        overlay::label({25, 100, 150, 30}, "Target speed :");
        userTargetSpeedValueFloat = overlay::horizontalSlider({15, 120, 150, 30}, userTargetSpeedValueFloat, 1, 100);
        userTargetSpeedValue = static_cast<int>(userTargetSpeedValueFloat);
        overlay::label({165, 115, 150, 30}, std::to_string(userTargetSpeedValue));
        setHumansFollow(true, userTargetSpeedValue);
        debugOptionWindowRect = {1, 1, 200, 150};
    } else {
        setHumansSmoothing(false);
        debugOptionWindowRect = {1, 1, 200, 110};
    }
}

}  // namespace tumbletop
