/*
 * Routes touches to the interface. hitTest finds the topmost graphic under a point, receiverOf
 * climbs from it to an object that handles the pointer, and earlyUpdate remembers that object for
 * each finger from the start of a touch to its end. The release therefore goes to the object that
 * was pressed, wherever the finger has moved.
 */
#include "engine/ui/PointerDispatch.h"

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/DrawOrder.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
// The nearest object, from the hit element up, that reacts to the pointer.
SceneObject* receiverOf(SceneObject* hit) {
    for (SceneObject* o = hit; o; o = o->parent()) {
        auto* b = o->getComponent<Button>();
        // A disabled Button does not stop the climb; the touch can still reach PointerEvents here
        // or a parent.
        if (b && b->isActiveAndEnabled()) return o;
        auto* p = o->getComponent<PointerEvents>();
        if (p && p->isActiveAndEnabled()) return o;
    }
    return nullptr;
}
}  // namespace

SceneObject* PointerDispatch::hitTest(glm::vec2 screenPoint) const {
    auto layers = interfaceDrawOrder(engine_);
    // Both lists are walked backwards because what is drawn last lies on top.
    for (auto layer = layers.rbegin(); layer != layers.rend(); ++layer)
        for (auto it = layer->objects.rbegin(); it != layer->objects.rend(); ++it) {
            SceneObject* o = *it;
            auto* g = o->getComponent<Graphic>();
            if (!g || !g->raycastTarget || !g->isActiveAndEnabled()) continue;
            auto* r = o->getComponent<RectTransform>();
            if (r && r->containsWorldPoint(screenPoint)) return o;
        }
    return nullptr;
}

void PointerDispatch::earlyUpdate() {
    for (const Touch& t : engine_.input().touches()) {
        if (t.phase == TouchPhase::Began) {
            SceneObject* target = receiverOf(hitTest(t.position));
            // Stored even when null, which replaces any older entry for this finger.
            pressedByFinger_[t.fingerId] = Ref<SceneObject>(target);
            if (!target) continue;
            if (auto* b = target->getComponent<Button>(); b && b->interactable) b->setPressed(true);
            if (auto* p = target->getComponent<PointerEvents>()) p->onPointerDown.raise();
        } else if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) {
            auto it = pressedByFinger_.find(t.fingerId);
            if (it == pressedByFinger_.end()) continue;
            SceneObject* target = it->second.get();
            pressedByFinger_.erase(it);
            if (!target) continue;
            auto* b = target->getComponent<Button>();
            if (b) b->setPressed(false);
            if (auto* p = target->getComponent<PointerEvents>()) p->onPointerUp.raise();
            // Hit-tested again at the release point: lifting the finger off the button gives no
            // click, and neither does a canceled touch.
            if (b && t.phase == TouchPhase::Ended && receiverOf(hitTest(t.position)) == target) b->click();
        }
    }
}

}  // namespace engine
