#pragma once
// A picture by name: an art catalogue entry ("animal/sheep") that the
// renderer draws; an empty name draws a plain rectangle in the tint colour.
#include <string>

#include <nlohmann/json.hpp>

namespace engine {

struct Sprite {
    std::string name;
    bool silhouette = false;  // the same picture in one colour (the tint)

    bool valid() const { return !name.empty(); }
    bool operator==(const Sprite&) const = default;
    nlohmann::json toJson() const {
        if (!valid()) return nullptr;
        return silhouette ? name + " (silhouette)" : name;
    }
};

inline Sprite picture(std::string name) { return Sprite{std::move(name), false}; }
inline Sprite silhouetteOf(std::string name) { return Sprite{std::move(name), true}; }

}  // namespace engine
