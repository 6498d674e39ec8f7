/*
 * Registers fields of the text and image elements by name and keeps an image's fill amount within
 * its range.
 */
#include "engine/ui/Graphic.h"

#include <algorithm>

namespace engine {

void Image::setFillAmount(float amount) { fillAmount_ = std::clamp(amount, 0.0f, 1.0f); }

void Text::describe(TypeBuilder<Text>& t) {
    t.field("text", &Text::text);
    t.field("color", &Text::color);
    t.field("fontSize", &Text::fontSize);
}

void Image::describe(TypeBuilder<Image>& t) {
    t.field("sprite", &Image::sprite);
    t.field("color", &Image::color);
    // Read through the getter because the field is private; setFillAmount remains its only writer.
    t.property("fillAmount", [](const Image& i) { return i.fillAmount(); });
}

void RawImage::describe(TypeBuilder<RawImage>& t) {
    t.field("texture", &RawImage::texture);
    t.field("color", &RawImage::color);
}

}  // namespace engine
