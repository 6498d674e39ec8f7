#pragma once
// Small builders for the ad dialogs, the simulated host's placeholders and
// the privacy panel: rounded panels, labels and big picture buttons, all
// placed from the centre of their parent so they follow any screen shape.
#include <glm/glm.hpp>
#include <string>

#include "engine/core/Engine.h"
#include "engine/render/Color.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"

namespace tumbletop::widgets {

namespace palette {
inline constexpr engine::Color backdrop = engine::rgba8(20, 24, 40, 160);
inline constexpr engine::Color card = engine::rgba8(255, 250, 235);
inline constexpr engine::Color ink = engine::rgba8(60, 50, 70);
inline constexpr engine::Color yes = engine::rgba8(110, 200, 110);
inline constexpr engine::Color no = engine::rgba8(240, 130, 120);
inline constexpr engine::Color plain = engine::rgba8(120, 170, 235);
}  // namespace palette

// A child with a rectangle of `size` whose centre sits `offset` from the parent's centre.
engine::SceneObject& element(engine::SceneObject& parent, std::string name, glm::vec2 size,
                             glm::vec2 offset = glm::vec2(0));
// A child that fills its parent.
engine::SceneObject& filling(engine::SceneObject& parent, std::string name);
// A rounded plain panel on `object`.
engine::Image& panel(engine::SceneObject& object, engine::Color color, float cornerRadius = 28);
// A full-screen dimming layer that also keeps touches from reaching what lies behind.
engine::SceneObject& backdrop(engine::SceneObject& parent);
engine::Text& label(engine::SceneObject& parent, std::string name, std::string text, float fontSize, glm::vec2 size,
                    glm::vec2 offset = glm::vec2(0), engine::Color color = palette::ink);
// A big rounded button showing a picture above a short text.
engine::Button& pictureButton(engine::SceneObject& parent, std::string name, const std::string& picture,
                              std::string text, engine::Color color, glm::vec2 size, glm::vec2 offset);

}  // namespace tumbletop::widgets
