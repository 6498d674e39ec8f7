#pragma once
// The one door through which physics worlds reach the contact and trigger
// hooks of components (they are protected; Component names this class a
// friend). Worlds call it after their step, never inside it.
#include "engine/core/Component.h"

namespace engine {

class ContactDispatch {
public:
    static void triggerEnter2D(Component& c, const Contact2D& k) { c.onTriggerEnter2D(k); }
    static void triggerExit2D(Component& c, const Contact2D& k) { c.onTriggerExit2D(k); }
    static void collisionEnter2D(Component& c, const Contact2D& k) { c.onCollisionEnter2D(k); }
    static void collisionExit2D(Component& c, const Contact2D& k) { c.onCollisionExit2D(k); }
    static void triggerEnter(Component& c, const Contact3D& k) { c.onTriggerEnter(k); }
    static void triggerStay(Component& c, const Contact3D& k) { c.onTriggerStay(k); }
    static void triggerExit(Component& c, const Contact3D& k) { c.onTriggerExit(k); }
    static void collisionEnter(Component& c, const Contact3D& k) { c.onCollisionEnter(k); }
    static void collisionStay(Component& c, const Contact3D& k) { c.onCollisionStay(k); }
    static void collisionExit(Component& c, const Contact3D& k) { c.onCollisionExit(k); }
};

}  // namespace engine
