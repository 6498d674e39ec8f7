#pragma once
// World-space drawing components: sprites and polylines.
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/render/Color.h"
#include "engine/render/Sprite.h"

namespace engine {

class SpriteRenderer : public ComponentOf<SpriteRenderer> {
public:
    Sprite sprite;
    Color color = colors::white;
    glm::vec2 size{1, 1};  // in world units before the object's scale
    int sortingOrder = 0;
    bool flipX = false;

    static void describe(TypeBuilder<SpriteRenderer>& t) {
        t.field("sprite", &SpriteRenderer::sprite);
        t.field("color", &SpriteRenderer::color);
    }
};

class LineRenderer : public ComponentOf<LineRenderer> {
public:
    std::vector<glm::vec3> positions;  // world points (or local, see useWorldSpace)
    bool loop = false;                 // closes the line back to the first point
    float width = 4;
    Color color = colors::white;
    bool useWorldSpace = true;
    int sortingOrder = 0;

    int positionCount() const { return static_cast<int>(positions.size()); }
    void setPositionCount(int n) { positions.resize(static_cast<std::size_t>(n < 0 ? 0 : n)); }
    void setPosition(int i, glm::vec3 p) {
        if (i >= 0 && i < positionCount()) positions[static_cast<std::size_t>(i)] = p;
    }

    static void describe(TypeBuilder<LineRenderer>& t) {
        t.property("positionCount", [](const LineRenderer& l) { return l.positionCount(); });
        t.field("loop", &LineRenderer::loop);
    }
};

}  // namespace engine
