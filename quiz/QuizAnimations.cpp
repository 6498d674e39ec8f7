/*
 * Builds the duels' small state machines and turns an animator's current state into scale,
 * position, picture and tint. The two halves meet only in the state names, so a look must spell
 * its state just as the controller does. AnimatorLook stores the object's resting values in
 * start() and works each frame out from them in lateUpdate(), so effects do not pile up.
 */
#include "quiz/QuizAnimations.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/ui/Graphic.h"

namespace tumbletop::quiz {

engine::AnimatorController countdownController() {
    engine::AnimatorController c;
    c.states = {{"Calm", 1.0f, true}, {"FinalThree", 1.0f, true}};
    c.bools = {"IsCountdownFinalThree", "CountdownFinalThreeEnd"};
    // Each direction has its own bool, so while both are true the conditions of both transitions
    // hold at once.
    c.transitions = {
        {"Calm", "FinalThree", {{"IsCountdownFinalThree", true}}, false},
        {"FinalThree", "Calm", {{"CountdownFinalThreeEnd", true}}, false},
    };
    return c;
}

engine::AnimatorController characterController(const std::string& wrongParameter) {
    engine::AnimatorController c;
    c.states = {{"Idle", 0.8f, true}, {"Wrong", 0.8f, false}};
    c.bools = {wrongParameter};
    // One bool drives both directions, so whoever sets it must also clear it to bring the
    // character back to "Idle".
    c.transitions = {
        {"Idle", "Wrong", {{wrongParameter, true}}, false},
        {"Wrong", "Idle", {{wrongParameter, false}}, false},
    };
    return c;
}

engine::AnimatorController answerController() {
    engine::AnimatorController c;
    c.states = {{"Idle", 1.0f, true}, {"Right", 1.0f, false}, {"Wrong", 1.0f, false}};
    c.triggers = {"right", "wrong"};
    c.transitions = {
        {"", "Right", {{"right", true}}, false},
        {"", "Wrong", {{"wrong", true}}, false},
        {"Right", "Idle", {}, true},
        {"Wrong", "Idle", {}, true},
    };
    return c;
}

}  // namespace tumbletop::quiz

namespace tumbletop {

void AnimatorLook::start() {
    // Taken once: a later change to the scale or position from elsewhere is overwritten by the
    // next lateUpdate().
    restScale_ = transform().localScale();
    restPosition_ = transform().localPosition();
    if (auto* image = getComponent<engine::Image>()) {
        restSprite_ = image->sprite;
        restTint_ = image->color;
    }
}

void AnimatorLook::lateUpdate() {
    const engine::Animator* a = animator.get();
    const quiz::StateLook* look = nullptr;
    // Without an animator or a matching look, everything below falls back to the resting values.
    // If two looks name the same state, the later one wins.
    if (a)
        for (const auto& l : looks)
            if (l.state == a->currentStateName()) look = &l;

    constexpr float kTwoPi = 6.2831853f;
    const float phase = a ? a->stateTime() : 0.0f;
    float scale = 1;
    glm::vec3 offset(0);
    if (look) {
        // The curve starts and ends each beat at 1 and peaks halfway: a pulse of 0.25 gives 1.25
        // there.
        scale += look->pulse * 0.5f * (1 - std::cos(kTwoPi * look->beatsPerSecond * phase));
        // Six swings a second, whatever beatsPerSecond says.
        offset.x = look->shake * std::sin(kTwoPi * 6 * phase);
    }
    transform().setLocalScale(restScale_ * glm::vec3(scale, scale, 1));
    transform().setLocalPosition(restPosition_ + offset);

    if (auto* image = getComponent<engine::Image>()) {
        image->sprite = look && look->sprite ? *look->sprite : restSprite_;
        engine::Color tint = look && look->tint ? *look->tint : restTint_;
        // Applied after the tint, so a look's alpha also replaces the opacity within its own tint.
        if (look && look->alpha) tint.a = *look->alpha;
        image->color = tint;
    }
}

void AnimatorLook::describe(engine::TypeBuilder<AnimatorLook>& t) {
    t.property("state",
               [](const AnimatorLook& l) { return l.animator ? l.animator->currentStateName() : std::string{}; });
}

}  // namespace tumbletop
