/*
 * Connects a component to the engine that runs it: the methods reach the engine through the owning
 * object and hand the work to its lifecycle, log or routine scheduler. Operations called or
 * started by name are looked up in the type's TypeInfo, and their argument is converted to the
 * declared kind before they run. A failed lookup, conversion or start is logged and returned as
 * false or an empty handle.
 */
#include "engine/core/Component.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"

namespace engine {

// object_ is followed without a check, so it must be set before any of these is used.
Transform& Component::transform() const { return object_->transform(); }
Engine& Component::engine() const { return object_->engine(); }
const std::string& Component::name() const { return object_->name(); }

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    // Stored before the notice goes out, so code reached from it already reads the new value.
    enabled_ = enabled;
    engine().lifecycle().componentEnabledChanged(*this);
}

bool Component::isActiveAndEnabled() const { return live_; }

bool Component::runsEveryFrame() const {
    // A clear bit counts as a hook with work to do, so either of these two being clear settles the
    // answer whatever the time scale.
    if (!(emptyHooks_ & kUpdate) || !(emptyHooks_ & kLateUpdate)) return true;
    // Stopped game time runs no fixed steps.
    return !(emptyHooks_ & kFixedUpdate) && engine().time().timeScale() > 0;
}

bool Component::call(std::string_view operation, const Arg& arg) {
    const TypeInfo& type = typeInfo();
    const Operation* op = type.findOperation(operation);
    if (!op) {
        engine().log().error(type.name + " on '" + object_->path() + "' has no operation '" +
                             std::string(operation) + "'");
        return false;
    }
    auto value = convertArg(arg, op->kind);
    if (!value) {
        engine().log().error("Operation " + type.name + "." + op->name + " takes " + argKindName(op->kind) +
                             ", not '" + argToString(arg) + "'");
        return false;
    }
    if (op->isRoutine) {
        // Only routines need an active object; a plain operation, in the branch below, runs on an
        // inactive one too.
        if (!object_->activeInHierarchy()) {
            engine().log().warning("Routine " + op->name + " not started: '" + object_->path() + "' is inactive");
            return false;
        }
        engine().routines().start(*this, op->routine(*this, *value), op->name);
    } else {
        op->call(*this, *value);
    }
    // For a routine, true means it was handed over to start, not that it has finished.
    return true;
}

RoutineHandle Component::startRoutine(Routine routine, std::string name) {
    if (!object_->activeInHierarchy() || destroying_) {
        engine().log().warning("Routine " + name + " not started: '" + object_->path() + "' is inactive");
        return {};
    }
    return engine().routines().start(*this, std::move(routine), std::move(name));
}

RoutineHandle Component::startRoutine(std::string_view operation, const Arg& arg) {
    const Operation* op = typeInfo().findOperation(operation);
    if (!op || !op->isRoutine) {
        engine().log().error(typeInfo().name + " has no routine '" + std::string(operation) + "'");
        return {};
    }
    auto value = convertArg(arg, op->kind);
    if (!value) {
        engine().log().error("Routine " + op->name + " takes " + argKindName(op->kind));
        return {};
    }
    // The routine is built before the other overload checks the object, so on an inactive one it
    // is made, then dropped with a warning and an empty handle.
    return startRoutine(op->routine(*this, *value), op->name);
}

void Component::stopRoutine(RoutineHandle handle) { engine().routines().stop(handle); }
// The component goes along with the name, since two components may run routines of the same name.
void Component::stopRoutine(std::string_view name) { engine().routines().stop(*this, name); }
void Component::stopAllRoutines() { engine().routines().stopAll(*this); }

void Component::invoke(std::string_view operation, float delaySeconds) {
    // Copied into a string because the text behind the view may be gone by the time the delay
    // ends.
    engine().routines().invoke(*this, std::string(operation), delaySeconds);
}
void Component::invokeRepeating(std::string_view operation, float delaySeconds, float repeatSeconds) {
    engine().routines().invoke(*this, std::string(operation), delaySeconds, repeatSeconds);
}
void Component::cancelInvoke(std::string_view operation) { engine().routines().cancelInvoke(*this, operation); }
void Component::cancelInvoke() { engine().routines().cancelInvokes(*this); }
bool Component::isInvoking(std::string_view operation) const {
    return engine().routines().isInvoking(*this, operation);
}

std::string objectPathOf(const SceneObject* object) { return object ? object->path() : std::string{}; }
std::string componentLabelOf(const Component* component) {
    // Path "A" and type "B" give "A:B"; null gives empty text.
    return component ? component->object().path() + ":" + component->typeInfo().name : std::string{};
}

}  // namespace engine
