#pragma once
// The safe margin every game screen keeps: no touch target and no bar comes
// nearer than kSafeMargin to the screen's edges, on any landscape shape the
// suite runs on (4:3 tablets to 21:9 phones), so nothing is cut off by a
// rounded corner or sits in a phone's system gesture strip; and nothing a
// child can touch lies under the home button.
//
// Lay out from the corners and edges with at least kSafeMargin as the offset
// (makeElement(parent, name, size, {kSafeMargin, -kSafeMargin}, anchor::topLeft));
// safeMarginFaults lists what breaks the rule in the scene as it stands.
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/ui/RectTransform.h"

namespace tumbletop {

// In the canvas's reference units (720 high).
inline constexpr float kSafeMargin = 24;

// The landscape screens the layouts are checked on, from 4:3 to 21:9.
inline constexpr glm::ivec2 kLandscapeShapes[] = {{1024, 768}, {2048, 1536}, {1280, 800}, {1280, 720},
                                                   {1920, 1080}, {2340, 1080}, {2400, 1080}, {2520, 1080}};

struct SafeMarginFault {
    std::string path;
    std::string what;  // "outside the safe margin" or "under the home button"
    engine::Rect rect;  // screen pixels
};

// The screen inset by the margin, in screen pixels, for a canvas scaled by `scale`.
engine::Rect safeArea(glm::vec2 screen, float scale);

// The active touch targets (buttons, press handlers and 2D colliders on an
// interface layer) and bars (a filled image's track with everything on it,
// such as its star) that break the rule, and the targets and cards (opaque
// rounded plates) that reach under the home button.
std::vector<SafeMarginFault> safeMarginFaults(engine::Engine& engine);

}  // namespace tumbletop
