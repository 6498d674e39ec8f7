// The match controller's tuning: the physics presets, the human mallets'
// smoothing and follow speed, and the debug window that changes them (on the
// desktop overlay; headless the overlay draws nothing).
#include "airhockey/MainScript.h"
#include "airhockey/MalletPlayerScript.h"
#include "airhockey/MatchTables.h"
#include "airhockey/PuckScript.h"
#include "engine/core/Engine.h"
#include "engine/physics3d/Collider.h"
#include "engine/physics3d/Rigidbody.h"

namespace tumbletop {

// Finds the preset by the name in gameplayPreset, so that name must be set before the routine
// runs. An unknown name logs a warning and leaves the physics and the mallets as they were.
engine::Routine MainScript::SetGameplayPreset() {
    const auto preset = airhockey::findGameplayPreset(gameplayPreset);
    if (!preset) {
        engine().log().warning("SetGameplayPreset: no preset \"" + gameplayPreset + "\"; nothing changes");
        co_return;
    }
    applyPresetPhysics(preset->material, preset->puckSpeedLimit, preset->puckMass, preset->puckDrag,
                       preset->puckAngularDrag);
    // The debug window sends its own toggle and speed to the human mallets whenever its contents
    // run, so the preset's values are copied there as well. Without the float copy the slider
    // would bring the old speed back at the next draw.
    toggleUserSmoothedMove = true;
    setHumansFollow(true, preset->followSpeed);
    userTargetSpeedValue = preset->followSpeed;
    userTargetSpeedValueFloat = static_cast<float>(preset->followSpeed);
    co_await engine::wait::nextFrame();
}

// material must be 0, 1 or 2: it indexes both three-entry material arrays without a check. A
// missing script, object or component is skipped and the rest still gets its values.
void MainScript::applyPresetPhysics(int material, float speedLimit, float mass, float drag, float angularDrag) {
    const auto m = static_cast<std::size_t>(material);
    if (puckScript) puckScript->SetMaxVelocity(speedLimit);
    if (puck) {
        if (auto* body = puck->getComponent<engine::Rigidbody>()) {
            body->mass = mass;
            body->drag = drag;
            body->angularDrag = angularDrag;
        }
        if (auto* collider = puck->getComponent<engine::Collider>()) collider->material = puckPhysicMat[m];
    }
    // The list holds copies of the two references, but the write goes through them to the mallet's
    // own collider.
    for (auto& mallet : {player1, player2})
        if (mallet)
            if (auto* collider = mallet->getComponent<engine::Collider>()) collider->material = malletPhysicMat[m];
}

void MainScript::setHumansFollow(bool smoothed, int speed) {
    for (auto& human : {p1PlayerScript, p2PlayerScript})
        if (human) {
            human->smoothedMoves = smoothed;
            human->targetSpeed = speed;
        }
}

// Leaves targetSpeed alone, unlike setHumansFollow, which writes both.
void MainScript::setHumansSmoothing(bool smoothed) {
    for (auto& human : {p1PlayerScript, p2PlayerScript})
        if (human) human->smoothedMoves = smoothed;
}

namespace overlay = engine::overlay;

void MainScript::onGUI() {
    // While the window is hidden its contents do not run, so the toggle and the slider send
    // nothing to the mallets.
    if (!showDebugGUI) return;
    debugOptionWindowRect =
        overlay::window(0, debugOptionWindowRect, "Debug Options", [this] { debugWindowContents(); });
}

void MainScript::debugWindowContents() {
    if (overlay::button({40, 30, 120, 50}, "Gameplay : \n" + gameplayPreset)) {
        // The new name has to be in place first, because the routine started next looks the preset
        // up by it.
        gameplayPreset = std::string(airhockey::nextGameplayPreset(gameplayPreset));
        startRoutine(SetGameplayPreset(), "SetGameplayPreset");
    }
    toggleUserSmoothedMove = overlay::toggle({22, 80, 200, 30}, toggleUserSmoothedMove, "User smoothed moves");
    if (toggleUserSmoothedMove) {
        overlay::label({25, 100, 150, 30}, "Target speed :");
        // The float keeps the slider's fraction from draw to draw, while the mallets and the label
        // get the whole part: 37.8 is sent and shown as 37.
        userTargetSpeedValueFloat = overlay::horizontalSlider({15, 120, 150, 30}, userTargetSpeedValueFloat, 1, 100);
        userTargetSpeedValue = static_cast<int>(userTargetSpeedValueFloat);
        overlay::label({165, 115, 150, 30}, std::to_string(userTargetSpeedValue));
        setHumansFollow(true, userTargetSpeedValue);
        debugOptionWindowRect = {1, 1, 200, 150};
    } else {
        // The slider's value is kept while smoothing is off and is sent again once the toggle is
        // back on.
        setHumansSmoothing(false);
        debugOptionWindowRect = {1, 1, 200, 110};
    }
}

}  // namespace tumbletop
