#pragma once
// Clips what is drawn below this element to its rectangle (a text view, a
// scrolling list). Touches are not affected.
#include "engine/core/Component.h"

namespace engine {

class RectMask : public ComponentOf<RectMask> {};

}  // namespace engine
