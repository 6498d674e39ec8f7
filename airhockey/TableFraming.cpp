/*
 * Fits the camera's vertical field of view to a box around the table once per frame. The box's
 * eight corners are moved into the camera's axes, and the widest angle that one of them demands
 * becomes the field of view.
 */
#include "airhockey/TableFraming.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"

namespace tumbletop {

namespace {
constexpr float kNearest = 0.01f;  // nearer than this a point counts as behind
constexpr float kWidest = 100;     // degrees
}  // namespace

float fieldOfViewToShow(std::span<const glm::vec3> pointsInCamera, float aspect, const FrameLimits& limits) {
    float tangent = 0;
    for (const glm::vec3& p : pointsInCamera) {
        if (p.z < kNearest) continue;
        const float x = p.x / p.z, y = p.y / p.z;
        // Each ratio is the tangent of half the angle this point needs: y 0.36 at z 1 with top
        // 0.72 gives 0.5, about 53 degrees in full.
        tangent = std::max({tangent, y / limits.top, -y / limits.bottom, std::abs(x) / (limits.side * aspect)});
    }
    return std::min(glm::degrees(2 * std::atan(tangent)), kWidest);
}

void TableFraming::lateUpdate() {
    auto* camera = getComponent<engine::Camera>();
    if (!camera || !table) return;
    const engine::Screen& screen = engine().screen();
    if (screen.width <= 0 || screen.height <= 0) return;
    std::array<glm::vec3, 8> corners;
    for (int i = 0; i < 8; ++i) {
        const glm::vec3 sign((i & 1) ? 1 : -1, (i & 2) ? 1 : -1, (i & 4) ? 1 : -1);
        const glm::vec3 world = table->transform().transformPoint(centre + sign * halfExtent);
        // The camera's own axes without its (rig's) scale, which does not change the view.
        const glm::vec3 local = glm::inverse(transform().rotation()) * (world - transform().position());
        corners[static_cast<std::size_t>(i)] = local;
    }
    const float fov = fieldOfViewToShow(corners, static_cast<float>(screen.width) / static_cast<float>(screen.height),
                                        limits);
    // Zero means no corner lies ahead, so the camera keeps its last angle.
    if (fov > 0) camera->fieldOfView = fov;
}

void TableFraming::describe(engine::TypeBuilder<TableFraming>&) {}

}  // namespace tumbletop
