#pragma once
// Turns touches on interface elements into presses, releases and clicks:
// a touch that begins on a button and ends on the same button clicks it.
#include <map>

#include <glm/glm.hpp>

#include "engine/core/EngineSystem.h"
#include "engine/core/Handle.h"

namespace engine {

class Engine;
class SceneObject;

class PointerDispatch : public EngineSystem {
public:
    explicit PointerDispatch(Engine& engine) : engine_(engine) {}
    void earlyUpdate() override;

    // The element a touch at this screen point would reach (null if none).
    SceneObject* hitTest(glm::vec2 screenPoint) const;

private:
    Engine& engine_;
    std::map<int, Ref<SceneObject>> pressedByFinger_;
};

}  // namespace engine
