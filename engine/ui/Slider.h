#pragma once
// Sliders (a value between a minimum and a maximum, drawn as a filled bar)
// and scrollbars (a value 0..1 and a handle size 0..1).
#include "engine/core/Component.h"
#include "engine/render/Color.h"

namespace engine {

class Slider : public ComponentOf<Slider> {
public:
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    Color fillColor{0.35f, 0.75f, 0.35f, 1};
    Color backgroundColor{1, 1, 1, 0.6f};

    float value() const { return value_; }
    void setValue(float v);
    float normalizedValue() const;

    static void describe(TypeBuilder<Slider>& t);

private:
    float value_ = 0;
};

enum class ScrollDirection { BottomToTop, TopToBottom, LeftToRight, RightToLeft };

class Scrollbar : public ComponentOf<Scrollbar> {
public:
    ScrollDirection direction = ScrollDirection::BottomToTop;
    Color handleColor{1, 1, 1, 0.8f};

    float value() const { return value_; }
    void setValue(float v);
    float size() const { return size_; }
    void setSize(float s);

    static void describe(TypeBuilder<Scrollbar>& t);

private:
    float value_ = 0;
    float size_ = 0.2f;
};

}  // namespace engine
