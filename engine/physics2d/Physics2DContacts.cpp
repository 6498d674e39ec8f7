// After the step: the contacts Box2D reported reach the components of both
// objects, unless either object has died meanwhile.
#include "engine/core/ContactDispatch.h"
#include "engine/core/Engine.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/physics2d/Rigidbody2D.h"

namespace engine {

namespace {

template <class C>
std::vector<Ref<Component>> receiversOf(const C& collider) {
    // The collider's object, and the body's object when the collider sits below it.
    std::vector<Ref<Component>> out;
    for (auto& c : collider.object().components()) out.emplace_back(c.get());
    if (Rigidbody2D* rb = collider.attachedRigidbody(); rb && &rb->object() != &collider.object())
        for (auto& c : rb->object().components()) out.emplace_back(c.get());
    return out;
}

bool alive(const Collider2D& c) {
    return !c.isDestroying() && !c.object().isDestroying();
}

}  // namespace

void Physics2D::dispatchContacts() {
    std::vector<ContactEvent2D> events;
    events.swap(pending_);
    for (const ContactEvent2D& e : events) {
        Collider2D* a = e.a.get();
        Collider2D* b = e.b.get();
        if (!a || !b || !alive(*a) || !alive(*b)) continue;
        auto deliver = [&](Collider2D& self, Collider2D& other, glm::vec2 normal, glm::vec2 relative) {
            Contact2D contact{&other.object(), &self, &other, e.point, normal, relative};
            for (const Ref<Component>& ref : receiversOf(self)) {
                Component* c = ref.get();
                // A hook may destroy or switch off either side (freed only at the
                // end of the frame); later hooks see that.
                if (!c || !c->isActiveAndEnabled() || c->isDestroying() || !alive(self) || !alive(other)) continue;
                if (e.trigger)
                    e.begin ? ContactDispatch::triggerEnter2D(*c, contact)
                            : ContactDispatch::triggerExit2D(*c, contact);
                else
                    e.begin ? ContactDispatch::collisionEnter2D(*c, contact)
                            : ContactDispatch::collisionExit2D(*c, contact);
            }
        };
        // Normals point away from the other side, as a surface normal would.
        deliver(*a, *b, -e.normal, e.relativeVelocity);
        deliver(*b, *a, e.normal, -e.relativeVelocity);
    }
}

}  // namespace engine
