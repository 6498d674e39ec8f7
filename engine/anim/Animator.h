#pragma once
// A small animation state machine: states with a length, transitions on
// bool parameters and triggers (or at the end of a state), evaluated once a
// frame after the updates. What a state shows is up to the components that
// read currentStateName(); the animator only keeps time and state.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

struct AnimatorState {
    std::string name;
    float length = 1;  // seconds
    bool loop = true;
};

struct AnimatorCondition {
    std::string parameter;  // a bool (must equal `value`) or a trigger (must be set)
    bool value = true;
};

struct AnimatorTransition {
    std::string from;  // empty: from any state
    std::string to;
    std::vector<AnimatorCondition> conditions;
    bool atEnd = false;  // also requires the state to have played through once
};

struct AnimatorController {
    std::vector<AnimatorState> states;  // the first is the default state
    std::vector<AnimatorTransition> transitions;
    std::vector<std::string> bools;
    std::vector<std::string> triggers;
};

class Animator : public ComponentOf<Animator> {
public:
    void setController(AnimatorController controller);
    const AnimatorController& controller() const { return controller_; }

    void setBool(std::string_view name, bool value);
    bool getBool(std::string_view name) const;
    void setTrigger(std::string_view name);
    void resetTrigger(std::string_view name);
    bool triggerSet(std::string_view name) const;
    void play(std::string_view state);

    const std::string& currentStateName() const { return current_; }
    float currentStateLength(int layer = 0) const;
    float stateTime() const { return time_; }
    float normalizedTime() const;

    static void describe(TypeBuilder<Animator>& t);

protected:
    void lateUpdate() override;
    // A transition waiting for the end of the state counts time; a state that only loops does not.
    bool animating() const override;

private:
    const AnimatorState* state(std::string_view name) const;
    bool conditionsHold(const AnimatorTransition& t) const;
    void enter(const std::string& state);

    AnimatorController controller_;
    std::map<std::string, bool, std::less<>> bools_;
    std::map<std::string, bool, std::less<>> triggers_;
    std::string current_;
    float time_ = 0;
};

}  // namespace engine
