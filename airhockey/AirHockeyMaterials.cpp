/*
 * Supplies the friction and bounciness of the puck, mallets, rails and goal pockets as plain
 * values built anew on each call, so changing one returned material leaves later calls as they
 * were. From one puck or mallet preset to the next, friction rises and bounciness falls.
 */
#include "airhockey/AirHockeyMaterials.h"

namespace tumbletop {

using engine::PhysicMaterial;
using engine::PhysicMaterialCombine;

std::array<PhysicMaterial, 3> puckPhysicMaterials() {
    // Bounciness wins over the rails' (Maximum): the preset decides how lively the puck is.
    return {
        PhysicMaterial{"PuckArcade", 0, 0.95f, PhysicMaterialCombine::Minimum, PhysicMaterialCombine::Maximum},
        PhysicMaterial{"PuckBalanced", 0.02f, 0.85f, PhysicMaterialCombine::Minimum, PhysicMaterialCombine::Maximum},
        PhysicMaterial{"PuckSimulation", 0.05f, 0.75f, PhysicMaterialCombine::Minimum, PhysicMaterialCombine::Maximum}};
}

std::array<PhysicMaterial, 3> malletPhysicMaterials() {
    // Follows the puck's preset order, so one index fits both arrays; the scene starts the puck
    // and the mallets on index 1.
    return {
        PhysicMaterial{"MalletArcade", 0, 0.6f, PhysicMaterialCombine::Minimum, PhysicMaterialCombine::Average},
        PhysicMaterial{"MalletBalanced", 0.1f, 0.5f, PhysicMaterialCombine::Minimum, PhysicMaterialCombine::Average},
        PhysicMaterial{"MalletSimulation", 0.2f, 0.4f, PhysicMaterialCombine::Minimum, PhysicMaterialCombine::Average}};
}

PhysicMaterial railPhysicMaterial() {
    return PhysicMaterial{"Rail", 0, 0.9f, PhysicMaterialCombine::Minimum, PhysicMaterialCombine::Average};
}

PhysicMaterial pocketPhysicMaterial() {
    return PhysicMaterial{"Pocket", 0.3f, 0, PhysicMaterialCombine::Maximum, PhysicMaterialCombine::Minimum};
}

}  // namespace tumbletop
