#include "minigames/jump/G12_delete_objects.h"

#include "engine/core/Engine.h"

namespace tumbletop {

void G12_delete_objects::onTriggerEnter2D(const engine::Contact2D& contact) {
    engine::SceneObject* other = contact.other;
    if (!other || other->isDestroying()) return;
    if (other->name() == "coin") {
        engine().destroy(*other);
        return;
    }
    // A platform's surface takes its whole platform, coin included.
    if (other->name() == "suelo" && other->parent()) engine().destroy(*other->parent());
}

}  // namespace tumbletop
