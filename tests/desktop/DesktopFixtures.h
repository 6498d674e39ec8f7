#pragma once
// Small scenes for the desktop tests, built in code like any scene.
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>

#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace tumbletop::testing {

// Registers `build` as the scene "Fixture" (load it with w.load("Fixture")).
inline std::function<void(engine::Engine&)> fixtureScene(std::function<void(engine::Engine&)> build) {
    return [build = std::move(build)](engine::Engine& e) { e.scenes().add("Fixture", 0, build); };
}

// An element of `size` centred at `at` (canvas units from the canvas's centre).
inline engine::SceneObject& element(engine::SceneObject& parent, std::string name, glm::vec2 at, glm::vec2 size) {
    engine::SceneObject& o = parent.engine().createObject(std::move(name), &parent);
    engine::RectTransform& r = engine::rectOf(o);
    r.sizeDelta = size;
    r.setAnchoredPosition(at);
    return o;
}

// Sets (or with null, removes) an environment variable for the scope's life (SDL's drivers).
class EnvironmentVariable {
public:
    EnvironmentVariable(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~EnvironmentVariable() {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }
    EnvironmentVariable(const EnvironmentVariable&) = delete;
    EnvironmentVariable& operator=(const EnvironmentVariable&) = delete;

private:
    const char* name_;
    std::optional<std::string> old_;
};

}  // namespace tumbletop::testing
