/*
 * Registers one prefab per dot picture, each with a builder that lays out the dots when the prefab
 * is instantiated. The game reads the result by child position, so the order in which the dots are
 * created is the order in which they are joined.
 */
#include "minigames/dots/DotTemplates.h"

#include <cmath>
#include <string>

#include "engine/core/Engine.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "minigames/dots/DotLevels.h"

namespace tumbletop {

namespace {

void buildDots(engine::SceneObject& root, const DotLevel& level) {
    engine::Engine& engine = root.engine();
    engine::rectOf(root).setSize(glm::vec2(kPictureSide));
    for (std::size_t k = 0; k < level.dots.size(); ++k) {
        // Scales picture sides to units: a dot at (0.5, -0.25) lands at (280, -140).
        const glm::vec2 at(level.dots[k].x * kPictureSide, level.dots[k].y * kPictureSide);
        const std::string number = std::to_string(k + 1);
        // Each child of the root counts as a dot, since the game takes the child count as the
        // number to join. Anything extra must go below a dot, as the label does.
        engine::SceneObject& dot = engine.createObject("Dot" + number, &root);
        engine::rectOf(dot).setSize(glm::vec2(kDotSize));
        dot.transform().setLocalPosition({at, 0});
        auto& look = dot.addComponent<engine::Image>();
        look.cornerRadius = kDotSize * 0.5f;
        look.raycastTarget = false;
        dot.addComponent<engine::CircleCollider2D>().radius = kDotReach;

        // The number sits outside the outline, away from the picture's centre,
        // so the line never runs through it.
        glm::vec2 out = glm::length(at) > 1 ? glm::normalize(at) : glm::vec2(0, 1);
        engine::SceneObject& label = engine.createObject("Number", &dot);
        engine::rectOf(label).setSize({64, 40});
        // The dot's radius is 22, so the label's centre lies 20 units beyond its rim. A dot within
        // one unit of the centre has no clear direction, and its label goes straight up.
        label.transform().setLocalPosition({out * 42.0f, 0});
        auto& text = label.addComponent<engine::Text>();
        text.text = number;
        text.fontSize = 30;
        text.bold = true;
        text.color = engine::rgba8(60, 50, 70);
    }
}

}  // namespace

void registerDotTemplates(engine::Engine& engine) {
    const auto& levels = dotLevels();
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const std::string n = std::to_string(i + 1);
        // The builder runs later, so it captures this pointer by value and not the loop's
        // variables.
        const DotLevel* level = &levels[i];  // the table lives for the process
        engine.resources().registerPrefab(
            "Level" + n, engine::Prefab{"Level" + n, [level](engine::SceneObject& root) { buildDots(root, *level); }});
    }
}

}  // namespace tumbletop
