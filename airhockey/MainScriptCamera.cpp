// The match controller's camera: five views, a glide toward a view's
// position and angles, and the view a player last chose in a match.
#include <algorithm>

#include "airhockey/MainScript.h"
#include "airhockey/MatchTables.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"

namespace tumbletop {

// A glide covers a share of the remaining way on each call, so it starts fast and slows near the
// end. Arrival is judged by position alone, within 1e-5 units (the squared distance is what gets
// compared), and it clears camTransition.
void MainScript::moveCamera() {
    if (!cam) return;
    engine::Transform& t = cam->transform();
    const glm::vec3 offset = t.localPosition() - camPosEnd;
    if (glm::dot(offset, offset) < 1e-10f) {
        camTransition = false;
        return;
    }
    if (!camTransition) return;
    if (camLerp) {
        const float dt = engine().time().deltaTime();
        // With a frame of 0.02 s the position closes 6% of its gap and the angles 10% of theirs.
        // The caps at 1 make a very long frame land on the end instead of overshooting it.
        t.setLocalPosition(glm::mix(t.localPosition(), camPosEnd, std::min(dt * 3, 1.0f)));
        t.setLocalEulerAngles(glm::mix(t.localEulerAngles(), camEulerAnglesEnd, std::min(dt * 5, 1.0f)));
    } else {
        t.setLocalPosition(camPosEnd);
        t.setLocalEulerAngles(camEulerAnglesEnd);
    }
}

// Needs cam to be set; SetCameraView checks that before calling. The glm quaternion takes w first,
// so (1, 0, 0, 0) means no rotation.
void MainScript::resetCameraRotation() {
    engine::SceneObject* parent = cam->object().parent();
    cam->transform().setLocalRotation(parent ? parent->transform().rotation() : glm::quat(1, 0, 0, 0));
}

void MainScript::SetCameraView(int cameraView, bool lerp) {
    if (cam && cameraView >= 0 && cameraView < static_cast<int>(airhockey::kCameraViews.size())) {
        const airhockey::CameraView& view = airhockey::kCameraViews[static_cast<std::size_t>(cameraView)];
        resetCameraRotation();
        if (view.immediate) {
            cam->transform().setLocalPosition(view.position);
            cam->transform().setLocalEulerAngles(view.eulerAngles);
        }
        // An immediate view is also the move's end, so a finished move never
        // drags the camera back to the view before it.
        camPosEnd = view.position;
        camEulerAnglesEnd = view.eulerAngles;
    }
    cameraViewPrevious = cameraView;
    // Set for an immediate view too: the next moveCamera finds the camera already at camPosEnd and
    // clears the flag. For another view with lerp off, that call makes the jump.
    camTransition = true;
    camLerp = lerp;
}

// cameraViewPrevious holds the view last set, and the order is 1, 2, 3, 4, then 1 again. The steps
// to 2 and 3 glide; those to 4 and 1 do not.
void MainScript::nextCameraView() {
    switch (cameraViewPrevious) {
        case 1:
            storeCameraView(2);
            SetCameraView(2, true);
            break;
        case 2:
            storeCameraView(3);
            SetCameraView(3, true);
            break;
        case 3:
            // In a two-player match view 4 is shown but not stored, so the preference keeps what
            // it held, such as 3 after the step from 2.
            if (gameMode != "2P") storeCameraView(4);
            SetCameraView(4, false);
            break;
        case 4:
            storeCameraView(1);
            SetCameraView(1, false);
            break;
        default:
            break;  // view 0 (attract mode) has no next view
    }
}

void MainScript::storeCameraView(int view) {
    engine().prefs().setInt(kCameraViewKey, view);
}

// A missing key and a number outside the table both give the default view. The bad number stays in
// the preferences until storeCameraView replaces it.
int MainScript::storedCameraView() {
    engine::Prefs& prefs = engine().prefs();
    if (!prefs.hasKey(kCameraViewKey)) return airhockey::kDefaultMatchView;
    const int view = prefs.getInt(kCameraViewKey);
    if (view < 0 || view >= static_cast<int>(airhockey::kCameraViews.size())) {
        engine().log().warning("MainScript: stored camera view " + std::to_string(view) + " is outside 0-4; using " +
                               std::to_string(airhockey::kDefaultMatchView));
        return airhockey::kDefaultMatchView;
    }
    return view;
}

}  // namespace tumbletop
