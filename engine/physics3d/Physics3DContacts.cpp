// After the step: which collider pairs touch, compared with the step before,
// becomes enter, stay and exit on the components of both objects, unless
// either object has died meanwhile. Also the ray queries.
#include <functional>

#include "engine/core/ContactDispatch.h"
#include "engine/core/Engine.h"
#include "engine/physics3d/Collider.h"
#include "engine/physics3d/Physics3D.h"
#include "engine/physics3d/Physics3DBullet.h"
#include "engine/physics3d/Rigidbody.h"

namespace engine {

namespace {

// A point closer than this (metres), or one that pushed, is a touch; Bullet
// also keeps points a little apart to catch what comes next.
constexpr float kTouchDistance = 0.001f;

glm::vec3 velocityOf(const Collider& c) {
    const Rigidbody* rb = c.attachedRigidbody();
    return rb ? rb->velocity() : glm::vec3(0);
}

std::vector<Ref<Component>> receiversOf(const Collider& collider) {
    // The collider's object, and the body's object when the collider sits below it.
    std::vector<Ref<Component>> out;
    for (auto& c : collider.object().components()) out.emplace_back(c.get());
    if (Rigidbody* rb = collider.attachedRigidbody(); rb && &rb->object() != &collider.object())
        for (auto& c : rb->object().components()) out.emplace_back(c.get());
    return out;
}

bool alive(const Collider& c) {
    return !c.isDestroying() && !c.object().isDestroying();
}

}  // namespace

void Physics3D::collectContacts() {
    btCollisionDispatcher& dispatcher = world_->dispatcher;
    std::map<PairKey, PairState> now;
    const int manifolds = dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        for (int j = 0; j < m->getNumContacts(); ++j) {
            const btManifoldPoint& p = m->getContactPoint(j);
            if (p.getDistance() > kTouchDistance && p.getAppliedImpulse() <= 0) continue;
            Collider* a = colliderAt(m->getBody0(), p.m_index0);
            Collider* b = colliderAt(m->getBody1(), p.m_index1);
            if (!a || !b || a == b) continue;
            // Bullet's normal is b's surface, pointing at a.
            glm::vec3 normal = -toGlm(p.m_normalWorldOnB);
            glm::vec3 point = toGlm(p.getPositionWorldOnB());
            if (a->state_->id > b->state_->id) {
                std::swap(a, b);
                normal = -normal;
            }
            PairKey key{a->state_->id, b->state_->id};
            if (now.contains(key)) continue;  // the first point stands for the pair
            now[key] = PairState{Ref<Collider>(a),
                                 Ref<Collider>(b),
                                 a->isTrigger || b->isTrigger,
                                 point,
                                 normal,
                                 velocityOf(*a) - velocityOf(*b)};
        }
    }
    // Both maps are ordered by key, so the events come in one order every run.
    for (auto& [key, pair] : now) pending_.push_back({pairs_.contains(key) ? Phase::Stay : Phase::Enter, pair});
    for (auto& [key, pair] : pairs_)
        if (!now.contains(key)) pending_.push_back({Phase::Exit, pair});
    pairs_ = std::move(now);
}

void Physics3D::dispatchContacts() {
    std::vector<PendingContact> events;
    events.swap(pending_);
    for (const PendingContact& e : events) {
        Collider* a = e.pair.a.get();
        Collider* b = e.pair.b.get();
        if (!a || !b || !alive(*a) || !alive(*b)) continue;
        auto deliver = [&](Collider& self, Collider& other, glm::vec3 normal, glm::vec3 relative) {
            // A switched-off collider hears nothing; the other side still hears the exit.
            if (!self.isActiveAndEnabled()) return;
            Contact3D contact{&other.object(), &self, &other, e.pair.point, normal, relative};
            for (const Ref<Component>& ref : receiversOf(self)) {
                Component* c = ref.get();
                // A hook may destroy or switch off either side (freed only at the
                // end of the frame); later hooks see that.
                if (!c || !c->isActiveAndEnabled() || c->isDestroying() || !alive(self) || !alive(other)) continue;
                if (e.pair.trigger) {
                    if (e.phase == Phase::Enter)
                        ContactDispatch::triggerEnter(*c, contact);
                    else if (e.phase == Phase::Stay)
                        ContactDispatch::triggerStay(*c, contact);
                    else
                        ContactDispatch::triggerExit(*c, contact);
                } else {
                    if (e.phase == Phase::Enter)
                        ContactDispatch::collisionEnter(*c, contact);
                    else if (e.phase == Phase::Stay)
                        ContactDispatch::collisionStay(*c, contact);
                    else
                        ContactDispatch::collisionExit(*c, contact);
                }
            }
        };
        // Each side's normal points away from the other, as a surface normal would.
        deliver(*a, *b, -e.pair.normal, e.pair.relativeVelocity);
        deliver(*b, *a, e.pair.normal, -e.pair.relativeVelocity);
    }
}

