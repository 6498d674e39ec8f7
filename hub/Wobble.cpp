/*
 * Swings an object by chaining tweens: when one swing ends, its completion callback calls
 * animationError() again with the opposite angle and a higher count. Once the count passes
 * kSwings, the rotation is reset and the chain ends.
 */
#include "hub/Wobble.h"

#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <string>

#include "engine/anim/Tweens.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"

namespace tumbletop {

namespace {

constexpr int kSwings = 4;  // after the first one
constexpr float kFirstSwingSeconds = 0.1f;
constexpr float kSwingSeconds = 0.2f;
constexpr int kSwingDegrees = 14;

// Without a main camera the interface faces the viewer: forward is +z.
glm::vec3 viewingAxis(engine::Engine& engine) {
    engine::Camera* camera = engine::Camera::main(engine);
    return camera ? camera->forward() : glm::vec3(0, 0, 1);
}

// The current turn about z in 0..360 degrees.
float turnAboutZ(const engine::SceneObject& target) {
    float z = std::fmod(target.transform().localEulerAngles().z, 360.0f);
    return z < 0 ? z + 360.0f : z;
}

}  // namespace

void animationError(engine::SceneObject& target, bool firstTime, int angle, int count) {
    engine::Engine& engine = target.engine();
    auto& tweens = engine.system<engine::Tweens>();
    const std::string key = "RotateError" + target.name();
    tweens.stop(key);

    // The angle is relative to the current turn. From upright with -7 the picture goes to -7, then
    // +14 takes it to 7, then -14 back to -7, and so on. A wobble restarted in mid-swing is
    // therefore off centre until the final reset.
    const float from = turnAboutZ(target);
    const glm::vec3 axis = viewingAxis(engine);
    // The callbacks run later, when the object may be gone, so they hold a Ref and test it.
    engine::Ref<engine::SceneObject> ref(target);
    tweens.tweenFloat(
        target, key, from, from + static_cast<float>(angle), firstTime ? kFirstSwingSeconds : kSwingSeconds,
        engine::Ease::Linear,
        [ref, axis](float degrees) {
            if (engine::SceneObject* o = ref.get())
                o->transform().setLocalRotation(glm::angleAxis(glm::radians(degrees), axis));
        },
        [ref, angle, count] {
            engine::SceneObject* o = ref.get();
            if (!o) return;
            const int next = count + 1;
            if (next <= kSwings) {
                animationError(*o, false, angle <= 0 ? kSwingDegrees : -kSwingDegrees, next);
            } else {
                // The last swing ends tilted, at -7 in the usual call, so upright has to be set
                // explicitly.
                o->transform().setLocalRotation(glm::quat(1, 0, 0, 0));
            }
        });
}

}  // namespace tumbletop
