#pragma once
// The table camera's field of view, fitted every frame to the narrowest that
// shows the whole table (rails and goal pockets) from where the camera stands
// and on the screen's shape, with the far end below the score plate. The
// views only say where the camera stands and where it looks.
#include <glm/glm.hpp>
#include <span>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace tumbletop {

// Where the frame ends, as fractions of the way from the centre to each edge.
struct FrameLimits {
    float top = 0.72f;  // the score plate takes the top of the screen
    float bottom = 0.95f;
    float side = 0.95f;
};

// The narrowest vertical field of view, in degrees, in which points given in
// the camera's own axes (x right, y up, z ahead) all fall inside `limits` on
// a screen `aspect` wide per unit of height. Points behind the camera are
// ignored; none ahead of it gives 0.
float fieldOfViewToShow(std::span<const glm::vec3> pointsInCamera, float aspect, const FrameLimits& limits);

class TableFraming : public engine::ComponentOf<TableFraming> {
public:
    engine::Ref<engine::SceneObject> table;
    // The table's box in its own space: its centre and half sizes.
    glm::vec3 centre{0};
    glm::vec3 halfExtent{0.6f, 0.1f, 1.25f};
    FrameLimits limits;

    static void describe(engine::TypeBuilder<TableFraming>& t);

protected:
    void lateUpdate() override;
};

}  // namespace tumbletop
