#pragma once
// Triangles for everything the renderers draw: plain and rounded panels,
// the catalogue's procedural shapes, thick polylines, round dots, and the
// part of a picture that a filled image shows. Backend-free, so the window
// and the offscreen renderer draw exactly the same thing.
//
// Shapes are built in a unit box (0..1 on both axes, y up) and then mapped
// onto a quad on the screen. Each vertex carries a texture coordinate: into
// the picture being drawn, or, for plain geometry, into the round "ink"
// texture (a soft-edged white disc) whose centre is solid white. Sampling
// the disc's edge gives shapes smooth rims without any other machinery.
#include <array>
#include <glm/glm.hpp>
#include <string_view>
#include <vector>

#include "engine/render/Color.h"

namespace engine::geometry {

struct Vertex {
    glm::vec2 position{0};
    glm::vec2 uv{0.5f};  // (0.5, 0.5) = solid ink
    Color color = colors::white;
    bool operator==(const Vertex&) const = default;
};
using Triangles = std::vector<Vertex>;  // three vertices per triangle

inline constexpr glm::vec2 kSolid{0.5f, 0.5f};

// What a filled image keeps of its picture (unit box coordinates).
enum class FillKind { Horizontal, Vertical, Radial360 };
struct Fill {
    FillKind kind = FillKind::Horizontal;
    int origin = 0;  // horizontal: 0 left, 1 right; vertical: 0 bottom, 1 top; radial: 0 bottom, 1 right, 2 top, 3 left
    bool clockwise = true;
    float amount = 1;  // 0..1
    bool operator==(const Fill&) const = default;
};

// A quad's corners on the screen: bottom-left, top-left, top-right, bottom-right.
using Quad = std::array<glm::vec2, 4>;

// The whole unit box with texture coordinates 0..1 (v = 0 at the bottom).
Triangles unitQuad(Color color);
// A rectangle of the unit box, textured with the same part of the texture.
Triangles subQuad(glm::vec2 min, glm::vec2 max, Color color, bool flipX = false);
// The unit box with rounded corners; radius and size in the same units (pixels).
// The corners sample the ink disc, so their edges come out smooth.
Triangles roundedBox(glm::vec2 sizePixels, float radiusPixels, Color color);
// A disc filling the box, from the ink texture.
Triangles disc(glm::vec2 centre, glm::vec2 radius, Color color);
// A convex or star-shaped polygon around `centre`, solid.
Triangles fan(glm::vec2 centre, const std::vector<glm::vec2>& outline, Color color);

// The catalogue's procedural shapes, centred in the unit box; `pips` for "die".
// An unknown shape gives no triangles.
Triangles proceduralShape(std::string_view shape, Color color, int pips, glm::vec2 sizePixels);

// Keeps the part of the unit box that the fill shows (interpolating all attributes).
Triangles clipToFill(const Triangles& in, const Fill& fill);
// Maps unit-box positions onto the quad (bilinear, so projected quads work too).
void mapToQuad(Triangles& triangles, const Quad& quad);
// Scales positions within a sub-rectangle of the unit box.
void fitInto(Triangles& triangles, glm::vec2 min, glm::vec2 max);
// The centred part of a box of `box` pixels that keeps a picture's aspect (width / height).
std::pair<glm::vec2, glm::vec2> aspectFit(glm::vec2 box, float aspect);

// A line of the given width through the points, with round joins and ends.
Triangles strokePolyline(const std::vector<glm::vec2>& points, float width, Color color, bool loop);

}  // namespace engine::geometry
