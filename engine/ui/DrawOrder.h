#pragma once
// The order in which interface elements are drawn: canvases by sorting
// order, then each canvas depth-first in hierarchy order (later on top).
// Touches go to the topmost element, so the pointer dispatcher walks it back.
#include <vector>

namespace engine {

class Engine;
class SceneObject;
class Canvas;

struct CanvasLayer {
    Canvas* canvas;
    std::vector<SceneObject*> objects;  // active objects under the canvas, in draw order
};

std::vector<CanvasLayer> interfaceDrawOrder(Engine& engine);

}  // namespace engine
