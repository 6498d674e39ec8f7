#pragma once
// Base of all behaviour attached to scene objects. The engine calls the
// hooks below; a component overrides those it needs.
//
// Order of the hooks in a component's life: awake (created, once the object
// is active) -> onEnable -> start (before its first update) -> update /
// lateUpdate / fixedUpdate every frame -> onDisable -> onDestroy.
#include <string>
#include <string_view>

#include "engine/core/Arg.h"
#include "engine/core/Contacts.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/core/TypeInfo.h"

namespace engine {

class Engine;
class SceneObject;
class Transform;

class Component : public Handled {
public:
    Component() = default;
    virtual ~Component() = default;

    virtual const TypeInfo& typeInfo() const = 0;

    SceneObject& object() const { return *object_; }
    Transform& transform() const;
    Engine& engine() const;
    const std::string& name() const;  // the object's name

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    bool isActiveAndEnabled() const;
    bool isDestroying() const { return destroying_; }
    // Its update, lateUpdate or fixedUpdate (while game time runs) is more than the
    // empty default, as far as the engine has called them yet (one not yet called counts).
    bool runsEveryFrame() const;

    template <class T>
    T* getComponent() const;

    // Named operations (buttons, messages, script driver, host answers).
    // Starts a routine when the operation is one. False when there is no such
    // operation or the argument does not fit; both are logged.
    bool call(std::string_view operation, const Arg& arg = {});
    bool hasOperation(std::string_view operation) const { return typeInfo().findOperation(operation) != nullptr; }

    // Timed routines owned by this component.
    RoutineHandle startRoutine(Routine routine, std::string name = {});
    RoutineHandle startRoutine(std::string_view operation, const Arg& arg);
    void stopRoutine(RoutineHandle handle);
    void stopRoutine(std::string_view name);
    void stopAllRoutines();

    // Delayed calls of a named operation, in game time.
    void invoke(std::string_view operation, float delaySeconds);
    void invokeRepeating(std::string_view operation, float delaySeconds, float repeatSeconds);
    void cancelInvoke(std::string_view operation);
    void cancelInvoke();
    bool isInvoking(std::string_view operation) const;

protected:
    virtual void awake() {}
    virtual void onEnable() {}
    virtual void start() {}
    // The empty hooks note that they are empty (see runsEveryFrame).
    virtual void update() { emptyHooks_ |= kUpdate; }
    virtual void lateUpdate() { emptyHooks_ |= kLateUpdate; }
    virtual void fixedUpdate() { emptyHooks_ |= kFixedUpdate; }
    virtual void onGUI() {}
    // Whether the next frame may change something with no input (see EngineSystem::animating).
    // A component whose per-frame hooks do anything does, unless it says otherwise: a
    // computer player or a serve timer counted in frames need frames though nothing moves
    // yet, and a new game cannot forget to ask for them. A component whose per-frame hook
    // only answers input or follows a change made elsewhere overrides this with when it
    // is still (often never moving on its own: false).
    virtual bool animating() const { return runsEveryFrame(); }
    virtual void onDisable() {}
    virtual void onDestroy() {}

    virtual void onTriggerEnter2D(const Contact2D&) {}
    virtual void onTriggerExit2D(const Contact2D&) {}
    virtual void onCollisionEnter2D(const Contact2D&) {}
    virtual void onCollisionExit2D(const Contact2D&) {}
    virtual void onTriggerEnter(const Contact3D&) {}
    virtual void onTriggerStay(const Contact3D&) {}
    virtual void onTriggerExit(const Contact3D&) {}
    virtual void onCollisionEnter(const Contact3D&) {}
    virtual void onCollisionStay(const Contact3D&) {}
    virtual void onCollisionExit(const Contact3D&) {}

private:
    friend class SceneObject;
    friend class Engine;
    friend class Lifecycle;
    friend class ContactDispatch;

    SceneObject* object_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool live_ = false;  // enabled and active: between onEnable and onDisable
    bool started_ = false;
    bool destroying_ = false;
    std::size_t liveIndex_ = 0;
    static constexpr unsigned char kUpdate = 1, kLateUpdate = 2, kFixedUpdate = 4;
    unsigned char emptyHooks_ = 0;
};

// CRTP base that gives a component its type table (from an optional static
// `describe(TypeBuilder<T>&)`).
template <class Derived, class Base = Component>
class ComponentOf : public Base {
public:
    const TypeInfo& typeInfo() const override { return typeInfoOf<Derived>(); }
};

}  // namespace engine

#include "engine/core/SceneObject.h"

namespace engine {
template <class T>
T* Component::getComponent() const {
    return object_->getComponent<T>();
}
}  // namespace engine
