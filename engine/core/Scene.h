#pragma once
// A loaded scene: the root objects it owns. Scenes are code: a builder
// registered under the scene's name and build index creates the content.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Engine;
class SceneObject;

class Scene {
public:
    Scene(Engine& engine, std::string name, int buildIndex);
    ~Scene();

    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }

    SceneObject& createObject(std::string name, SceneObject* parent = nullptr);
    const std::vector<std::unique_ptr<SceneObject>>& roots() const { return roots_; }
    // A root's name, or a path from a root ("Canvas/Panel/Button").
    SceneObject* findByPath(std::string_view path) const;

private:
    friend class SceneObject;
    friend class Engine;
    Engine& engine_;
    std::string name_;
    int buildIndex_;
    std::vector<std::unique_ptr<SceneObject>> roots_;
};

using SceneBuilder = std::function<void(Engine&)>;

struct SceneEntry {
    std::string name;
    int buildIndex;
    SceneBuilder build;
};

class SceneRegistry {
public:
    void add(std::string name, int buildIndex, SceneBuilder build);
    const SceneEntry* find(std::string_view name) const;
    const SceneEntry* findByIndex(int buildIndex) const;
    std::vector<std::string> names() const;

private:
    std::vector<SceneEntry> entries_;
};

}  // namespace engine
