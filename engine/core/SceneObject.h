/*
 * Declares the tree node that components hang on, with the templates that add and search
 * components. addComponent builds the component and hands it to attach, which takes ownership and
 * reports it to the lifecycle. The search templates test with dynamic_cast, so asking for a base
 * class also finds components derived from it. The pointers they return do not own the component
 * and must not be used after it is gone.
 */
#pragma once
// A scene object: name, tag, layer, active flag, transform, children and
// components. It owns its children and its components.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Arg.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"

namespace engine {

class Component;
class Engine;
class Scene;

class SceneObject : public Handled {
public:
    SceneObject(Engine& engine, Scene* scene, std::string name);
    ~SceneObject();

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    int layer() const { return layer_; }
    void setLayer(int layer) { layer_ = layer; }

    // This object's own flag; an inactive ancestor still makes activeInHierarchy false.
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    void setActive(bool active);
    // findChild and Scene::findByPath skip such objects, but child and childCount still include
    // them.
    bool isDestroying() const { return destroying_; }

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    SceneObject* parent() const { return parent_; }
    // Moves this object under `parent` (null = scene root). With
    // `keepWorld` the world placement stays as it was.
    void setParent(SceneObject* parent, bool keepWorld = true);
    std::size_t childCount() const { return children_.size(); }
    SceneObject* child(std::size_t index) const;
    SceneObject* findChild(std::string_view name) const;  // direct child by name
    SceneObject* find(std::string_view path) const;       // "a/b/c" below this object
    int siblingIndex() const;
    void setSiblingIndex(int index);  // -1 = last
    bool isChildOf(const SceneObject& ancestor) const;
    std::string path() const;

    template <class T, class... Args>
    T& addComponent(Args&&... args);
    template <class T>
    T* getComponent() const;
    template <class T>
    std::vector<T*> getComponents() const;
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Calls the named operation on every component that has it (none is fine).
    void sendMessage(std::string_view operation, const Arg& arg = {});

    Engine& engine() const { return engine_; }
    Scene* scene() const { return scene_; }

private:
    friend class Engine;
    friend class Scene;
    friend class Lifecycle;

    Component& attach(std::unique_ptr<Component> component);
    // The caller receives ownership; dropping the result destroys the object and everything below
    // it.
    std::unique_ptr<SceneObject> detach();
    void setSceneRecursive(Scene* scene);

    Engine& engine_;
    // Must not be null while parent_ is null, since the sibling list is then scene_->roots_.
    Scene* scene_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool destroying_ = false;
    Transform transform_;
    // Null for a root. It does not own: the parent owns this object through children_.
    SceneObject* parent_ = nullptr;
    std::vector<std::unique_ptr<SceneObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

template <class T, class... Args>
T& SceneObject::addComponent(Args&&... args) {
    // The component's constructor runs before attach sets object_, so it cannot rely on its scene
    // object yet.
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *component;
    attach(std::move(component));
    return ref;
}

template <class T>
T* SceneObject::getComponent() const {
    // The first match in order of attachment wins.
    for (const auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
}

template <class T>
std::vector<T*> SceneObject::getComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
}

template <class T>
T* SceneObject::getComponentInChildren(bool includeInactive) const {
    // Checked again at each child, so an inactive branch is skipped whole.
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (T* t = getComponent<T>()) return t;
    // Depth first: a match below the first child wins over one on the second child itself.
    for (const auto& ch : children_)
        if (T* t = ch->getComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

}  // namespace engine
