#include "minigames/balls/TiltHowTo.h"

#include "engine/core/Engine.h"
#include "engine/input/Input.h"

namespace tumbletop {

// Every frame: a sensor may answer only after the first frames.
void TiltHowTo::update() {
    const bool sensor = engine().input().tiltFromSensor();
    if (bySensor && bySensor->activeSelf() != sensor) bySensor->setActive(sensor);
    if (byHand && byHand->activeSelf() == sensor) byHand->setActive(!sensor);
}

}  // namespace tumbletop
