// 2D physics on Box2D: bodies, colliders, bounds, the target joint and the
// contact hooks, in the world and on interface layers of several sizes.
#include "engine/physics2d/Physics2D.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/physics2d/TargetJoint2D.h"
#include "engine/ui/Canvas.h"
#include "tests/support/TestWorld.h"

using namespace engine;
using tumbletop::testing::TestWorld;
using tumbletop::testing::TestWorldOptions;

namespace {

// Writes down every contact hook it receives as "hook:other".
class ContactLog : public ComponentOf<ContactLog> {
public:
    std::vector<std::string> entries;
    std::vector<Contact2D> contacts;

protected:
    void onCollisionEnter2D(const Contact2D& c) override { note("collisionEnter2D", c); }
    void onCollisionExit2D(const Contact2D& c) override { note("collisionExit2D", c); }
    void onTriggerEnter2D(const Contact2D& c) override { note("triggerEnter2D", c); }
    void onTriggerExit2D(const Contact2D& c) override { note("triggerExit2D", c); }

private:
    void note(const std::string& hook, const Contact2D& c) {
        entries.push_back(hook + ":" + c.other->name());
        contacts.push_back(c);
    }
};

// One fixed step per frame keeps the tests exact about when things happen.
TestWorldOptions physicsWorld(glm::ivec2 screen = {1280, 720}) {
    return {.screen = screen, .frameSeconds = 0.02};
}

SceneObject& ball(Engine& e, const std::string& name, SceneObject* parent, glm::vec2 at, float radius) {
    SceneObject& o = e.createObject(name, parent);
    o.transform().setLocalPosition(glm::vec3(at, 0));
    o.addComponent<Rigidbody2D>();
    o.addComponent<CircleCollider2D>().radius = radius;
    o.addComponent<ContactLog>();
    return o;
}

SceneObject& box(Engine& e, const std::string& name, SceneObject* parent, glm::vec2 at, glm::vec2 size,
                 bool trigger = false) {
    SceneObject& o = e.createObject(name, parent);
    o.transform().setLocalPosition(glm::vec3(at, 0));
    auto& c = o.addComponent<BoxCollider2D>();
    c.size = size;
    c.isTrigger = trigger;
    o.addComponent<ContactLog>();
    return o;
}

glm::vec2 localXY(SceneObject& o) {
    return glm::vec2(o.transform().localPosition());
}

TEST(Physics2DBounds, FollowTheTransformWithoutAnyStepAndIncludeTheirLimits) {
    TestWorld w;
    SceneObject& parent = w->createObject("Parent");
    parent.transform().setLocalPosition({100, 50, 0});
    parent.transform().setLocalScale({2, 2, 1});
    parent.transform().setLocalEulerAngles({0, 0, 90});
    SceneObject& child = w->createObject("Box", &parent);
    auto& b = child.addComponent<BoxCollider2D>();
    b.size = {10, 4};
    b.offset = {5, 0};

    SceneObject& round = w->createObject("Round");
    round.transform().setLocalPosition({10, 10, 0});
    round.transform().setLocalScale({2, 1, 1});
    auto& c = round.addComponent<CircleCollider2D>();
    c.radius = 3;
    c.offset = {0, 5};
    round.setActive(false);  // inactive: no body at all, bounds still known

    // Scaled by 2 and turned a quarter: x in [96, 104], y in [50, 70].
    Bounds2D box = b.bounds();
    EXPECT_NEAR(box.min.x, 96, 1e-3);
    EXPECT_NEAR(box.min.y, 50, 1e-3);
    EXPECT_NEAR(box.max.x, 104, 1e-3);
    EXPECT_NEAR(box.max.y, 70, 1e-3);
    struct Probe {
        glm::vec2 p;
        bool inside;
    };
    for (Probe probe : {Probe{{96.001f, 50.001f}, true}, Probe{{103.999f, 69.999f}, true}, Probe{{100, 60}, true},
                        Probe{{95.9f, 60}, false}, Probe{{100, 70.1f}, false}, Probe{{100, 49.9f}, false}})
        EXPECT_EQ(b.boundsContain(probe.p), probe.inside) << probe.p.x << "," << probe.p.y;
    // Exactly on the limit counts as inside.
    EXPECT_TRUE(Bounds2D({0, 0}, {10, 10}).contains({10, 0}));

    // A circle grows with the larger scale: centre (10, 15), radius 6.
    Bounds2D circle = c.bounds();
    EXPECT_NEAR(circle.min.x, 4, 1e-4);
    EXPECT_NEAR(circle.min.y, 9, 1e-4);
    EXPECT_NEAR(circle.max.x, 16, 1e-4);
    EXPECT_NEAR(circle.max.y, 21, 1e-4);

    const TypeInfo& info = c.typeInfo();
    auto field = std::find_if(info.fields.begin(), info.fields.end(), [](auto& f) { return f.name == "bounds"; });
    ASSERT_NE(field, info.fields.end());
    nlohmann::json dumped = field->read(c);
    EXPECT_EQ(dumped["min"].size(), 2u);
    EXPECT_NEAR(dumped["max"][1].get<float>(), 21, 1e-4);
}

// Gravity is 9.81 m/s² everywhere; on an interface layer 100 reference units
// make a metre, so the fall looks the same at every screen size.
TEST(Physics2DBodies, FallUnderScaledGravityTheSameAtEveryScreenSize) {
    struct Case {
        glm::ivec2 screen;
        bool onCanvas;
        float gravityScale;
        float expectedVelocityY;  // world units per second after one second
    };
    for (Case k :
         {Case{{1280, 720}, false, 1, -9.81f}, Case{{1280, 720}, false, 0, 0}, Case{{1280, 720}, true, 1, -981},
          Case{{2560, 1440}, true, 1, -1962}, Case{{2560, 1440}, true, 0.5f, -981}}) {
        SCOPED_TRACE(testing::Message() << k.screen.x << "x" << k.screen.y << " canvas " << k.onCanvas);
        TestWorld w(physicsWorld(k.screen));
        SceneObject* parent = k.onCanvas ? &createCanvas(w.engine(), "Canvas") : nullptr;
        SceneObject& b = ball(w.engine(), "Ball", parent, {0, 0}, 20);
        auto& body = *b.getComponent<Rigidbody2D>();
        body.gravityScale = k.gravityScale;
        w.frames(50);
        EXPECT_NEAR(body.velocity().y, k.expectedVelocityY, std::abs(k.expectedVelocityY) * 0.01f + 1e-3f);
        if (k.onCanvas && k.gravityScale == 1) {  // g t² / 2 in reference units, give or take a step
            EXPECT_NEAR(localXY(b).y, -500, 12);
        }
    }
}

TEST(Physics2DBodies, ImpulsesAndVelocitiesAreInWorldUnits) {
    {
        TestWorld w(physicsWorld());
        auto& body = *ball(w.engine(), "Ball", nullptr, {0, 0}, 0.5f).getComponent<Rigidbody2D>();
        body.mass = 2;
        body.gravityScale = 0;
        w.frame();
        body.addImpulse({4, 0});
        EXPECT_NEAR(body.velocity().x, 2, 1e-4);
        w.frames(50);
        EXPECT_NEAR(body.position().x, 2, 0.05);
    }
    {
        // A canvas at twice the reference size: pixels are half reference units.
        TestWorld w(physicsWorld({2560, 1440}));
        SceneObject& canvas = createCanvas(w.engine(), "Canvas");
        SceneObject& b = ball(w.engine(), "Ball", &canvas, {0, 0}, 20);
        auto& body = *b.getComponent<Rigidbody2D>();
        body.gravityScale = 0;
        body.setVelocity({200, 0});  // pixels per second
        w.frames(50);
        EXPECT_NEAR(body.velocity().x, 200, 1e-2);
        EXPECT_NEAR(localXY(b).x, 100, 0.5);  // 200 px = 100 reference units
    }
}

TEST(Physics2DContacts, ABallLandsOnAFloorAndBothObjectsHearOfIt) {
    TestWorld w(physicsWorld());
    SceneObject& canvas = createCanvas(w.engine(), "Canvas");
    SceneObject& floor = box(w.engine(), "Floor", &canvas, {0, -100}, {400, 20});
    SceneObject& b = ball(w.engine(), "Ball", &canvas, {0, 100}, 20);
    w.frames(100);

    EXPECT_NEAR(localXY(b).y, -100 + 10 + 20, 1.5);  // resting on top, within Box2D's skin
    auto& ballLog = *b.getComponent<ContactLog>();
    auto& floorLog = *floor.getComponent<ContactLog>();
    ASSERT_EQ(ballLog.entries, std::vector<std::string>{"collisionEnter2D:Floor"});
    EXPECT_EQ(floorLog.entries, std::vector<std::string>{"collisionEnter2D:Ball"});
    const Contact2D& hit = ballLog.contacts.front();
    EXPECT_GT(hit.normal.y, 0.9f);               // away from the floor
    EXPECT_LT(hit.relativeVelocity.y, -100.0f);  // it was falling fast
    EXPECT_EQ(hit.otherCollider, floor.getComponent<BoxCollider2D>());
    EXPECT_NEAR(hit.point.y, canvas.transform().transformPoint({0, -90, 0}).y, 2);

    // Lift it off: the contact ends for both.
    b.getComponent<Rigidbody2D>()->setVelocity({0, 2000});
    w.frames(5);
    EXPECT_EQ(ballLog.entries.back(), "collisionExit2D:Floor");
    EXPECT_EQ(floorLog.entries.back(), "collisionExit2D:Ball");
}

TEST(Physics2DContacts, TriggersReportEnterAndExitAndLetBodiesThrough) {
    TestWorld w(physicsWorld());
    SceneObject& canvas = createCanvas(w.engine(), "Canvas");
    box(w.engine(), "Zone", &canvas, {0, 0}, {200, 40}, true);
    box(w.engine(), "Floor", &canvas, {0, -200}, {400, 20});
    SceneObject& b = ball(w.engine(), "Ball", &canvas, {0, 100}, 20);
    w.frames(120);
    EXPECT_EQ(b.getComponent<ContactLog>()->entries,
              (std::vector<std::string>{"triggerEnter2D:Zone", "triggerExit2D:Zone", "collisionEnter2D:Floor"}));
    EXPECT_NEAR(localXY(b).y, -200 + 10 + 20, 1.5);
}

// A floor opened at run time lets the resting ball fall through.
TEST(Physics2DContacts, DisablingDeactivatingOrTurningAColliderIntoATriggerTakesEffect) {
    struct Case {
        const char* how;
        std::function<void(SceneObject&)> open;
    };
    for (const Case& k : {Case{"disabled", [](SceneObject& f) { f.getComponent<BoxCollider2D>()->setEnabled(false); }},
                          Case{"deactivated", [](SceneObject& f) { f.setActive(false); }},
                          Case{"trigger", [](SceneObject& f) { f.getComponent<BoxCollider2D>()->isTrigger = true; }},
                          Case{"resized", [](SceneObject& f) {
                                   f.getComponent<BoxCollider2D>()->size = {10, 20};
                               }}}) {
        SCOPED_TRACE(k.how);
        TestWorld w(physicsWorld());
        SceneObject& canvas = createCanvas(w.engine(), "Canvas");
        SceneObject& floor = box(w.engine(), "Floor", &canvas, {0, -100}, {400, 20});
        SceneObject& b = ball(w.engine(), "Ball", &canvas, {60, 0}, 20);
        w.frames(60);
        ASSERT_NEAR(localXY(b).y, -70, 1.5);
        k.open(floor);
        w.frames(30);
        EXPECT_LT(localXY(b).y, -150);
    }
}

TEST(Physics2DContacts, ContactsOfObjectsThatDiedBeforeTheHooksAreDropped) {
    for (bool destroyFloor : {false, true}) {
        SCOPED_TRACE(destroyFloor ? "floor destroyed" : "floor kept");
        TestWorld w(physicsWorld());
        SceneObject& canvas = createCanvas(w.engine(), "Canvas");
        SceneObject& floor = box(w.engine(), "Floor", &canvas, {0, -100}, {400, 20});
        SceneObject& b = ball(w.engine(), "Ball", &canvas, {0, -75}, 20);  // already overlapping
        // Destroyed objects stay in place until the end of the frame, so the
        // step still sees the floor; its contact must not reach anyone.
        if (destroyFloor) w->destroy(floor);
        w.frames(3);
        std::vector<std::string> expected;
        if (!destroyFloor) expected = {"collisionEnter2D:Floor"};
        EXPECT_EQ(b.getComponent<ContactLog>()->entries, expected);
    }
}

TEST(Physics2DTargetJoint, PullsTheBodyToTheTargetUnlessAWallIsInTheWay) {
    for (bool wall : {false, true}) {
        SCOPED_TRACE(wall ? "wall" : "open");
        TestWorld w(physicsWorld());
        SceneObject& canvas = createCanvas(w.engine(), "Canvas");
        if (wall) box(w.engine(), "Wall", &canvas, {150, 0}, {10, 400});
        SceneObject& b = ball(w.engine(), "Ball", &canvas, {0, 0}, 20);
        b.getComponent<Rigidbody2D>()->gravityScale = 0;
        auto& joint = b.addComponent<TargetJoint2D>();
        joint.target = glm::vec2(canvas.transform().transformPoint({300, 0, 0}));
        w.frames(150);
        EXPECT_NEAR(localXY(b).x, wall ? 150 - 5 - 20 : 300, 2);
        EXPECT_NEAR(localXY(b).y, 0, 1);
    }
}

// The same pull on a small and a large ball gives the same path in reference
// units on a small and a large screen.
TEST(Physics2DTargetJoint, SimulatesAlikeAtEveryScreenSize) {
    for (float radius : {13.3f, 47.0f}) {
        std::vector<glm::vec2> paths[2];
        int i = 0;
        for (glm::ivec2 screen : {glm::ivec2(1280, 720), glm::ivec2(2400, 1800)}) {
            TestWorld w(physicsWorld(screen));
            SceneObject& canvas = createCanvas(w.engine(), "Canvas");
            SceneObject& b = ball(w.engine(), "Ball", &canvas, {0, 0}, radius);
            b.getComponent<Rigidbody2D>()->gravityScale = 0;
            auto& joint = b.addComponent<TargetJoint2D>();
            joint.target = glm::vec2(canvas.transform().transformPoint({200, 100, 0}));
            for (int f = 0; f < 40; ++f) {
                w.frame();
                paths[i].push_back(localXY(b));
            }
            ++i;
        }
        SCOPED_TRACE(radius);
        for (std::size_t f = 0; f < paths[0].size(); ++f) {
            EXPECT_NEAR(paths[0][f].x, paths[1][f].x, 0.05) << f;
            EXPECT_NEAR(paths[0][f].y, paths[1][f].y, 0.05) << f;
        }
        EXPECT_NEAR(paths[0].back().x, 200, 5);
    }
}

}  // namespace

