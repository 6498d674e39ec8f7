/*
 * Runs a state machine over named bools and triggers. Setters only store parameter values;
 * lateUpdate() advances the state's clock and then takes the first transition in list order whose
 * source, end condition and parameters all fit. Each change of state goes through enter(), which
 * restarts the clock, so the current name and its time stay in step.
 */
#include "engine/anim/Animator.h"

#include "engine/core/Engine.h"

namespace engine {

// Parameters start over as false and the first state is entered, so nothing set under the previous
// controller carries over. Without states the current name is empty.
void Animator::setController(AnimatorController controller) {
    controller_ = std::move(controller);
    bools_.clear();
    triggers_.clear();
    for (auto& b : controller_.bools) bools_[b] = false;
    for (auto& t : controller_.triggers) triggers_[t] = false;
    enter(controller_.states.empty() ? std::string{} : controller_.states.front().name);
}

const AnimatorState* Animator::state(std::string_view name) const {
    for (auto& s : controller_.states)
        if (s.name == name) return &s;
    return nullptr;
}

void Animator::setBool(std::string_view name, bool value) {
    auto it = bools_.find(name);
    if (it == bools_.end()) {
        engine().log().warning("Animator on '" + object().path() + "' has no bool '" + std::string(name) + "'");
        return;
    }
    it->second = value;
}

bool Animator::getBool(std::string_view name) const {
    auto it = bools_.find(name);
    return it != bools_.end() && it->second;
}

void Animator::setTrigger(std::string_view name) {
    auto it = triggers_.find(name);
    if (it == triggers_.end()) {
        engine().log().warning("Animator on '" + object().path() + "' has no trigger '" + std::string(name) + "'");
        return;
    }
    it->second = true;
}

void Animator::resetTrigger(std::string_view name) {
    auto it = triggers_.find(name);
    if (it != triggers_.end()) it->second = false;
}

bool Animator::triggerSet(std::string_view name) const {
    auto it = triggers_.find(name);
    return it != triggers_.end() && it->second;
}

void Animator::play(std::string_view name) {
    if (!state(name)) {
        engine().log().warning("Animator on '" + object().path() + "' has no state '" + std::string(name) + "'");
        return;
    }
    enter(std::string(name));
}

void Animator::enter(const std::string& name) {
    current_ = name;
    time_ = 0;
}

float Animator::currentStateLength(int /*layer*/) const {
    const AnimatorState* s = state(current_);
    return s ? s->length : 0.0f;
}

// Not clamped: 5 seconds into a state of length 2 gives 2.5. A state of length 0, or an unknown
// one, gives 0 instead of a division by zero.
float Animator::normalizedTime() const {
    float len = currentStateLength();
    return len > 0 ? time_ / len : 0.0f;
}

bool Animator::conditionsHold(const AnimatorTransition& t) const {
    for (auto& c : t.conditions) {
        // Bools are looked up first, so a name declared as both counts as a bool. For a trigger
        // the condition's value is not looked at, and an undeclared name fails the condition.
        if (auto b = bools_.find(c.parameter); b != bools_.end()) {
            if (b->second != c.value) return false;
        } else if (!triggerSet(c.parameter)) {
            return false;
        }
    }
    return true;
}

void Animator::lateUpdate() {
    time_ += engine().time().deltaTime();
    for (const auto& t : controller_.transitions) {
        if (!t.from.empty() && t.from != current_) continue;
        // A transition from any state skips its own target; otherwise it would restart that
        // state's clock on every frame its conditions hold.
        if (t.from.empty() && t.to == current_) continue;
        if (t.atEnd && time_ < currentStateLength()) continue;
        if (!conditionsHold(t)) continue;
        // Bools pass through this unchanged, as resetTrigger() ignores names that are not
        // triggers. Triggers of transitions not taken stay set for later frames.
        for (auto& c : t.conditions) resetTrigger(c.parameter);  // a trigger is used up by its transition
        enter(t.to);
        // At most one transition a frame, so list order is priority and a chain of states takes a
        // frame per step.
        break;
    }
}

// Conditions are not checked here: a transition that waits for the end counts as animating until
// the state's length has passed, even if a parameter then holds it back.
bool Animator::animating() const {
    for (const auto& t : controller_.transitions)
        if (t.atEnd && (t.from.empty() || t.from == current_) && t.to != current_ && time_ < currentStateLength())
            return true;
    return false;
}

void Animator::describe(TypeBuilder<Animator>& t) {
    t.property("state", [](const Animator& a) { return a.currentStateName(); });
    t.property("parameters", [](const Animator& a) {
        nlohmann::json p = nlohmann::json::object();
        for (auto& [k, v] : a.bools_) p[k] = v;
        for (auto& [k, v] : a.triggers_) p[k] = v;
        return p;
    });
}

}  // namespace engine
