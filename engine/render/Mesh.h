#pragma once
// Solid 3D meshes (a table, mallets, a puck) drawn through the main camera:
// flat-shaded triangles, back faces culled, painted far to near.
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Color.h"

namespace engine {

struct Mesh {
    std::vector<glm::vec3> positions;
    std::vector<std::uint32_t> indices;  // three per triangle, wound so cross(b - a, c - a) points outwards
    std::vector<Color> colors;           // per vertex; empty = the renderer's colour

    // Centred on the origin.
    static Mesh box(glm::vec3 size);
    // Upright along y, centred on the origin.
    static Mesh cylinder(float radius, float height, int segments = 32);
};

class MeshRenderer : public ComponentOf<MeshRenderer> {
public:
    std::shared_ptr<const Mesh> mesh;
    Color color = colors::white;
    bool lit = true;  // shade faces by their angle to a light from above
    // Lower orders are painted first whatever their depth: a floor and the
    // markings on it go under everything that stands on them.
    int sortingOrder = 0;
    // Never moves while the scene runs (a table, its rails): drawn into the
    // screen's still picture, which a window paints once and then copies.
    // Only a hint: a static mesh that moves after all is drawn where it is.
    bool isStatic = false;

    static void describe(TypeBuilder<MeshRenderer>& t);
};

}  // namespace engine
