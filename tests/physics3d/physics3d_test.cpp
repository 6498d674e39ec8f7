// 3D physics on Bullet: bounces and materials, kinematic pushes, constraints,
// fast bodies, contact and trigger hooks, rays, bad values and determinism.
#include "engine/physics3d/Physics3D.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/physics3d/Collider.h"
#include "engine/physics3d/Rigidbody.h"
#include "engine/render/Camera.h"
#include "tests/support/TestWorld.h"

using namespace engine;
using tumbletop::testing::TestWorld;
using tumbletop::testing::TestWorldOptions;

namespace {

// Writes down every contact hook it receives as "hook:other[tag]".
class ContactLog : public ComponentOf<ContactLog> {
public:
    std::vector<std::string> entries;
    std::vector<Contact3D> contacts;
    // Collision and trigger stays are counted together and kept out of the entries, so a test can
    // compare the exact list of enters and exits however many steps a contact lasts.
    int stays = 0;

    std::vector<std::string> withoutStays() const { return entries; }

protected:
    void onCollisionEnter(const Contact3D& c) override { note("collisionEnter", c); }
    void onCollisionStay(const Contact3D&) override { ++stays; }
    void onCollisionExit(const Contact3D& c) override { note("collisionExit", c); }
    void onTriggerEnter(const Contact3D& c) override { note("triggerEnter", c); }
    void onTriggerStay(const Contact3D&) override { ++stays; }
    void onTriggerExit(const Contact3D& c) override { note("triggerExit", c); }

private:
    // Adds to both lists at once, so an entry and its contact share an index. A puck tagged Puck
    // entering a trigger is noted as "triggerEnter:Puck[Puck]"; an untagged object has no
    // brackets.
    void note(const std::string& hook, const Contact3D& c) {
        entries.push_back(hook + ":" + c.other->name() +
                          (c.other->tag() == "Untagged" ? "" : "[" + c.other->tag() + "]"));
        contacts.push_back(c);
    }
};

// One fixed step per frame keeps the tests exact about when things happen.
TestWorldOptions physicsWorld() {
    // Fifty frames make a second, so a body at 2 m/s covers 0.04 m in each.
    return {.frameSeconds = 0.02};
}

// A moving body placed by its centre. With the default radius it rests at a height of 0.1 on a
// floor whose top is at 0.
SceneObject& ball(Engine& e, const std::string& name, glm::vec3 at, float radius = 0.1f) {
    SceneObject& o = e.createObject(name);
    o.transform().setLocalPosition(at);
    o.addComponent<Rigidbody>();
    o.addComponent<SphereCollider>().radius = radius;
    o.addComponent<ContactLog>();
    return o;
}

// Has no Rigidbody, so it stays where it is put. The position is the middle and the size is the
// full edge length: a floor at -0.5 with height 1 has its top at 0.
SceneObject& wall(Engine& e, const std::string& name, glm::vec3 at, glm::vec3 size, bool trigger = false) {
    SceneObject& o = e.createObject(name);
    o.transform().setLocalPosition(at);
    auto& c = o.addComponent<BoxCollider>();
    c.size = size;
    c.isTrigger = trigger;
    o.addComponent<ContactLog>();
    return o;
}

float y(SceneObject& o) {
    return o.transform().position().y;
}

struct BounceCase {
    const char* name;
    float ballBounce;
    PhysicMaterialCombine ballRule;
    float floorBounce;
    float dropHeight;  // of the ball's bottom above the floor
    // Landings slower than this do not bounce. At 2.4 m/s a threshold of 3 gives no rebound, while
    // 0.2 lets the ball bounce.
    float threshold;
    // The square of the combined bounciness: 0.8 averaged with 0 is 0.4, which gives 0.16, while
    // the maximum keeps 0.8 and gives 0.64.
    float expectedRatio;  // rebound height over drop height
};

class Bounce : public ::testing::TestWithParam<BounceCase> {};

// Drops the ball once, measures the first rebound against the drop height, then waits for the ball
// to settle. The floor keeps its default combine rule, so only the ball's rule varies between the
// cases.
TEST_P(Bounce, ReboundsByTheCombinedBouncinessThenComesToRest) {
    const BounceCase& k = GetParam();
    TestWorld w(physicsWorld());
    w->system<Physics3D>().bounceThreshold = k.threshold;
    SceneObject& floor = wall(w.engine(), "Floor", {0, -0.5f, 0}, {4, 1, 4});
    floor.getComponent<BoxCollider>()->material.bounciness = k.floorBounce;
    // The ball is placed by its centre, so its radius is added to get the wanted gap under its
    // bottom.
    SceneObject& b = ball(w.engine(), "Ball", {0, 0.1f + k.dropHeight, 0});
    auto& sphere = *b.getComponent<SphereCollider>();
    sphere.material.bounciness = k.ballBounce;
    sphere.material.bounceCombine = k.ballRule;

    // Fall, touch, and find the top of the first rebound.
    bool touched = false;
    float peak = 0;
    // Four seconds at most. The loop ends early once the ball falls again after a rebound of more
    // than a millimetre; a dead ball may never rise that far and then uses up all the steps.
    for (int i = 0; i < 200; ++i) {
        w.frame();
        if (!b.getComponent<ContactLog>()->entries.empty()) touched = true;
        // Heights count only after the first touch, or the drop height itself would be taken for
        // the peak. The radius is taken off to measure from the ball's bottom.
        if (touched) peak = std::max(peak, y(b) - 0.1f);
        if (touched && b.getComponent<Rigidbody>()->velocity().y < 0 && peak > 0.001f) break;
    }
    ASSERT_TRUE(touched);
    // The peak is read once per step and not at the exact top of the flight, so the ratio gets
    // some room.
    EXPECT_NEAR(peak / k.dropHeight, k.expectedRatio, 0.08f) << k.name;
    EXPECT_EQ(b.getComponent<ContactLog>()->entries.front(), "collisionEnter:Floor");

    // Twelve seconds let the remaining bounces die out, so that the ball can fall asleep.
    w.advance(12);
    EXPECT_NEAR(y(b), 0.1f, 0.01f);
    EXPECT_LT(glm::length(b.getComponent<Rigidbody>()->velocity()), 0.01f);
    EXPECT_TRUE(b.getComponent<Rigidbody>()->isSleeping());
}

// A rebound at e keeps e² of the height.
INSTANTIATE_TEST_SUITE_P(
    Materials, Bounce,
    ::testing::Values(
        BounceCase{"dead", 0, PhysicMaterialCombine::Average, 0, 1, 0.2f, 0},
        BounceCase{"both bouncy", 0.8f, PhysicMaterialCombine::Average, 0.8f, 1, 0.2f, 0.64f},
        BounceCase{"average with a dead floor", 0.8f, PhysicMaterialCombine::Average, 0, 1, 0.2f, 0.16f},
        BounceCase{"maximum wins over average", 0.8f, PhysicMaterialCombine::Maximum, 0, 1, 0.2f, 0.64f},
        // Lands at 2.4 m/s.
        BounceCase{"slow landing under the threshold", 0.8f, PhysicMaterialCombine::Average, 0.8f, 0.3f, 3, 0},
        BounceCase{"same landing over a low threshold", 0.8f, PhysicMaterialCombine::Average, 0.8f, 0.3f, 0.2f, 0.64f}),
    [](const auto& param) {
        // GoogleTest allows only letters, digits and underscores in these names, so "both bouncy"
        // becomes "both_bouncy".
        std::string n = param.param.name;
        std::replace(n.begin(), n.end(), ' ', '_');
        return n;
    });

// When the two sides differ, the rule applied is the later one in the order Average, Minimum,
// Multiply, Maximum. Each check below sets a neighbouring pair: 0.2 and 0.6 give 0.12 by Multiply,
// where Minimum would have given 0.2.
TEST(PhysicMaterialCombine, TheStrongerRuleDecides) {
    using C = PhysicMaterialCombine;
    EXPECT_FLOAT_EQ(PhysicMaterial::combine(0.2f, C::Average, 0.6f, C::Average), 0.4f);
    EXPECT_FLOAT_EQ(PhysicMaterial::combine(0.2f, C::Average, 0.6f, C::Minimum), 0.2f);
    EXPECT_FLOAT_EQ(PhysicMaterial::combine(0.2f, C::Multiply, 0.6f, C::Minimum), 0.12f);
    EXPECT_FLOAT_EQ(PhysicMaterial::combine(0.2f, C::Multiply, 0.6f, C::Maximum), 0.6f);
}

// A kinematic box the test moves, and a ball 0.5 m ahead of it, with no gravity.
struct PusherAndTarget {
    SceneObject& pusher;
    Rigidbody& body;
    SceneObject& target;
};
// The references stay valid only as long as the world does. The box reaches 0.1 m forward and the
// ball 0.1 m back, so of the 0.5 m between their centres 0.3 m is free.
PusherAndTarget pusherAndTarget(TestWorld& w) {
    w->system<Physics3D>().gravity = glm::vec3(0);
    SceneObject& pusher = w->createObject("Pusher");
    auto& body = pusher.addComponent<Rigidbody>();
    body.isKinematic = true;
    pusher.addComponent<BoxCollider>().size = glm::vec3(0.2f);
    return {pusher, body, ball(w.engine(), "Target", {0.5f, 0, 0}, 0.1f)};
}

TEST(Rigidbody3D, KinematicMoveTheGameMakesPushesWithItsOwnSpeed) {
    TestWorld w(physicsWorld());
    auto [pusher, body, target] = pusherAndTarget(w);
    // Friction could drag the ball sideways or set it spinning, and this test wants a straight
    // push.
    target.getComponent<SphereCollider>()->material.friction = 0;

    // 1.5 m/s towards the target, one kinematic move per step.
    glm::vec3 at{0};
    // Each step moves the box 0.03 m, so it closes the gap of 0.3 m after about ten steps and
    // pushes for the rest.
    for (int i = 0; i < 20; ++i) {
        at.x += 1.5f * 0.02f;
        // The move must be asked for before the frame whose step carries it out. The body's speed
        // comes from that move: 0.03 m in 0.02 s is 1.5 m/s.
        body.movePosition(at);
        w.frame();
    }
    EXPECT_NEAR(pusher.transform().position().x, at.x, 1e-5f);
    EXPECT_NEAR(body.velocity().x, 1.5f, 0.01f);
    // Hit by a 1.5 m/s wall without bounce: it leaves at least as fast, straight ahead.
    glm::vec3 v = target.getComponent<Rigidbody>()->velocity();
    EXPECT_GT(v.x, 1.4f);
    EXPECT_NEAR(v.y, 0, 0.05f);
    EXPECT_EQ(target.getComponent<ContactLog>()->entries.front(), "collisionEnter:Pusher");

    // Setting the transform is a teleport: no speed, no push.
    pusher.transform().setLocalPosition({-3, 0, 0});
    w.frame();
    // The object jumped about 3.6 m in one frame; read as motion, that would be a speed of some
    // 180 m/s.
    EXPECT_EQ(body.velocity(), glm::vec3(0));
}

TEST(Rigidbody3D, ASpeedLimitHoldsInTheStepOfAHitThatWouldBreakIt) {
    TestWorld w(physicsWorld());
    auto [pusher, body, target] = pusherAndTarget(w);
    target.getComponent<SphereCollider>()->material.bounciness = 1;
    auto& limited = *target.getComponent<Rigidbody>();
    limited.maxLinearVelocity = 2;
    float fastest = 0;
    glm::vec3 at{0};
    for (int i = 0; i < 10; ++i) {  // 6 m/s at it: a free ball would leave at about 12
        at.x += 6 * 0.02f;
        body.movePosition(at);
        w.frame();
        // Read after every frame, so a speed above the limit is caught even if it lasts for a
        // single step.
        fastest = std::max(fastest, glm::length(limited.velocity()));
    }
    // Shows that the hit took the ball up to its limit. Without this, a ball that was missed would
    // pass the next check too.
    EXPECT_GT(fastest, 1.99f);
    EXPECT_LE(fastest, 2.0f + 1e-4f);
    EXPECT_GT(limited.velocity().x, 1.9f);  // in the direction it was hit
}

TEST(Rigidbody3D, PlaneConstraintAndFrozenRotationsHoldUnderGravityAndOffCentreHits) {
    TestWorld w(physicsWorld());
    SceneObject& puck = w->createObject("Puck");
    puck.transform().setLocalPosition({0, 0.5f, 0});
    auto& body = puck.addComponent<Rigidbody>();
    // Leaves the puck free to slide along x and z and to spin about the upright axis, like a puck
    // on a table.
    body.constraints = FreezePositionY | FreezeRotationX | FreezeRotationZ;
    auto& shape = puck.addComponent<CylinderCollider>();
    shape.radius = 0.1f;
    shape.height = 0.04f;
    w.frames(10);
    EXPECT_FLOAT_EQ(y(puck), 0.5f);  // gravity pulls on a frozen axis

    // The upward 3 m/s lies on the frozen axis and must have no effect, while the 2 m/s along z
    // must survive.
    body.setVelocity({0, 3, 2});
    body.addForce({0, 0, 0}, ForceMode::Impulse);
    w.frames(10);
    EXPECT_FLOAT_EQ(y(puck), 0.5f);
    // Ten steps at 2 m/s make 0.4 m, so 0.3 leaves room for some loss of speed.
    EXPECT_GT(puck.transform().position().z, 0.3f);
    glm::vec3 up = puck.transform().up();
    // Any turn about x or z would tilt the up vector away from 1.
    EXPECT_NEAR(up.y, 1, 1e-5f);
}

struct TunnelCase {
    CollisionDetectionMode mode;
    bool stopped;
};

class FastBody : public ::testing::TestWithParam<TunnelCase> {};

// The ball's centre goes from 0 to 0.8 to 1.6 in two steps, and the wall fills only 0.99 to 1.01.
// With a radius of 0.03 the ball overlaps it at none of these points, so a check of end positions
// alone sees no contact.
TEST_P(FastBody, ContinuousDetectionStopsATunnelThroughAThinWall) {
    TestWorld w(physicsWorld());
    w->system<Physics3D>().gravity = glm::vec3(0);
    wall(w.engine(), "Rail", {1, 0, 0}, {0.02f, 1, 1});
    SceneObject& b = ball(w.engine(), "Puck", {0, 0, 0}, 0.03f);
    auto& body = *b.getComponent<Rigidbody>();
    body.collisionDetectionMode = GetParam().mode;
    body.setVelocity({40, 0, 0});  // 0.8 m per step
    w.frames(10);
    // A ball that got through is far beyond the wall after ten steps, so being on the near side of
    // its middle means it was stopped.
    EXPECT_EQ(b.transform().position().x < 1, GetParam().stopped);
}

INSTANTIATE_TEST_SUITE_P(Modes, FastBody,
                         ::testing::Values(TunnelCase{CollisionDetectionMode::Discrete, false},
                                           TunnelCase{CollisionDetectionMode::Continuous, true}));

TEST(Rigidbody3D, SleepsWhenToldAndWakesWhenPushed) {
    TestWorld w(physicsWorld());
    w->system<Physics3D>().gravity = glm::vec3(0);
    SceneObject& b = ball(w.engine(), "Ball", {0, 0, 0});
    auto& body = *b.getComponent<Rigidbody>();
    body.setVelocity({1, 0, 0});
    w.frame();
    body.sleep();
    w.frames(5);
    EXPECT_TRUE(body.isSleeping());
    const float x = b.transform().position().x;
    // The body has not turned, so its own z is the world's z. A velocity change does not depend on
    // mass, which makes the result exactly 2 m/s.
    body.addRelativeForce({0, 0, 2}, ForceMode::VelocityChange);
    w.frames(5);
    EXPECT_FALSE(body.isSleeping());
    // The 1 m/s along x from before the sleep must be gone: waking brings back no old speed.
    EXPECT_FLOAT_EQ(b.transform().position().x, x);
    EXPECT_NEAR(body.velocity().z, 2, 1e-4f);
}

TEST(Contacts3D, TriggerReportsEnterAndExitOnceEachOnBothObjectsWithTheTag) {
    TestWorld w(physicsWorld());
    w->system<Physics3D>().gravity = glm::vec3(0);
    SceneObject& gate = wall(w.engine(), "Gate", {1, 0, 0}, {0.2f, 1, 1}, true);
    SceneObject& b = ball(w.engine(), "Puck", {0, 0, 0});
    b.setTag("Puck");
    b.getComponent<Rigidbody>()->setVelocity({2, 0, 0});
    // In 1.2 s the puck covers 2.4 m. It meets the gate with its centre at 0.8 and leaves it at
    // 1.2, so both events fall well within the run.
    w.frames(60);
    EXPECT_GT(b.transform().position().x, 1.5f);  // a trigger does not stop it
    EXPECT_EQ(b.getComponent<ContactLog>()->entries,
              (std::vector<std::string>{"triggerEnter:Gate", "triggerExit:Gate"}));
    EXPECT_EQ(gate.getComponent<ContactLog>()->entries,
              (std::vector<std::string>{"triggerEnter:Puck[Puck]", "triggerExit:Puck[Puck]"}));
    // The overlap lasts about ten steps, so stays must have come in between the enter and the
    // exit.
    EXPECT_GT(gate.getComponent<ContactLog>()->stays, 0);
}

// Destroys another object from its fixed update, before the step that
// brings the two together.
class Destroyer : public ComponentOf<Destroyer> {
public:
    Ref<SceneObject> victim;
    // Counted from 1, since the counter goes up before it is compared. Left at 0, nothing is ever
    // destroyed.
    int atStep = 0;
    int steps = 0;

protected:
    void fixedUpdate() override {
        // The counter must come first in the condition, so that it advances in every fixed update.
        // It equals the chosen step just once.
        if (++steps == atStep && victim) engine().destroy(*victim.get());
    }
};

TEST(Contacts3D, ContactsOfAnObjectDestroyedInTheStepAreDropped) {
    TestWorld w(physicsWorld());
    w->system<Physics3D>().gravity = glm::vec3(0);
    SceneObject& a = ball(w.engine(), "A", {0, 0, 0});
    SceneObject& b = ball(w.engine(), "B", {0.5f, 0, 0});
    a.getComponent<Rigidbody>()->setVelocity({1, 0, 0});
    // Find the step of the hit in a first run, then destroy B in that step.
    int hitStep = 0;
    {
        // The same two balls in a world of their own, so looking for the hit leaves the real world
        // at its first step. With one step per frame, the frame number found here is also the step
        // number.
        TestWorld probe(physicsWorld());
        probe->system<Physics3D>().gravity = glm::vec3(0);
        SceneObject& pa = ball(probe.engine(), "A", {0, 0, 0});
        ball(probe.engine(), "B", {0.5f, 0, 0});
        pa.getComponent<Rigidbody>()->setVelocity({1, 0, 0});
        for (int i = 1; i <= 60 && !hitStep; ++i) {
            probe.frame();
            if (!pa.getComponent<ContactLog>()->entries.empty()) hitStep = i;
        }
    }
    // A 0 would mean the balls never met, and then the destroyer would do nothing and the test
    // would prove nothing.
    ASSERT_GT(hitStep, 1);
    auto& destroyer = w->createObject("Destroyer").addComponent<Destroyer>();
    destroyer.victim = Ref<SceneObject>(&b);
    destroyer.atStep = hitStep;
    w.frames(hitStep + 5);
    EXPECT_TRUE(a.getComponent<ContactLog>()->entries.empty());
    EXPECT_EQ(w->find("B"), nullptr);
    // The balls would touch with A's centre at 0.3, so a place beyond 0.32 shows that A went on
    // through where B had been.
    EXPECT_GT(a.transform().position().x, 0.32f);  // the world runs on without it
}

TEST(Contacts3D, SwitchingAColliderOffEndsTheContactForTheOtherSideOnly) {
    TestWorld w(physicsWorld());
    SceneObject& floor = wall(w.engine(), "Floor", {0, -0.5f, 0}, {4, 1, 4});
    // Starts exactly touching the floor, so a few steps are enough for the contact to begin.
    SceneObject& b = ball(w.engine(), "Ball", {0, 0.1f, 0});
    w.frames(5);
    ASSERT_EQ(b.getComponent<ContactLog>()->entries, std::vector<std::string>{"collisionEnter:Floor"});
    b.getComponent<SphereCollider>()->setEnabled(false);
    // Before any step, a ray already misses the switched-off ball.
    RaycastHit hit;
    // The ray comes down from a height of 1 through the ball's place, so the floor can be hit only
    // if the ball no longer counts.
    ASSERT_TRUE(w->system<Physics3D>().raycast(Ray{{0, 1, 0}, {0, -1, 0}}, 5, kAllLayers, &hit));
    EXPECT_EQ(hit.object, &floor);
    w.frames(2);
    EXPECT_EQ(floor.getComponent<ContactLog>()->entries,
              (std::vector<std::string>{"collisionEnter:Ball", "collisionExit:Ball"}));
    // The switched-off side hears no exit, so code that keeps track of contacts on such an object
    // must clear them itself.
    EXPECT_EQ(b.getComponent<ContactLog>()->entries, std::vector<std::string>{"collisionEnter:Floor"});
}

TEST(Raycast3D, LayerMaskPicksTheLayerAndTheCameraRayFindsTheHitPoint) {
    TestWorld w(physicsWorld());
    SceneObject& near = wall(w.engine(), "Near", {0, 0, 2}, {1, 1, 0.2f});
    near.setLayer(3);
    SceneObject& far = wall(w.engine(), "Far", {0, 0, 4}, {1, 1, 0.2f});
    far.setLayer(8);
    SceneObject& gate = wall(w.engine(), "Gate", {0, 0, 1}, {1, 1, 0.2f}, true);
    gate.setLayer(8);
    auto& physics = w->system<Physics3D>();
    const Ray ray{{0, 0, 0}, {0, 0, 1}};

    RaycastHit hit;
    // The trigger gate stands in front at z = 1 but is ignored, so the first hit is the near box.
    // Its front face lies at 2 - 0.1 = 1.9.
    ASSERT_TRUE(physics.raycast(ray, 10, kAllLayers, &hit, QueryTriggers::Ignore));
    EXPECT_EQ(hit.object, &near);
    EXPECT_NEAR(hit.distance, 1.9f, 1e-3f);
    EXPECT_NEAR(hit.normal.z, -1, 1e-3f);
    // Without the last argument triggers count as hits. The gate and the far box share layer 8,
    // and the gate is the nearer one.
    ASSERT_TRUE(physics.raycast(ray, 10, layerBit(8), &hit));
    EXPECT_EQ(hit.object, &gate);
    ASSERT_TRUE(physics.raycast(ray, 10, layerBit(8), &hit, QueryTriggers::Ignore));
    EXPECT_EQ(hit.object, &far);
    EXPECT_FALSE(physics.raycast(ray, 10, layerBit(5)));
    // The far box begins at 3.9, beyond the reach of 3.
    EXPECT_FALSE(physics.raycast(ray, 3, layerBit(8), nullptr, QueryTriggers::Ignore));  // out of reach
    // A direction that is not a number must give a plain miss.
    EXPECT_FALSE(physics.raycast(Ray{{0, 0, 0}, {NAN, 0, 1}}, 10));

    // A perspective camera at the origin looking along +z: the screen's centre
    // and a point off to the right.
    SceneObject& eye = w->createObject("Camera");
    auto& camera = eye.addComponent<Camera>();
    camera.orthographic = false;
    ASSERT_TRUE(physics.raycast(camera, {640, 400}, 10, layerBit(3), &hit));
    EXPECT_EQ(hit.object, &near);
    EXPECT_NEAR(hit.point.z, 1.9f, 1e-3f);
    EXPECT_NEAR(hit.point.x, 0, 1e-3f);
    EXPECT_FALSE(physics.raycast(camera, {1270, 400}, 10, layerBit(3)));  // passes beside it
}

// A finger's ray onto the air-hockey table: long, slanting down onto a flat
// box. Bullet alone put such hits up to 7 mm above the top, a table point
// that many millimetres off; the hit must lie on the top.
TEST(Raycast3D, ALongSlantingRayHitsAFlatBoxOnItsTop) {
    TestWorld w(physicsWorld());
    wall(w.engine(), "Table", {0, -0.03f, 0}, {1.2f, 0.06f, 2.2f});
    auto& physics = w->system<Physics3D>();
    const glm::vec3 eye{0, 0.5f, -1.5f};
    // The 41 aims run from -0.4 to 0.4 across and from -0.9 to 0.9 along the table. All lie inside
    // its edges, so each ray meets the top, at height 0, and not a side.
    for (int i = 0; i <= 40; ++i) {
        const glm::vec3 aim{-0.4f + 0.02f * static_cast<float>(i), 0, -0.9f + 0.045f * static_cast<float>(i)};
        RaycastHit hit;
        ASSERT_TRUE(physics.raycast(Ray{eye, aim - eye}, 10, kAllLayers, &hit)) << i;
        EXPECT_NEAR(hit.point.y, 0, 2e-4f) << i;
        EXPECT_NEAR(glm::distance(hit.point, aim), 0, 5e-4f) << i;
    }
}

TEST(Physics3DLayers, IgnoredLayerPairsPassThroughEachOtherWhileRaysStillHit) {
    TestWorld w(physicsWorld());
    auto& physics = w->system<Physics3D>();
    // The pair is given as 8 and 9 here and asked for as 9 and 8 below: the order makes no
    // difference.
    physics.ignoreLayerCollision(8, 9);
    SceneObject& floor = wall(w.engine(), "Floor", {0, -0.5f, 0}, {4, 1, 4});
    floor.setLayer(8);
    SceneObject& ghost = ball(w.engine(), "Ghost", {-1, 0.5f, 0});
    ghost.setLayer(9);
    // Stays on its default layer, to show that the floor still holds whatever is not in the
    // ignored pair.
    SceneObject& solid = ball(w.engine(), "Solid", {1, 0.5f, 0});
    w.advance(1);
    EXPECT_LT(y(ghost), -1);
    EXPECT_NEAR(y(solid), 0.1f, 0.01f);
    EXPECT_TRUE(ghost.getComponent<ContactLog>()->entries.empty());
    EXPECT_TRUE(physics.raycast(Ray{{-1, 1, 0}, {0, -1, 0}}, 5, layerBit(8)));
    EXPECT_FALSE(physics.layersCollide(9, 8));
    // Ignoring the pair leaves collisions within layer 9 as they were.
    EXPECT_TRUE(physics.layersCollide(9, 9));
}

// Each ball carries a different bad value and stands at least a metre from the others, so they
// cannot disturb each other's fall. All of them are then held against the result of an ordinary
// drop.
TEST(Physics3DBadInput, EachBadValueIsLoggedAndIgnoredWhileTheWorldRunsOn) {
    TestWorld w(physicsWorld());
    SceneObject& floor = wall(w.engine(), "Floor", {0, -0.5f, 0}, {4, 1, 4});
    SceneObject& massless = ball(w.engine(), "Massless", {1, 1, 0});
    massless.getComponent<Rigidbody>()->mass = -2;
    SceneObject& flat = ball(w.engine(), "Flat", {-1, 1, 0});
    flat.getComponent<SphereCollider>()->radius = 0;
    SceneObject& unlimited = ball(w.engine(), "Unlimited", {0, 1, 1.2f});
    unlimited.getComponent<Rigidbody>()->maxLinearVelocity = NAN;
    SceneObject& b = ball(w.engine(), "Ball", {0, 1, 0});
    auto& body = *b.getComponent<Rigidbody>();
    // One frame runs first, so the bad calls below reach a body that is already falling.
    w.frame();
    body.addForce({NAN, 0, 0}, ForceMode::Impulse);
    // Infinity is refused too, and is logged in the same words as a value that is not a number.
    body.setVelocity({0, INFINITY, 0});
    body.movePosition({NAN, 0, 0});
    w.frames(50);
    b.transform().setLocalPosition({NAN, 1, 0});  // the body stays where it was and puts the object back
    w.frames(50);

    EXPECT_TRUE(w.logged("Rigidbody on 'Massless' has mass -2"));
    EXPECT_TRUE(w.logged("Collider on 'Flat' has no usable size"));
    EXPECT_TRUE(w.logged("Rigidbody on 'Ball': force is not a number; ignored"));
    EXPECT_TRUE(w.logged("Rigidbody on 'Ball': velocity is not a number; ignored"));
    EXPECT_TRUE(w.logged("Rigidbody on 'Ball': position is not a number; ignored"));
    EXPECT_TRUE(w.logged("Rigidbody on 'Ball' was moved to a position that is not a number; ignored"));
    EXPECT_TRUE(w.logged("Rigidbody on 'Unlimited' has the speed limit nan; ignored"));
    // One line per body and problem, not one per step.
    const auto lines = w.logLines();
    // The bad mass is there for all 101 frames, yet it may be reported only once.
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& l) { return l.find("'Massless'") != std::string::npos; }),
              1);
    EXPECT_NEAR(y(b), 0.1f, 0.01f);          // fell and landed as if nothing happened
    EXPECT_NEAR(y(massless), 0.1f, 0.01f);   // falls with a unit mass
    EXPECT_LT(y(flat), 0);                   // collides with nothing: falls through
    EXPECT_NEAR(y(unlimited), 0.1f, 0.01f);  // falls with no limit
    EXPECT_TRUE(std::isfinite(b.transform().position().x));
    (void)floor;
}

