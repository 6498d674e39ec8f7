#pragma once
// A goal's trigger volume: when the puck enters, the goal sounds, its
// indicator plays and the match controller hears which goal it was. Only
// the object tagged "Puck" counts; a mallet or anything else pushed in is
// ignored.
#include "engine/anim/AnimationPlayer.h"
#include "engine/core/Component.h"

namespace tumbletop {

class GoalScript : public engine::ComponentOf<GoalScript> {
public:
    static constexpr const char* kPuckTag = "Puck";

    int goalNumber = 1;  // 1 = player 1's goal (near side), 2 = player 2's goal
    engine::Ref<engine::AnimationPlayer> goalIndicatorAnim;
    // The match controller: any component with the routine "UpdateScore(int)".
    engine::Ref<engine::Component> mainScript;
    bool gamePause = false;
    bool isColliding = false;  // a goal is being processed
    int goals = 0;             // goals reported by this goal since the scene started

    engine::Routine Goal();
    void OnPauseGame() { gamePause = true; }
    void OnResumeGame() { gamePause = false; }

    static void describe(engine::TypeBuilder<GoalScript>& t);

protected:
    void onTriggerEnter(const engine::Contact3D& contact) override;
};

}  // namespace tumbletop
