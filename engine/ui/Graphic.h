#pragma once
// Visible interface elements: text labels, images and raw images. They hold
// what to draw; the renderer of the backend draws them.
#include <string>

#include "engine/core/Component.h"
#include "engine/render/Color.h"
#include "engine/render/Sprite.h"

namespace engine {

class Graphic : public Component {
public:
    Color color = colors::white;
    bool raycastTarget = true;  // can be touched (buttons find their graphic this way)
};

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

class Text : public ComponentOf<Text, Graphic> {
public:
    Text() { raycastTarget = false; }
    std::string text;
    float fontSize = 32;  // in the canvas's units
    bool bold = false;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool outline = false;  // a dark rim that keeps light text readable on pictures
    // One line, made smaller when it is wider than its rectangle (long words in a
    // label sized for short ones); fontSize is then the largest size.
    bool shrinkToFit = false;

    static void describe(TypeBuilder<Text>& t);
};

enum class ImageType { Simple, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };

class Image : public ComponentOf<Image, Graphic> {
public:
    Sprite sprite;
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin =
        0;  // horizontal: 0 left, 1 right; vertical: 0 bottom, 1 top; radial: 0 bottom, 1 right, 2 top, 3 left
    bool fillClockwise = true;
    bool preserveAspect = true;
    float cornerRadius = 0;  // rounded corners for plain (sprite-less) panels, in canvas units

    float fillAmount() const { return fillAmount_; }
    void setFillAmount(float amount);  // clamped to 0..1

    static void describe(TypeBuilder<Image>& t);

private:
    float fillAmount_ = 1;
};

class RawImage : public ComponentOf<RawImage, Graphic> {
public:
    Sprite texture;
    static void describe(TypeBuilder<RawImage>& t);
};

}  // namespace engine
