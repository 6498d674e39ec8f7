/*
 * Clamps slider and scrollbar values as they are set. A later change of a slider's limits leaves
 * its stored value alone until the next setValue.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Slider::setValue(float v) {
    // Accepts reversed limits too, as std::clamp needs its low bound first.
    v = std::clamp(v, std::min(minValue, maxValue), std::max(minValue, maxValue));
    value_ = wholeNumbers ? std::round(v) : v;
}

float Slider::normalizedValue() const {
    // Equal limits would divide by zero. Reversed ones work: 7.5 between 10 and 0 gives 0.25.
    return maxValue == minValue ? 0.0f : (value_ - minValue) / (maxValue - minValue);
}

void Slider::describe(TypeBuilder<Slider>& t) {
    t.property("value", [](const Slider& s) { return s.value(); });
    t.field("minValue", &Slider::minValue);
    t.field("maxValue", &Slider::maxValue);
}

void Scrollbar::setValue(float v) { value_ = std::clamp(v, 0.0f, 1.0f); }
void Scrollbar::setSize(float s) { size_ = std::clamp(s, 0.0f, 1.0f); }

void Scrollbar::describe(TypeBuilder<Scrollbar>& t) {
    t.property("value", [](const Scrollbar& s) { return s.value(); });
    t.property("size", [](const Scrollbar& s) { return s.size(); });
}

}  // namespace engine
