#pragma once
// How engine values appear in dumps: vectors as arrays, colours as [r,g,b,a].
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

#include "engine/core/Handle.h"

namespace engine {

class SceneObject;
class Component;
std::string objectPathOf(const SceneObject* object);
std::string componentLabelOf(const Component* component);

inline nlohmann::json toJson(const glm::vec2& v) { return {v.x, v.y}; }
inline nlohmann::json toJson(const glm::vec3& v) { return {v.x, v.y, v.z}; }
inline nlohmann::json toJson(const glm::vec4& v) { return {v.x, v.y, v.z, v.w}; }
inline nlohmann::json toJson(const glm::ivec2& v) { return {v.x, v.y}; }

template <class T>
nlohmann::json toJson(const Ref<T>& ref) {
    T* p = ref.get();
    // An unset Ref and one whose target has died both come out as JSON null.
    if (!p) return nullptr;
    if constexpr (std::is_base_of_v<SceneObject, T>) return objectPathOf(p);
    else return componentLabelOf(p);
}

// Class types other than these two are kept out, so they need a toJson() member or an overload of
// their own.
template <class T>
    requires(!std::is_class_v<T> || std::is_same_v<T, std::string> || std::is_same_v<T, nlohmann::json>)
nlohmann::json toJson(const T& value) {
    if constexpr (std::is_enum_v<T>) return static_cast<int>(value);
    else return nlohmann::json(value);
}

template <class T>
    requires requires(const T& t) { t.toJson(); }
nlohmann::json toJson(const T& value) {
    return value.toJson();
}

// Last, so that lists of any of the kinds above find their element's overload.
template <class T>
nlohmann::json toJson(const std::vector<T>& items) {
    nlohmann::json out = nlohmann::json::array();
    // `const T&`, not `auto`: a vector<bool>'s element is a proxy class in libc++.
    for (const T& item : items) out.push_back(toJson(item));
    return out;
}

}  // namespace engine
