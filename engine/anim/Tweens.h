#pragma once
// Float, colour and position tweens on an object under a key, with a
// duration, an easing, a per-step callback and a completion callback.
// Stopping a key ends its tweens where they are, without completion. A
// tween whose object has died ends silently. Tweens run in game time.
#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Handle.h"
#include "engine/render/Color.h"

namespace engine {

class Engine;
class SceneObject;

enum class Ease { Linear, QuadOut, QuadIn, QuadInOut, BackOut };
// Easing written out here: a handful of one-line curves is clearer than a
// dependency, and they are tested against their end points and midpoints.
float applyEase(Ease ease, float t);

class Tweens : public EngineSystem {
public:
    explicit Tweens(Engine& engine) : engine_(engine) {}

    using Id = std::uint64_t;
    Id tweenFloat(SceneObject& target, std::string key, float from, float to, float duration, Ease ease,
                  std::function<void(float)> onStep, std::function<void()> onComplete = {});
    Id tweenColor(SceneObject& target, std::string key, Color from, Color to, float duration, Ease ease,
                  std::function<void(Color)> onStep, std::function<void()> onComplete = {});
    // Moves the object's local position.
    Id tweenPosition(SceneObject& target, std::string key, glm::vec3 to, float duration, Ease ease,
                     std::function<void()> onComplete = {});

    void stop(std::string_view key);
    void stop(Id id);
    bool running(std::string_view key) const;
    std::size_t count() const { return tweens_.size(); }

    void update() override;
    void sceneUnloading() override {}
    bool animating() const override { return !tweens_.empty(); }

private:
    struct Tween {
        Id id;
        Ref<SceneObject> target;
        std::string key;
        float duration;
        float elapsed = 0;
        Ease ease;
        std::function<void(float)> step;  // eased progress 0..1
        std::function<void()> complete;
        bool stopped = false;
    };
    Id add(Tween t);

    Engine& engine_;
    std::vector<Tween> tweens_;
    Id nextId_ = 0;
};

}  // namespace engine
