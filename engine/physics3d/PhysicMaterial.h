#pragma once
// How two touching surfaces slide and bounce. A collider holds its material
// by value; a scene keeps its materials (arcade, balanced...) as named values
// and copies the chosen one onto its colliders.
#include <string>

namespace engine {

// How the values of the two materials in a contact become one. When the two
// rules differ the stronger one wins: Maximum > Multiply > Minimum > Average.
enum class PhysicMaterialCombine { Average = 0, Minimum = 1, Multiply = 2, Maximum = 3 };

struct PhysicMaterial {
    std::string name = "Default";
    float friction = 0.6f;  // 0 = ice; sliding friction coefficient
    float bounciness = 0;   // 0 = no bounce, 1 = bounces back at full speed
    PhysicMaterialCombine frictionCombine = PhysicMaterialCombine::Average;
    PhysicMaterialCombine bounceCombine = PhysicMaterialCombine::Average;

    static float combine(float a, PhysicMaterialCombine ruleA, float b, PhysicMaterialCombine ruleB);
};

}  // namespace engine