// Runs the same seeded scene in two separate worlds and compares where every ball ends up.
TEST(Physics3DDeterminism, SameSeedSameRunOverAThousandSteps) {
    auto run = [] {
        TestWorld w({.seed = 42, .frameSeconds = 0.02});
        wall(w.engine(), "Floor", {0, -0.5f, 0}, {4, 1, 4});
        wall(w.engine(), "Side", {1.5f, 0.5f, 0}, {0.2f, 2, 4});
        std::vector<SceneObject*> balls;
        for (int i = 0; i < 12; ++i) {
            // Taken by reference, so each draw moves the world's own generator on and the next
            // ball gets other numbers.
            Random& r = w->random();
            // Values in braces are evaluated from left to right, so x, y and z are drawn in a
            // fixed order. Drawn as separate function arguments, their order would be up to the
            // compiler.
            SceneObject& b = ball(w.engine(), "B" + std::to_string(i),
                                  {r.range(-1.0f, 1.0f), r.range(0.2f, 2.0f), r.range(-1.0f, 1.0f)}, 0.1f);
            b.getComponent<SphereCollider>()->material.bounciness = 0.5f;
            b.getComponent<Rigidbody>()->setVelocity({r.range(-2.0f, 2.0f), 0, r.range(-2.0f, 2.0f)});
            balls.push_back(&b);
        }
        w.frames(1000);
        std::vector<glm::vec3> out;
        // Positions are copied out here because the balls go away with the world when the function
        // returns.
        for (SceneObject* b : balls) out.push_back(b->transform().position());
        return out;
    };
    const auto first = run();
    const auto second = run();
    ASSERT_EQ(first.size(), second.size());
    // Compared without any tolerance: the smallest difference in one step would grow through the
    // bounces over twenty seconds.
    for (std::size_t i = 0; i < first.size(); ++i) EXPECT_EQ(first[i], second[i]) << "ball " << i;
    // Guards against an empty success, such as all balls ending at the same point.
    EXPECT_NE(first[0], first[1]);
}

}  // namespace
