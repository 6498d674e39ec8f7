/*
 * Turns the puck's entry into a goal volume into a report to the match controller. The trigger
 * callback filters the contact, raises isColliding and starts a routine that waits out a pause,
 * plays the effects, counts the goal and starts the controller's UpdateScore by name.
 */
#include "airhockey/GoalScript.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Saturating.h"

namespace tumbletop {

void GoalScript::onTriggerEnter(const engine::Contact3D& contact) {
    if (isColliding || contact.other->tag() != kPuckTag) return;
    isColliding = true;
    startRoutine(Goal(), "Goal");
}

engine::Routine GoalScript::Goal() {
    while (gamePause) co_await engine::wait::nextFrame();
    if (auto* audio = getComponent<engine::AudioSource>()) audio->play();
    if (auto* anim = goalIndicatorAnim.get()) anim->play();
    goals = engine::addSaturated(goals, 1);
    if (engine::Component* controller = mainScript.get())
        controller->startRoutine("UpdateScore", engine::Arg(goalNumber));
    else
        engine().log().warning("GoalScript on '" + object().path() + "': no match controller to tell of goal " +
                               std::to_string(goalNumber));
    // The flag stays up one more frame after the report, so a second entry in that time is
    // dropped.
    co_await engine::wait::nextFrame();
    isColliding = false;
}

void GoalScript::describe(engine::TypeBuilder<GoalScript>& t) {
    t.op("Goal", &GoalScript::Goal);
    t.op("OnPauseGame", &GoalScript::OnPauseGame);
    t.op("OnResumeGame", &GoalScript::OnResumeGame);
    t.field("goalNumber", &GoalScript::goalNumber);
    t.field("goals", &GoalScript::goals);
    t.field("isColliding", &GoalScript::isColliding);
    t.field("gamePause", &GoalScript::gamePause);
}

}  // namespace tumbletop
