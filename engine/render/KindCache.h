#pragma once
// Whether a component is of a kind, answered once per concrete type and kept:
// the draw list asks it of every component every frame, and a failed
// dynamic_cast walks the type's whole base tree each time.
#include <typeinfo>
#include <unordered_map>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"

namespace engine {

// `test` is a pure function of the component's type (a chain of dynamic_casts);
// each lambda is a type of its own, so each keeps its own answers.
template <class Test>
bool kindOf(const Component& c, Test test) {
    thread_local std::unordered_map<const std::type_info*, bool> known;
    const std::type_info* type = &typeid(c);
    auto it = known.find(type);
    if (it == known.end()) it = known.emplace(type, test(c)).first;
    return it->second;
}

// The object's first component of type T, as getComponent, skipping the others by their type.
template <class T>
T* firstOfKind(const SceneObject& o) {
    for (const auto& c : o.components())
        if (kindOf(*c, [](const Component& k) { return dynamic_cast<const T*>(&k) != nullptr; }))
            return dynamic_cast<T*>(c.get());
    return nullptr;
}

}  // namespace engine
