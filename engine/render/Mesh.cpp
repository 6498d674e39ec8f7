/*
 * Builds boxes and cylinders as plain triangle lists around the origin. Both append positions
 * first and then indices counted from the old vertex count, so that order matters. Faces don't
 * share vertices, and the colours stay empty, which leaves the colour to the renderer.
 */
#include "engine/render/Mesh.h"

#include <cmath>
#include <numbers>

namespace engine {

Mesh Mesh::box(glm::vec3 size) {
    Mesh m;
    const glm::vec3 h = size * 0.5f;
    // Each face: its normal and two axes with cross(u, v) = normal.
    const glm::vec3 faces[6][3] = {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}},  {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
                                   {{0, 1, 0}, {0, 0, 1}, {1, 0, 0}},  {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
                                   {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, -1}, {0, 1, 0}, {1, 0, 0}}};
    for (const auto& f : faces) {
        const auto base = static_cast<std::uint32_t>(m.positions.size());
        glm::vec3 c = f[0] * h, u = f[1] * h, v = f[2] * h;
        // Corners go round the face so that the first triangle's cross product is 4 * cross(u, v),
        // pointing outwards. Swapping two would turn the face inwards, where it is culled.
        m.positions.insert(m.positions.end(), {c - u - v, c + u - v, c + u + v, c - u + v});
        m.indices.insert(m.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    return m;
}

Mesh Mesh::cylinder(float radius, float height, int segments) {
    Mesh m;
    // Fewer than three sides would enclose no volume.
    segments = std::max(3, segments);
    const float top = height * 0.5f, bottom = -height * 0.5f;
    auto ring = [&](float y, int i) {
        float a = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(segments);
        return glm::vec3(radius * std::cos(a), y, radius * std::sin(a));
    };
    auto add = [&](glm::vec3 a, glm::vec3 b, glm::vec3 c) {
        const auto base = static_cast<std::uint32_t>(m.positions.size());
        m.positions.insert(m.positions.end(), {a, b, c});
        m.indices.insert(m.indices.end(), {base, base + 1, base + 2});
    };
    for (int i = 0; i < segments; ++i) {
        glm::vec3 a = ring(bottom, i), b = ring(bottom, i + 1), c = ring(top, i + 1), d = ring(top, i);
        // Two triangles for the side, then one for each cap, so 32 segments give 128. The vertex
        // order differs between them to keep every one facing outwards.
        add(a, c, b);
        add(a, d, c);
        add(glm::vec3(0, top, 0), c, d);
        add(glm::vec3(0, bottom, 0), a, b);
    }
    return m;
}

void MeshRenderer::describe(TypeBuilder<MeshRenderer>& t) {
    t.field("color", &MeshRenderer::color);
    t.property("triangles", [](const MeshRenderer& r) {
        return r.mesh ? static_cast<int>(r.mesh->indices.size() / 3) : 0;
    });
}

}  // namespace engine
