#pragma once
#include "airhockey/MatchObjects.h"

namespace engine {
class Engine;
}

namespace tumbletop {

inline constexpr const char* kAirHockeyScene = "Game3_AirHockey";
inline constexpr int kAirHockeyBuildIndex = 6;  // game 3 of the menu

// The table in 3D (rails, goals, mallets, puck, camera, score overlay).
AirHockeyTable buildAirHockeyTable(engine::Engine& engine);
// The table, then the match's objects (addMatchObjects).
void buildAirHockeyScene(engine::Engine& engine);
void registerAirHockeyScenes(engine::Engine& engine);

}  // namespace tumbletop
