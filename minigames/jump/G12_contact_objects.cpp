/*
 * Turns raw physics contacts into one call per touch of the game. Enter events raise a per-object
 * collider count, exit events lower it, and the game hears only of a rise from zero. Entries stay
 * at zero until their object dies.
 */
#include "minigames/jump/G12_contact_objects.h"

#include <algorithm>

#include "minigames/jump/Game12_Jump.h"

namespace tumbletop {

G12_contact_objects::Touching* G12_contact_objects::find(const engine::SceneObject* other) {
    // Objects that have died meanwhile leave the list.
    std::erase_if(touching_, [](const Touching& t) { return !t.other; });
    for (auto& t : touching_)
        if (t.other.get() == other) return &t;
    return nullptr;
}

void G12_contact_objects::began(const engine::Contact2D& contact) {
    if (!contact.other) return;
    Touching* t = find(contact.other);
    if (!t) {
        touching_.push_back({engine::Ref<engine::SceneObject>(*contact.other), 0});
        t = &touching_.back();
    }
    // Feet first, then trunk: the count goes 0, 1, 2 and only the first step reports.
    if (t->colliders++ > 0) return;
    if (scripGame) scripGame->contactObject(contact.other->name(), *contact.other);
}

void G12_contact_objects::ended(const engine::Contact2D& contact) {
    if (!contact.other) return;
    if (Touching* t = find(contact.other)) t->colliders = std::max(0, t->colliders - 1);
}

}  // namespace tumbletop
