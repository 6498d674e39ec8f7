/*
 * Polls the engine's touches once per update and republishes them as three static events. The
 * events belong to the class, so subscriptions are shared by all instances until resetClassState()
 * clears them.
 */
#include "hub/TouchScript.h"

#include "engine/core/Engine.h"

namespace tumbletop {

OnClickEvent TouchScript::OnTouchBegin;
OnClickEvent TouchScript::OnTouchMove;
OnClickEvent TouchScript::OnTouchEnd;

void TouchScript::resetClassState() {
    OnTouchBegin.clear();
    OnTouchMove.clear();
    OnTouchEnd.clear();
}

void TouchScript::update() {
    sendObject_ = TouchData{};
    const engine::Input& input = engine().input();
    // The count is read again before each step: a handler may change the scene.
    for (int i = 0; i < input.touchCount(); ++i) {
        const engine::Touch& touch = input.touch(i);
        sendObject_.position = touch.position;
        sendObject_.fingerId = touch.fingerId;
        switch (touch.phase) {
            case engine::TouchPhase::Began:
                OnTouchBegin.raise(sendObject_);
                break;
            case engine::TouchPhase::Moved:
                OnTouchMove.raise(sendObject_);
                break;
            // A resting finger raises nothing; a handler learns that it is still down only by
            // remembering its begin.
            case engine::TouchPhase::Stationary:
                break;
            // A cancelled touch also counts as an end, so state kept per finger can be released in
            // one place.
            case engine::TouchPhase::Ended:
            case engine::TouchPhase::Canceled:
                OnTouchEnd.raise(sendObject_);
                break;
        }
    }
}

}  // namespace tumbletop
