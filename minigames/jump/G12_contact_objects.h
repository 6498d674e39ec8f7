#pragma once
// On the pet: passes what the pet touches to the game by name. The pet has
// several colliders, so an object counts when the first of them touches it
// and again only after all have let go: a coin or a fall counts once.
#include <vector>

#include "engine/core/Component.h"

namespace tumbletop {

class Game12_Jump;

class G12_contact_objects : public engine::ComponentOf<G12_contact_objects> {
public:
    engine::Ref<Game12_Jump> scripGame;

protected:
    void onTriggerEnter2D(const engine::Contact2D& contact) override { began(contact); }
    void onCollisionEnter2D(const engine::Contact2D& contact) override { began(contact); }
    void onTriggerExit2D(const engine::Contact2D& contact) override { ended(contact); }
    void onCollisionExit2D(const engine::Contact2D& contact) override { ended(contact); }

private:
    struct Touching {
        engine::Ref<engine::SceneObject> other;
        int colliders = 0;
    };
    void began(const engine::Contact2D& contact);
    void ended(const engine::Contact2D& contact);
    Touching* find(const engine::SceneObject* other);

    std::vector<Touching> touching_;
};

}  // namespace tumbletop
