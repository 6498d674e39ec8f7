/*
 * Passes on what the ball's trigger meets, provided both the game and the object exist.
 */
#include "minigames/balls/G10_contact_objects.h"

#include "minigames/balls/Game10_Balls.h"

namespace tumbletop {

void G10_contact_objects::onTriggerEnter2D(const engine::Contact2D& contact) {
    if (scripGame && contact.other) scripGame->tocadoObjeto(*contact.other);
}

}  // namespace tumbletop
