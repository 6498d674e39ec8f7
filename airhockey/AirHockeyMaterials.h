#pragma once
// The physic materials of the three gameplay presets: index 0 arcade,
// 1 balanced, 2 simulation. The puck slides on air and bounces off the
// rails; the mallets grip it a little.
#include <array>

#include "engine/physics3d/PhysicMaterial.h"

namespace tumbletop {

std::array<engine::PhysicMaterial, 3> puckPhysicMaterials();
std::array<engine::PhysicMaterial, 3> malletPhysicMaterials();
// The rails' material, and the goal pockets' that stops the puck dead.
engine::PhysicMaterial railPhysicMaterial();
engine::PhysicMaterial pocketPhysicMaterial();

}  // namespace tumbletop
