/*
 * Creates and looks up objects in a scene, and keeps the list of scene builders by name and build
 * index. Creation goes through the Engine, while path lookup picks a root here and leaves the rest
 * to SceneObject::find.
 */
#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"

namespace engine {

Scene::Scene(Engine& engine, std::string name, int buildIndex)
    : engine_(engine), name_(std::move(name)), buildIndex_(buildIndex) {}

// Defaulted here because the header only forward-declares SceneObject, and destroying the roots
// needs the complete type.
Scene::~Scene() = default;

SceneObject& Scene::createObject(std::string name, SceneObject* parent) {
    return engine_.createObjectIn(*this, std::move(name), parent);
}

SceneObject* Scene::findByPath(std::string_view path) const {
    auto slash = path.find('/');
    std::string_view head = path.substr(0, slash);
    for (const auto& root : roots_) {
        if (root->isDestroying() || root->name() != head) continue;
        if (slash == std::string_view::npos) return root.get();
        // With no match below this root, a later root of the same name may still have it.
        if (SceneObject* found = root->find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

void SceneRegistry::add(std::string name, int buildIndex, SceneBuilder build) {
    // Registering a name again replaces its entry. Pointers returned by find may dangle after an
    // add.
    std::erase_if(entries_, [&](const SceneEntry& e) { return e.name == name; });
    entries_.push_back(SceneEntry{std::move(name), buildIndex, std::move(build)});
}

const SceneEntry* SceneRegistry::find(std::string_view name) const {
    for (const auto& e : entries_)
        if (e.name == name) return &e;
    return nullptr;
}

const SceneEntry* SceneRegistry::findByIndex(int buildIndex) const {
    for (const auto& e : entries_)
        if (e.buildIndex == buildIndex) return &e;
    return nullptr;
}

std::vector<std::string> SceneRegistry::names() const {
    std::vector<std::string> out;
    for (const auto& e : entries_) out.push_back(e.name);
    return out;
}

}  // namespace engine
