/*
 * Calls the reset of each hub class listed here; another class with static state needs its own
 * call.
 */
#include "hub/ClassState.h"

#include "hub/GameHelper.h"
#include "hub/MainMenu.h"
#include "hub/OverlayParticles.h"
#include "hub/TouchScript.h"

namespace tumbletop {

void resetHubClassState() {
    GameHelper::resetClassState();
    TouchScript::resetClassState();
    MainMenu::resetClassState();
    OverlayParticles::resetClassState();
}

}  // namespace tumbletop
