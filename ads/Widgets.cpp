/*
 * Builds the pieces of the ad interface as children of a given parent. element and filling make
 * the bare rectangle, and the other builders add graphics to one: backdrop is a filling with a
 * panel, and pictureButton combines a panel, an icon and a label. Builders return references into
 * the scene, so callers can go on to adjust the result or add click handlers.
 */
#include "ads/Widgets.h"

#include <algorithm>

#include "engine/ui/RectTransform.h"

namespace tumbletop::widgets {

namespace {
// Code points of a UTF-8 text: Chinese captions are a glyph per code point.
std::size_t glyphCount(const std::string& text) {
    // UTF-8 continuation bytes have the form 10xxxxxx and are skipped: "关闭" is six bytes but
    // counts as 2.
    std::size_t n = 0;
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}
}  // namespace

engine::SceneObject& element(engine::SceneObject& parent, std::string name, glm::vec2 size, glm::vec2 offset) {
    return engine::createElement(parent, std::move(name), size, offset);
}

engine::SceneObject& filling(engine::SceneObject& parent, std::string name) {
    return engine::createFilling(parent, std::move(name));
}

engine::Image& panel(engine::SceneObject& object, engine::Color color, float cornerRadius) {
    engine::Image& image = object.addComponent<engine::Image>();
    image.color = color;
    image.cornerRadius = cornerRadius;
    return image;
}

engine::SceneObject& backdrop(engine::SceneObject& parent) {
    engine::SceneObject& o = filling(parent, "Backdrop");
    panel(o, palette::backdrop, 0);
    return o;
}

engine::Text& label(engine::SceneObject& parent, std::string name, std::string text, float fontSize, glm::vec2 size,
                    glm::vec2 offset, engine::Color color) {
    engine::SceneObject& o = element(parent, std::move(name), size, offset);
    engine::Text& t = o.addComponent<engine::Text>();
    t.text = std::move(text);
    t.fontSize = fontSize;
    t.color = color;
    return t;
}

engine::Button& pictureButton(engine::SceneObject& parent, std::string name, const std::string& picture,
                              std::string text, engine::Color color, glm::vec2 size, glm::vec2 offset) {
    engine::SceneObject& o = element(parent, std::move(name), size, offset);
    engine::Image& background = panel(o, color, 24);
    engine::Button& button = o.addComponent<engine::Button>();
    // The button's graphic is its own background panel, not the icon.
    button.targetGraphic = background;
    engine::SceneObject& icon = element(o, "Icon", glm::vec2(size.y * 0.5f), glm::vec2(0, size.y * 0.14f));
    engine::Image& iconImage = icon.addComponent<engine::Image>();
    iconImage.sprite = engine::picture(picture);
    // Touches on the icon pass to the background, so the whole button area responds.
    iconImage.raycastTarget = false;
    // Small enough for the caption to stay on one line.
    const float fontSize = std::min(size.y * 0.2f, size.x * 0.85f / std::max<float>(1, glyphCount(text)));
    // fontSize had to be worked out before this line moves text away. On a 260 by 220 button, six
    // glyphs give min(44, 221 / 6), about 36.8, while two glyphs keep the full 44. Counting at
    // least one glyph avoids dividing by zero for an empty caption.
    label(o, "Text", std::move(text), fontSize, glm::vec2(size.x, size.y * 0.3f), glm::vec2(0, -size.y * 0.3f),
          engine::colors::white);
    engine::Text& caption = *o.findChild("Text")->getComponent<engine::Text>();
    caption.bold = true;
    caption.outline = true;  // white on a light button stays readable
    return button;
}

}  // namespace tumbletop::widgets
