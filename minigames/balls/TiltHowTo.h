#pragma once
// On the start card: shows how to tilt on this device. With a motion sensor,
// a phone rocking; without one (a desktop, a browser), the four arrow keys
// around the ball and a hand dragging, which the platform turns into tilt.
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"

namespace tumbletop {

class TiltHowTo : public engine::ComponentOf<TiltHowTo> {
public:
    engine::Ref<engine::SceneObject> bySensor;
    engine::Ref<engine::SceneObject> byHand;

protected:
    void update() override;
};

}  // namespace tumbletop