// --- rays -----------------------------------------------------------------

namespace {

// How far before and after a first hit the refining ray reaches.
constexpr float kRefineReach = 0.1f;

struct LayeredRayCallback : btCollisionWorld::RayResultCallback {
    LayerMask mask;
    QueryTriggers triggers;
    std::function<Collider*(const btCollisionObject*, int)> colliderAt;
    Collider* hitCollider = nullptr;
    btVector3 normal{0, 0, 0};

    LayeredRayCallback(LayerMask m, QueryTriggers t) : mask(m), triggers(t) {}

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        Collider* c = colliderAt(r.m_collisionObject, child);
        if (!c || !(mask & layerBit(c->object().layer()))) return m_closestHitFraction;
        if (c->isTrigger && triggers == QueryTriggers::Ignore) return m_closestHitFraction;
        if (r.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
        m_closestHitFraction = r.m_hitFraction;
        m_collisionObject = r.m_collisionObject;
        hitCollider = c;
        normal = normalInWorldSpace ? r.m_hitNormalLocal
                                    : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        return r.m_hitFraction;
    }
};

}  // namespace

bool Physics3D::raycast(const Ray& ray, float maxDistance, LayerMask mask, RaycastHit* hit, QueryTriggers triggers) {
    const float length = glm::length(ray.direction);
    if (!(length > 0) || !std::isfinite(length) || !(maxDistance > 0) || !std::isfinite(ray.origin.x) ||
        !std::isfinite(ray.origin.y) || !std::isfinite(ray.origin.z))
        return false;
    // Colliders placed or resized since the last step count too.
    prepareColliders();
    world_->world.updateAabbs();
    const float reach = std::min(maxDistance, 1e6f);
    const glm::vec3 to = ray.origin + ray.direction / length * reach;
    const glm::vec3 along = ray.direction / length;
    auto cast = [&](glm::vec3 from, glm::vec3 until) {
        LayeredRayCallback callback(mask, triggers);
        callback.colliderAt = [this](const btCollisionObject* o, int child) { return colliderAt(o, child); };
        world_->world.rayTest(toBt(from), toBt(until), callback);
        return callback;
    };
    LayeredRayCallback callback = cast(ray.origin, to);
    if (!callback.hitCollider) return false;
    float distance = callback.m_closestHitFraction * reach;
    // Bullet finds the hit on a convex shape to within a fraction of the
    // ray's length (millimetres on a 10 m ray, enough to put a finger's
    // mallet off its spot); a short second ray across that hit finds it to
    // within a fraction of a millimetre.
    const float before = std::min(distance, kRefineReach);
    LayeredRayCallback fine = cast(ray.origin + along * (distance - before), ray.origin + along * (distance + kRefineReach));
    if (fine.hitCollider) {
        distance += fine.m_closestHitFraction * (before + kRefineReach) - before;
        callback.hitCollider = fine.hitCollider;
        callback.normal = fine.normal;
    }
    if (hit) {
        Collider* c = callback.hitCollider;
        hit->collider = c;
        hit->object = &c->object();
        hit->rigidbody = c->attachedRigidbody();
        hit->distance = distance;
        hit->point = ray.origin + along * hit->distance;
        hit->normal = glm::normalize(toGlm(callback.normal));
    }
    return true;
}

bool Physics3D::raycast(const Camera& camera, glm::vec2 screenPoint, float maxDistance, LayerMask mask, RaycastHit* hit,
                        QueryTriggers triggers) {
    if (!std::isfinite(screenPoint.x) || !std::isfinite(screenPoint.y)) return false;
    return raycast(camera.screenPointToRay(screenPoint), maxDistance, mask, hit, triggers);
}

}  // namespace engine
