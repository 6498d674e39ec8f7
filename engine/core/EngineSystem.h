#pragma once
// A piece of the engine that takes part in the frame loop (physics worlds,
// tweens, animators, the pointer dispatcher). Created on first use through
// Engine::system<T>(), in that order they run.
namespace engine {

class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    virtual void earlyUpdate() {}            // after input, before fixed steps
    virtual void fixedStep(float /*dt*/) {}  // after the components' fixedUpdate
    virtual void update() {}                 // after routines, before lateUpdate
    virtual void beforeRender() {}
    virtual void sceneUnloading() {}  // the active scene's objects are about to go
    // Whether the next frame may look different with no input (a tween running, a body awake):
    // a window sleeps between frames only when no system and no component animates.
    virtual bool animating() const { return false; }
};

}  // namespace engine
