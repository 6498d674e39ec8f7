#pragma once
// On the ball: reports what its trigger meets to the game.
#include "engine/core/Component.h"

namespace tumbletop {

class Game10_Balls;

class G10_contact_objects : public engine::ComponentOf<G10_contact_objects> {
public:
    engine::Ref<Game10_Balls> scripGame;

protected:
    void onTriggerEnter2D(const engine::Contact2D& contact) override;
};

}  // namespace tumbletop
