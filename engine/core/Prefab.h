#pragma once
// A template: a named recipe that builds a fresh copy of some content.
// Each instantiation runs the recipe on a new root object named
// "<name>(Clone)", so copies never share state with the template.
#include <functional>
#include <string>

namespace engine {

class SceneObject;

struct Prefab {
    std::string name;
    std::function<void(SceneObject& root)> build;
    bool valid() const { return static_cast<bool>(build); }
};

}  // namespace engine
