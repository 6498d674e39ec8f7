/*
 * Registers one overlay template for each level, holding the touch areas and the hidden rings that
 * mark a found difference. The builder runs on the template's root and takes its geometry from
 * differenceAreas, so overlay and pictures share one source.
 */
#include "minigames/differences/DifferenceTemplates.h"

#include <algorithm>
#include <string>

#include "engine/core/Engine.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "minigames/differences/DifferenceLevels.h"

namespace tumbletop {

namespace {

// The areas become the root's children in the order of the changes, each with its ring as first
// child; the game finds them by these positions.
void buildOverlay(engine::SceneObject& root, const DifferenceLevel& level) {
    engine::Engine& engine = root.engine();
    engine::rectOf(root).setSize(glm::vec2(kPictureSide));
    const auto areas = differenceAreas(level);
    for (std::size_t k = 0; k < areas.size(); ++k) {
        const DifferenceArea& a = areas[k];
        engine::SceneObject& area = engine.createObject("Area" + std::to_string(k), &root);
        engine::rectOf(area).setSize({a.width, a.height});
        area.transform().setLocalPosition({a.x, a.y, 0});
        area.addComponent<engine::BoxCollider2D>().size = {a.width, a.height};

        // A ring round the difference, a little larger than the area's longer side.
        engine::SceneObject& marker = engine.createObject("Marker", &area);
        // An area of 180 by 110 gets a square ring of 190.
        engine::rectOf(marker).setSize(glm::vec2(std::max(a.width, a.height) + 10));
        auto& ring = marker.addComponent<engine::Image>();
        ring.sprite = engine::silhouetteOf("shape/ring");
        ring.color = engine::colors::red;
        ring.raycastTarget = false;
        marker.setActive(false);
    }
}

}  // namespace

void registerDifferenceTemplates(engine::Engine& engine) {
    const auto& levels = differenceLevels();
    for (std::size_t i = 0; i < levels.size(); ++i) {
        // Names count from 1, like the stored level number from which the game builds the same
        // path.
        const std::string n = std::to_string(i + 1);
        const DifferenceLevel* level = &levels[i];  // the table lives for the process
        engine.resources().registerPrefab(
            "Game1/Diff" + n,
            engine::Prefab{"Diff" + n, [level](engine::SceneObject& root) { buildOverlay(root, *level); }});
    }
}

}  // namespace tumbletop
