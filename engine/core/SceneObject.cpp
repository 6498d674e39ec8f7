/*
 * Links objects into a tree in which each parent, or the scene for a root, owns its children.
 * Moving an object goes through detach(), which hands its ownership to setParent(), and each
 * relink bumps the epoch shared by all transforms so that cached world matrices are rebuilt. An
 * object is active only if its ancestors are too, so setActive() and setParent() compare that
 * state before and after the change and tell the lifecycle only when it flipped.
 */
#include "engine/core/SceneObject.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"

namespace engine {

SceneObject::SceneObject(Engine& engine, Scene* scene, std::string name)
    : engine_(engine), scene_(scene), name_(std::move(name)), transform_(*this) {}

SceneObject::~SceneObject() {
    // Children go first, while this object's components, name and transform still exist.
    children_.clear();
    components_.clear();
}

bool SceneObject::activeInHierarchy() const {
    for (const SceneObject* o = this; o; o = o->parent_)
        if (!o->activeSelf_) return false;
    return true;
}

// Under an inactive parent only the flag changes: activeInHierarchy() is false before and after,
// so the lifecycle hears nothing.
void SceneObject::setActive(bool active) {
    if (activeSelf_ == active) return;
    bool wasActive = activeInHierarchy();
    activeSelf_ = active;
    bool nowActive = activeInHierarchy();
    if (wasActive && !nowActive) engine_.lifecycle().objectDeactivated(*this);
    else if (!wasActive && nowActive) engine_.lifecycle().objectActivated(*this);
}

Component& SceneObject::attach(std::unique_ptr<Component> component) {
    component->object_ = this;
    // Taken before the move below empties the pointer. It stays valid when the vector grows, since
    // that moves the pointers and not the components.
    Component& ref = *component;
    components_.push_back(std::move(component));
    engine_.lifecycle().componentAttached(ref);
    return ref;
}

SceneObject* SceneObject::child(std::size_t index) const {
    return index < children_.size() ? children_[index].get() : nullptr;
}

SceneObject* SceneObject::findChild(std::string_view name) const {
    for (const auto& c : children_)
        if (!c->destroying_ && c->name_ == name) return c.get();
    return nullptr;
}

// Empty parts are skipped, so "a//b" finds the same as "a/b" and an empty path gives this object.
// A part with no match makes the result null and ends the walk.
SceneObject* SceneObject::find(std::string_view path) const {
    const SceneObject* at = this;
    while (!path.empty() && at) {
        auto slash = path.find('/');
        std::string_view head = path.substr(0, slash);
        at = head.empty() ? at : at->findChild(head);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<SceneObject*>(at);
}

int SceneObject::siblingIndex() const {
    const auto& list = parent_ ? parent_->children_ : scene_->roots_;
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return static_cast<int>(i);
    return 0;
}

void SceneObject::setSiblingIndex(int index) {
    auto& list = parent_ ? parent_->children_ : scene_->roots_;
    int from = siblingIndex();
    auto self = std::move(list[static_cast<std::size_t>(from)]);
    list.erase(list.begin() + from);
    // The index counts places after the removal: moving A to 2 in A B C D leaves B C D, then gives
    // B C A D. A negative or too large index puts the object last.
    if (index < 0 || index > static_cast<int>(list.size())) index = static_cast<int>(list.size());
    list.insert(list.begin() + index, std::move(self));
}

bool SceneObject::isChildOf(const SceneObject& ancestor) const {
    for (const SceneObject* p = parent_; p; p = p->parent_)
        if (p == &ancestor) return true;
    return false;
}

std::string SceneObject::path() const {
    std::string out = name_;
    for (const SceneObject* p = parent_; p; p = p->parent_) out = p->name_ + "/" + out;
    return out;
}

std::unique_ptr<SceneObject> SceneObject::detach() {
    auto& list = parent_ ? parent_->children_ : scene_->roots_;
    for (auto it = list.begin(); it != list.end(); ++it)
        if (it->get() == this) {
            // Ownership leaves the list before the erase, which would otherwise destroy this
            // object inside its own method.
            auto self = std::move(*it);
            list.erase(it);
            // scene_ is left as it was: setParent(nullptr) needs it to find the list of roots.
            parent_ = nullptr;
            Transform::changed();
            return self;
        }
    return nullptr;
}

void SceneObject::setSceneRecursive(Scene* scene) {
    scene_ = scene;
    for (auto& c : children_) c->setSceneRecursive(scene);
}

void SceneObject::setParent(SceneObject* parent, bool keepWorld) {
    if (parent == parent_) return;
    if (parent == this || (parent && parent->isChildOf(*this))) return;  // would make a loop
    // The world matrix and the active state both run through the old parent, so they are read
    // before detach() cuts that link.
    glm::mat4 world = transform_.localToWorldMatrix();
    bool wasActive = activeInHierarchy();
    auto self = detach();
    if (parent) {
        parent_ = parent;
        Transform::changed();
        setSceneRecursive(parent->scene_);
        parent->children_.push_back(std::move(self));
    } else {
        scene_->roots_.push_back(std::move(self));
    }
    if (keepWorld) {
        // With an unrotated, unscaled parent at x = 10, an object at world x = 12 gets local x =
        // 2.
        glm::mat4 local = parent ? parent->transform().worldToLocalMatrix() * world : world;
        transform_.setLocalPosition(glm::vec3(local[3]));
        glm::vec3 scale(glm::length(glm::vec3(local[0])), glm::length(glm::vec3(local[1])),
                        glm::length(glm::vec3(local[2])));
        transform_.setLocalScale(scale);
        // Dividing each column by its length leaves pure rotation. A zero scale divides by 1
        // instead, so the column stays zero and no NaN arises.
        const glm::mat3 rot{glm::vec3(local[0]) / (scale.x == 0 ? 1 : scale.x),
                            glm::vec3(local[1]) / (scale.y == 0 ? 1 : scale.y),
                            glm::vec3(local[2]) / (scale.z == 0 ? 1 : scale.z)};
        transform_.setLocalRotation(glm::quat_cast(rot));
    }
    // Compared once the object is linked and placed, so the lifecycle sees it in its new position.
    bool nowActive = activeInHierarchy();
    if (wasActive && !nowActive) engine_.lifecycle().objectDeactivated(*this);
    else if (!wasActive && nowActive) engine_.lifecycle().objectActivated(*this);
}

void SceneObject::sendMessage(std::string_view operation, const Arg& arg) {
    // A snapshot: a receiver may add components while we walk.
    std::vector<Ref<Component>> receivers;
    for (auto& c : components_)
        if (c->hasOperation(operation)) receivers.emplace_back(c.get());
    for (auto& r : receivers)
        if (Component* c = r.get(); c && !c->isDestroying()) c->call(operation, arg);
}

}  // namespace engine
