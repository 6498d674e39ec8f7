/*
 * Builds the draw list by walking the scene roots, keeping those with an enabled Canvas,
 * flattening each subtree and sorting the layers.
 */
#include "engine/ui/DrawOrder.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"

namespace engine {

namespace {
void collect(SceneObject& o, std::vector<SceneObject*>& out) {
    // An inactive or dying object hides its whole subtree, since the recursion stops here.
    if (!o.activeSelf() || o.isDestroying()) return;
    out.push_back(&o);
    for (std::size_t i = 0; i < o.childCount(); ++i) collect(*o.child(i), out);
}
}  // namespace

std::vector<CanvasLayer> interfaceDrawOrder(Engine& engine) {
    std::vector<CanvasLayer> layers;
    for (SceneObject* root : engine.roots()) {
        if (!root->activeSelf() || root->isDestroying()) continue;
        Canvas* canvas = root->getComponent<Canvas>();
        if (!canvas || !canvas->enabled()) continue;
        CanvasLayer layer{canvas, {}};
        collect(*root, layer.objects);
        layers.push_back(std::move(layer));
    }
    // Stable, so canvases with equal sorting orders keep the order of their roots.
    std::stable_sort(layers.begin(), layers.end(),
                     [](const CanvasLayer& a, const CanvasLayer& b) { return a.canvas->sortingOrder < b.canvas->sortingOrder; });
    return layers;
}

}  // namespace engine
