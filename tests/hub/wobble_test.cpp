// The wrong-answer wobble: swings about the viewing axis and stands upright.
#include "hub/Wobble.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/anim/Tweens.h"
#include "engine/render/Camera.h"
#include "tests/support/TestWorld.h"

namespace tumbletop::testing {
namespace {

void buildCards(engine::Engine& e) {
    e.createObject("Card1");
    e.createObject("Card2");
}

TestWorldOptions cards() {
    return {.registerScenes = [](engine::Engine& e) { e.scenes().add("Cards", 30, buildCards); }};
}

// Signed turn about z in degrees, -180..180.
float turn(TestWorld& w, const char* name) {
    float z = w.find(name)->transform().localEulerAngles().z;
    z = std::fmod(z + 540.0f, 360.0f) - 180.0f;
    return z;
}

bool upright(TestWorld& w, const char* name) {
    const glm::quat q = w.find(name)->transform().localRotation();
    return std::abs(std::abs(q.w) - 1.0f) < 1e-6f;
}

TEST(Wobble, SwingsBetweenSevenDegreesEitherWayThenStandsUpright) {
    TestWorld w(cards());
    w.load("Cards");
    animationError(*w.find("Card1"), true, -7, 0);
    float least = 0, most = 0;
    bool settled = false;
    for (int f = 0; f < 70; ++f) {
        w.frame();
        least = std::min(least, turn(w, "Card1"));
        most = std::max(most, turn(w, "Card1"));
        if (f == 20) {
            EXPECT_FALSE(upright(w, "Card1")) << "still swinging a third of a second in";
        }
        if (upright(w, "Card1") && f > 20) settled = true;
    }
    EXPECT_NEAR(least, -7, 0.5f);
    EXPECT_NEAR(most, 7, 0.5f);
    EXPECT_TRUE(settled);
    EXPECT_TRUE(upright(w, "Card1"));
    // The turn is about the viewing axis only: the card never tips towards the viewer.
    EXPECT_NEAR(w.find("Card1")->transform().forward().z, 1.0f, 1e-6f);
}

TEST(Wobble, ASecondWobbleRestartsTheFirstAndOthersRunAlongside) {
    TestWorld w(cards());
    w.load("Cards");
    animationError(*w.find("Card1"), true, -7, 0);
    w.advance(0.5);
    animationError(*w.find("Card1"), true, -7, 0);
    animationError(*w.find("Card2"), true, -7, 0);
    auto& tweens = w->system<engine::Tweens>();
    w.advance(0.7);  // 1.2 s after the first wobble: one running alone would be over
    EXPECT_TRUE(tweens.running("RotateErrorCard1"));
    EXPECT_TRUE(tweens.running("RotateErrorCard2"));
    EXPECT_EQ(tweens.count(), 2u) << "the first wobble of Card1 was replaced, not kept beside the second";
    w.advance(0.4);
    EXPECT_FALSE(tweens.running("RotateErrorCard1"));
    EXPECT_TRUE(upright(w, "Card1"));
    EXPECT_TRUE(upright(w, "Card2"));
}

TEST(Wobble, TurnsAboutTheMainCamerasForwardAxis) {
    TestWorld w({.registerScenes = [](engine::Engine& e) {
        e.scenes().add("Tilted", 30, [](engine::Engine& en) {
            engine::SceneObject& cam = en.createObject("Main Camera");
            cam.setTag("MainCamera");
            cam.addComponent<engine::Camera>();
            cam.transform().setLocalEulerAngles({0, 90, 0});  // looking along +x
            en.createObject("Card1");
        });
    }});
    w.load("Tilted");
    animationError(*w.find("Card1"), true, -7, 0);
    w.frames(3);
    // Turning about +x leaves the card's own x axis where it was.
    const glm::vec3 right = w.find("Card1")->transform().right();
    EXPECT_NEAR(right.x, 1.0f, 1e-5f);
    EXPECT_GT(std::abs(w.find("Card1")->transform().up().z), 1e-3f);
}

}  // namespace
}  // namespace tumbletop::testing
