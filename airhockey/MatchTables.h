#pragma once
// The match's fixed tables: the five camera views and the three gameplay
// presets. Plain data, no engine, so the tables read like a designer's sheet.
#include <array>
#include <glm/glm.hpp>
#include <optional>
#include <string_view>

namespace tumbletop::airhockey {

struct CameraView {
    glm::vec3 position;     // camera local position
    glm::vec3 eulerAngles;  // camera local Euler angles, degrees
    bool immediate;         // set at once (views 0 and 4) rather than as a move's target
};

inline constexpr std::array<CameraView, 5> kCameraViews{{
    {{0.7f, 0.6f, -0.8f}, {45, 305, 0}, true},  // 0: attract mode
    {{0, 0.33f, -1.6f}, {10, 0, 0}, false},     // 1: low, behind player 1
    {{0, 0.5f, -1.5f}, {30, 0, 0}, false},      // 2: the default match view
    {{0, 1.1f, -1.5f}, {45, 0, 0}, false},      // 3: high
    {{0, 1.4f, 0}, {90, -90, 0}, true},         // 4: top view, used for "2P"
}};

// The camera view when nothing valid is stored.
inline constexpr int kDefaultMatchView = 2;

// Beyond these (table space: |x|, |z|) the puck is off the table: past the
// rails at the sides, past the goal pockets at the ends.
inline constexpr glm::vec2 kPuckBounds{0.7f, 1.4f};

struct GameplayPreset {
    std::string_view name;
    float puckSpeedLimit;
    float puckMass;
    float puckDrag;
    float puckAngularDrag;
    int material;  // index into the puck's and the mallets' three materials
    int followSpeed;
};

inline constexpr std::array<GameplayPreset, 3> kGameplayPresets{{
    {"arcade", 3, 0.01f, 0, 0.5f, 0, 15},
    {"balanced", 4.15f, 0.03f, 0.1f, 0.5f, 1, 25},
    {"simulation", 12, 0.06f, 0.5f, 0.5f, 2, 35},
}};

inline std::optional<GameplayPreset> findGameplayPreset(std::string_view name) {
    for (const GameplayPreset& p : kGameplayPresets)
        if (p.name == name) return p;
    return std::nullopt;
}

// The debug window's button cycles simulation -> arcade -> balanced -> simulation.
inline std::string_view nextGameplayPreset(std::string_view name) {
    if (name == "simulation") return "arcade";
    if (name == "arcade") return "balanced";
    return "simulation";
}

}  // namespace tumbletop::airhockey
