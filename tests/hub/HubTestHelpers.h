/*
 * Turns scene paths in a test world into a screen position or an active flag, and counts names in
 * a list; a path that finds nothing gives (-1, -1) or false.
 */
#pragma once
// Small readers shared by the hub's tests.
#include <glm/glm.hpp>
#include <string_view>

#include "engine/core/Engine.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/TestWorld.h"

namespace tumbletop::testing {

// The centre of an interface element in screen pixels.
inline glm::vec2 screenCentreOf(TestWorld& w, std::string_view path) {
    engine::SceneObject* o = w.find(path);
    if (!o) return glm::vec2(-1);
    auto corners = engine::rectOf(*o).worldCorners();
    // Corners 0 and 2 are diagonally opposite, so their mean is the centre: (100, 40) and (300,
    // 80) give (200, 60).
    return glm::vec2(corners[0] + corners[2]) * 0.5f;
}

inline bool activeSelf(TestWorld& w, std::string_view path) {
    engine::SceneObject* o = w.find(path);
    return o && o->activeSelf();
}

inline bool activeInHierarchy(TestWorld& w, std::string_view path) {
    engine::SceneObject* o = w.find(path);
    return o && o->activeInHierarchy();
}

inline int countOf(const std::vector<std::string>& names, std::string_view name) {
    int n = 0;
    for (const auto& s : names) n += s == name;
    return n;
}

}  // namespace tumbletop::testing
