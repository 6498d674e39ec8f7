#pragma once
// A 3D scene's triangles, in painting order (far to near), split into the
// still picture a window keeps and what it paints over that picture each
// frame. Painting the two one after the other gives the picture painting them
// all in order gives.
#include <vector>

#include "engine/render/Geometry.h"

namespace engine {

struct PaintedTriangle {
    geometry::Vertex v[3];
    bool still = false;  // of a static mesh
};

struct StillSplit {
    // Every opaque still triangle, in order.
    geometry::Triangles still;
    // The moving and see-through triangles, and again each still one painted
    // after one of those where it may cover it (a rail in front of the puck).
    geometry::Triangles over;
};

// `width` x `height`: the screen in pixels; what lies outside it is never seen.
StillSplit splitStill(const std::vector<PaintedTriangle>& inOrder, int width, int height);

}  // namespace engine
