/*
 * Merges one surface value from each side of a contact into one; the enum's numeric order decides
 * whose rule applies.
 */
#include "engine/physics3d/PhysicMaterial.h"

#include <algorithm>

namespace engine {

float PhysicMaterial::combine(float a, PhysicMaterialCombine ruleA, float b, PhysicMaterialCombine ruleB) {
    // An Average 0.6 against a Minimum 0.2 gives 0.2.
    switch (std::max(ruleA, ruleB)) {
        case PhysicMaterialCombine::Minimum:
            return std::min(a, b);
        case PhysicMaterialCombine::Multiply:
            return a * b;
        case PhysicMaterialCombine::Maximum:
            return std::max(a, b);
        case PhysicMaterialCombine::Average:
            break;
    }
    return (a + b) * 0.5f;
}

}  // namespace engine