namespace {

// A sliding platform is a still collider moved by game code, step by step:
// what sleeps on it must fall once it has gone, and a trigger zone kept
// awake must meet it.
TEST(Physics2DStillColliders, MovedAwayTheyWakeWhatRestedOnThemAndMeetWakefulZones) {
    TestWorld w(physicsWorld());
    SceneObject& floor = box(w.engine(), "Floor", nullptr, {0, 0}, {4, 1});
    SceneObject& resting = ball(w.engine(), "Resting", nullptr, {0, 1}, 0.5f);
    SceneObject& zone = w->createObject("Zone");
    zone.transform().setLocalPosition({-20, 0, 0});
    auto& zoneBody = zone.addComponent<Rigidbody2D>();
    zoneBody.gravityScale = 0;
    zoneBody.neverSleep = true;  // asleep, it would never see the floor come
    auto& zoneArea = zone.addComponent<BoxCollider2D>();
    zoneArea.size = {1, 10};
    zoneArea.isTrigger = true;
    zone.addComponent<ContactLog>();
    w.frames(200);  // long enough for the ball to fall asleep
    const float restY = localXY(resting).y;
    ASSERT_NEAR(restY, 1, 0.05f);

    for (int i = 1; i <= 20; ++i) {
        floor.transform().setLocalPosition({-static_cast<float>(i), 0, 0});
        w.frame();
    }
    w.frames(10);
    EXPECT_LT(localXY(resting).y, restY - 1) << "the ball fell when its floor slid away";
    EXPECT_EQ(zone.getComponent<ContactLog>()->entries, std::vector<std::string>{"triggerEnter2D:Floor"});
}

}  // namespace
