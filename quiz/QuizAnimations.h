#pragma once
// The duels' animation state machines, and AnimatorLook, which makes an
// animator's state visible: while the animator is in a state that has a
// look, the object pulses, shakes, shows another picture or another tint.
#include <optional>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/render/Color.h"
#include "engine/render/Sprite.h"

namespace tumbletop::quiz {

// States "Calm" and "FinalThree"; bools "IsCountdownFinalThree" and "CountdownFinalThreeEnd".
engine::AnimatorController countdownController();
// States "Idle" and "Wrong" (0.8 s each); the bool `wrongParameter` ("isDogWrong", "isHuskyWrong").
engine::AnimatorController characterController(const std::string& wrongParameter);
// States "Idle", "Right" and "Wrong" (1 s each); triggers "right" and "wrong".
engine::AnimatorController answerController();

struct StateLook {
    std::string state;
    float pulse = 0;  // extra scale at the top of a beat (0.25 = a quarter larger)
    float beatsPerSecond = 2;
    float shake = 0;                       // sideways swing, in the object's units
    std::optional<engine::Sprite> sprite;  // shown on the object's image
    std::optional<engine::Color> tint;     // the image's colour
    std::optional<float> alpha;            // the image's opacity
};

}  // namespace tumbletop::quiz

namespace tumbletop {

class AnimatorLook : public engine::ComponentOf<AnimatorLook> {
public:
    engine::Ref<engine::Animator> animator;
    std::vector<quiz::StateLook> looks;

    static void describe(engine::TypeBuilder<AnimatorLook>& t);

protected:
    void start() override;
    void lateUpdate() override;
    bool animating() const override { return false; }  // follows its animator

private:
    glm::vec3 restScale_{1};
    glm::vec3 restPosition_{0};
    engine::Sprite restSprite_;
    engine::Color restTint_ = engine::colors::white;
};

}  // namespace tumbletop
