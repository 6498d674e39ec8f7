// Widget and helper behaviours that games rely on: fill clamping, grid order,
// tweens stopped without completion, animator triggers, camera conversions,
// the simple animation player.
#include <gtest/gtest.h>

#include "engine/anim/AnimationPlayer.h"
#include "engine/anim/Animator.h"
#include "engine/anim/Tweens.h"
#include "engine/render/Camera.h"
#include "engine/render/SceneDraw.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GridLayoutGroup.h"
#include "tests/desktop/DesktopFixtures.h"
#include "tests/support/TestWorld.h"

namespace {

using tumbletop::testing::element;
using tumbletop::testing::fixtureScene;
using tumbletop::testing::TestWorld;

TEST(FilledImage, AmountIsClampedAndDrawnAsSet) {
    // The bar is the canvas's only image, which is why the draw list is expected to hold exactly
    // one picture.
    TestWorld w({.registerScenes = fixtureScene([](engine::Engine& e) {
                     auto& canvas = engine::createCanvas(e, "Canvas");
                     auto& bar = element(canvas, "Bar", {0, 0}, {200, 20}).addComponent<engine::Image>();
                     bar.type = engine::ImageType::Filled;
                 })});
    w.load("Fixture");
    auto* bar = w.get<engine::Image>("Canvas/Bar");
    bar->setFillAmount(1.7f);
    EXPECT_EQ(bar->fillAmount(), 1.0f);
    bar->setFillAmount(-0.3f);
    EXPECT_EQ(bar->fillAmount(), 0.0f);
    // A value inside the range must pass through unchanged. It is set last, so the list built next
    // has to carry 0.4 and not one of the clamped ends.
    bar->setFillAmount(0.4f);
    const engine::DrawList list = engine::buildDrawList(w.engine());
    auto pictures = list.all<engine::DrawPicture>();
    // Fatal, because the lines below index the first picture and then read its optional fill.
    ASSERT_EQ(pictures.size(), 1u);
    ASSERT_TRUE(pictures[0]->fill.has_value());
    EXPECT_FLOAT_EQ(pictures[0]->fill->amount, 0.4f);
}

TEST(GridLayout, FillsRowsFromTheTopInCreationOrderAndSkipsInactiveChildren) {
    TestWorld w({.registerScenes = fixtureScene([](engine::Engine& e) {
                     auto& canvas = engine::createCanvas(e, "Canvas");
                     auto& grid = element(canvas, "Grid", {0, 0}, {400, 200});
                     auto& layout = grid.addComponent<engine::GridLayoutGroup>();
                     layout.cellSize = {100, 50};
                     layout.constraint = engine::GridLayoutGroup::Constraint::FixedRowCount;
                     layout.constraintCount = 2;
                     // All children start at the same place with the same 10 by 10 size, so
                     // differences in position come from the layout alone. The inactive one stands
                     // third on purpose: if it took a cell, the six would still make three
                     // columns, but c would drop to the second row and the check of its y against
                     // a would fail.
                     for (const char* name : {"a", "b", "hidden", "c", "d", "e"}) element(grid, name, {0, 0}, {10, 10});
                     grid.findChild("hidden")->setActive(false);
                 })});
    w.load("Fixture");
    w.frame();
    // Looks the child up by path on each call. The checks compare children with one another, so
    // they hold wherever the layout places the block of cells inside the grid.
    auto at = [&](const char* name) {
        return glm::vec2(w.find(std::string("Canvas/Grid/") + name)->transform().localPosition());
    };
    // Five cells in two rows: three columns, the first row full.
    EXPECT_EQ(at("a").y, at("b").y);
    EXPECT_EQ(at("a").y, at("c").y);
    EXPECT_LT(at("a").x, at("b").x);
    EXPECT_LT(at("b").x, at("c").x);
    EXPECT_FLOAT_EQ(at("d").x, at("a").x);
    // Y grows upwards, so the second row lies one cell height of 50 below the first. No spacing is
    // set, and the expected steps of 50 and 100 are the bare cell size.
    EXPECT_FLOAT_EQ(at("d").y, at("a").y - 50);
    EXPECT_FLOAT_EQ(at("e").x, at("b").x);
    EXPECT_FLOAT_EQ(at("b").x - at("a").x, 100);
}

TEST(Tweens, StopByKeyEndsWhereItIsWithoutCompletionAndLeavesOtherKeys) {
    TestWorld w({.registerScenes = fixtureScene([](engine::Engine& e) { e.createObject("Target"); })});
    w.load("Fixture");
    auto& tweens = w->system<engine::Tweens>();
    // -1 lies outside the 0 to 10 that both tweens cover, so a tween that never called its step
    // function would show.
    float a = -1, b = -1;
    bool aDone = false, bDone = false;
    // Both tweens sit on the same object and differ only in key, so stopping by key has to tell
    // them apart.
    tweens.tweenFloat(
        *w.find("Target"), "a", 0, 10, 1.0f, engine::Ease::Linear, [&](float v) { a = v; }, [&] { aDone = true; });
    tweens.tweenFloat(
        *w.find("Target"), "b", 0, 10, 1.0f, engine::Ease::Linear, [&](float v) { b = v; }, [&] { bDone = true; });
    w.advance(0.5);
    tweens.stop("a");
    const float stoppedAt = a;
    w.advance(1.0);
    // Half of a 1 second linear run from 0 to 10 is 5. A frame of 1/60 s moves the value by about
    // 0.17, so 0.3 allows for being one frame off.
    EXPECT_NEAR(stoppedAt, 5.0f, 0.3f);
    EXPECT_EQ(a, stoppedAt);
    EXPECT_FALSE(aDone);
    EXPECT_FALSE(tweens.running("a"));
    // By now 1.5 s have passed for b, longer than its 1 s. It must land on 10 exactly, not merely
    // near it, and report completion.
    EXPECT_EQ(b, 10.0f);
    EXPECT_TRUE(bDone);
}

TEST(Tweens, EaseOutIsAheadOfLinearAndBothEndOnTheTarget) {
    struct Case {
        engine::Ease ease;
        float half;
    };
    // At half time linear gives 0.5, while the quadratic ease out gives 1 - (1 - 0.5) * (1 - 0.5)
    // = 0.75.
    for (Case c : {Case{engine::Ease::Linear, 0.5f}, Case{engine::Ease::QuadOut, 0.75f}}) {
        EXPECT_FLOAT_EQ(engine::applyEase(c.ease, 0.0f), 0.0f);
        EXPECT_FLOAT_EQ(engine::applyEase(c.ease, 0.5f), c.half);
        EXPECT_FLOAT_EQ(engine::applyEase(c.ease, 1.0f), 1.0f);
        EXPECT_FLOAT_EQ(engine::applyEase(c.ease, 1.5f), 1.0f);  // progress past the end holds
    }
}

TEST(Tweens, ATweenOnADestroyedObjectEndsSilently) {
    TestWorld w({.registerScenes = fixtureScene([](engine::Engine& e) { e.createObject("Target"); })});
    w.load("Fixture");
    bool done = false;
    int steps = 0;
    w->system<engine::Tweens>().tweenColor(
        *w.find("Target"), "fade", engine::colors::white, engine::colors::clear, 0.5f, engine::Ease::Linear,
        [&](engine::Color) { ++steps; }, [&] { done = true; });
    // One frame with the object alive puts the tween in progress before its target goes.
    w.frame();
    w->destroy(*w.find("Target"));
    w.frame();
    // Taken after the frame that follows the destroy call, so a last step during that frame is
    // allowed. The second that follows is twice the tween's length: a surviving tween would both
    // step and complete in it.
    const int before = steps;
    w.advance(1.0);
    EXPECT_EQ(steps, before);
    EXPECT_FALSE(done);
}

// Two states with their lengths in seconds. The trigger leads from idle to jump; the way back has
// no condition, and its final flag makes it wait until the jump has played through its 0.5 s.
engine::AnimatorController jumper() {
    engine::AnimatorController c;
    c.states = {{"idle", 1.0f}, {"jump", 0.5f}};
    c.triggers = {"go"};
    c.bools = {"hurt"};
    c.transitions = {{"idle", "jump", {{"go"}}}, {"jump", "idle", {}, true}};
    return c;
}

TEST(Animator, ATriggerResetBeforeTheEvaluationNeverFiresAndAFiredOneIsUsedUp) {
    TestWorld w({.registerScenes = fixtureScene([](engine::Engine& e) {
                     e.createObject("Pet").addComponent<engine::Animator>().setController(jumper());
                 })});
    w.load("Fixture");
    auto* a = w.get<engine::Animator>("Pet");
    // Triggers are evaluated during the frame, not when they are set, so a set and a reset between
    // two frames cancel out.
    a->setTrigger("go");
    a->resetTrigger("go");
    w.frame();
    EXPECT_EQ(a->currentStateName(), "idle");
    a->setTrigger("go");
    w.frame();
    EXPECT_EQ(a->currentStateName(), "jump");
    // Taking the transition consumes the trigger. Were it still set, the animator would jump again
    // as soon as it was back in idle.
    EXPECT_FALSE(a->triggerSet("go"));
    EXPECT_FLOAT_EQ(a->currentStateLength(0), 0.5f);
    w.advance(0.6);  // played through: back to idle
    EXPECT_EQ(a->currentStateName(), "idle");
    // Playing a state by name switches at once: no frame runs before the check, and no transition
    // or trigger is involved.
    a->play("jump");
    EXPECT_EQ(a->currentStateName(), "jump");
    // An unknown name leaves the current state as it is and logs a message, so a misspelt state
    // does not stop the game.
    a->play("fly");
    EXPECT_EQ(a->currentStateName(), "jump");
    EXPECT_TRUE(w.logged("no state 'fly'"));
}

struct CameraCase {
    const char* what;
    bool orthographic;
    glm::vec3 position;
    glm::vec3 euler;
};

// GoogleTest finds this by argument lookup, which needs it in the same namespace as CameraCase.
// Without it a failing case would be printed as raw bytes instead of its name.
void PrintTo(const CameraCase& c, std::ostream* os) {
    *os << c.what;
}

class CameraConversions : public ::testing::TestWithParam<CameraCase> {};

TEST_P(CameraConversions, ScreenToWorldAndBackAgreeAndRaysRunAlongForward) {
    const CameraCase& c = GetParam();
    TestWorld w({.screen = {1280, 800}, .registerScenes = fixtureScene([c](engine::Engine& e) {
                                            auto& o = e.createObject("Main Camera");
                                            o.setTag("MainCamera");
                                            o.transform().setLocalPosition(c.position);
                                            o.transform().setLocalEulerAngles(c.euler);
                                            auto& cam = o.addComponent<engine::Camera>();
                                            cam.orthographic = c.orthographic;
                                        })});
    w.load("Fixture");
    engine::Camera* cam = engine::Camera::main(w.engine());
    // Fatal, because everything after it goes through the pointer.
    ASSERT_NE(cam, nullptr);
    EXPECT_FLOAT_EQ(cam->aspect(), 1.6f);
    // X and y are pixels and z is the distance in front of the camera. The points are the centre,
    // two opposite corners and one off-centre spot, each at a different depth, so an error that
    // cancels out in the middle of the screen still shows.
    for (glm::vec3 screen :
         {glm::vec3(640, 400, 10), glm::vec3(0, 0, 5), glm::vec3(1280, 800, 20), glm::vec3(100, 700, 3)}) {
        glm::vec3 world = cam->screenToWorldPoint(screen);
        glm::vec3 back = cam->worldToScreenPoint(world);
        EXPECT_NEAR(back.x, screen.x, 0.05f) << c.what;
        EXPECT_NEAR(back.y, screen.y, 0.05f) << c.what;
        EXPECT_NEAR(back.z, screen.z, 0.01f) << c.what;
    }
    engine::Ray centre = cam->screenPointToRay({640, 400});
    // The dot product of two unit vectors is the cosine of the angle between them, so 1 means that
    // the ray through the middle pixel points exactly along the camera's forward.
    EXPECT_NEAR(glm::dot(centre.direction, cam->forward()), 1.0f, 1e-4f) << c.what;
}

// The turned case looks along the world's x axis from a point off the origin, so screen axes and
// world axes no longer coincide. The perspective case adds a width that depends on depth and a
// tilt of 55 degrees.
INSTANTIATE_TEST_SUITE_P(Views, CameraConversions,
                         ::testing::Values(CameraCase{"orthographic", true, {0, 0, -10}, {0, 0, 0}},
                                           CameraCase{"orthographic turned", true, {3, 1, -10}, {0, 90, 0}},
                                           CameraCase{"perspective looking down", false, {0, 8, -6}, {55, 0, 0}}));

TEST(CameraConversions, OrthographicSizeIsHalfTheHeightInWorldUnits) {
    TestWorld w({.screen = {1280, 800}, .registerScenes = fixtureScene([](engine::Engine& e) {
                                            auto& o = e.createObject("Main Camera");
                                            o.setTag("MainCamera");
                                            o.transform().setLocalPosition({0, 0, -10});
                                            // The projection is not set here, so the expected
                                            // numbers also depend on a new camera being
                                            // orthographic.
                                            o.addComponent<engine::Camera>().orthographicSize = 5;
                                        })});
    w.load("Fixture");
    engine::Camera* cam = engine::Camera::main(w.engine());
    // The upper right corner, 10 units in front of a camera that stands at z = -10, which puts the
    // point on the plane z = 0.
    glm::vec3 corner = cam->screenToWorldPoint({1280, 800, 10});
    EXPECT_NEAR(corner.x, 8.0f, 1e-4f);  // 5 high, 1.6 times as wide
    EXPECT_NEAR(corner.y, 5.0f, 1e-4f);
    EXPECT_NEAR(corner.z, 0.0f, 1e-4f);
    // The world origin lies straight ahead of this camera and so must land on the middle of the
    // 1280 by 800 screen.
    glm::vec3 middle = cam->worldToScreenPoint({0, 0, 0});
    EXPECT_NEAR(middle.x, 640.0f, 1e-3f);
    EXPECT_NEAR(middle.y, 400.0f, 1e-3f);
}

TEST(AnimationPlayer, PlaysAClipThroughItsKeysAndEndsOnTheLastPose) {
    TestWorld w({.registerScenes = fixtureScene([](engine::Engine& e) {
                     auto& canvas = engine::createCanvas(e, "Canvas");
                     auto& digit = element(canvas, "Digit", {0, 0}, {50, 50});
                     digit.addComponent<engine::Image>();
                     auto& player = digit.addComponent<engine::AnimationPlayer>();
                     engine::AnimationClip pop{"pop", 0.2f};
                     // Scale runs over the whole 0.2 s, while alpha reaches its last key halfway.
                     // At 0.1 s the scale is therefore halfway between 1.25 and 1, at 1.125, and
                     // alpha is already 1.
                     pop.scale = {{0, glm::vec3(1.25f)}, {0.2f, glm::vec3(1)}};
                     pop.alpha = {{0, glm::vec3(0)}, {0.1f, glm::vec3(1)}};
                     engine::AnimationClip spin{"spin", 1.0f, true};
                     spin.rotation = {{0, {0, 0, 0}}, {1, {0, 0, 360}}};
                     player.clips = {pop, spin};
                 })});
    w.load("Fixture");
    auto* digit = w.find("Canvas/Digit");
    auto* player = digit->getComponent<engine::AnimationPlayer>();
    ASSERT_TRUE(player->play("pop"));
    // No frame has run since the call, so play itself must apply the first pose. Otherwise the
    // digit would show for a frame at its old size and opacity.
    EXPECT_FLOAT_EQ(digit->transform().localScale().x, 1.25f);
    EXPECT_FLOAT_EQ(digit->getComponent<engine::Image>()->color.a, 0.0f);
    w.frames(6);  // 0.1 s
    EXPECT_NEAR(digit->transform().localScale().x, 1.125f, 0.01f);
    EXPECT_NEAR(digit->getComponent<engine::Image>()->color.a, 1.0f, 0.02f);
    // 0.3 s in all, past the clip's 0.2 s. The scale must equal the last key exactly, not the
    // value at the last frame before the end.
    w.advance(0.2);
    EXPECT_FLOAT_EQ(digit->transform().localScale().x, 1.0f);
    EXPECT_FALSE(player->isPlaying());

    ASSERT_TRUE(player->play("spin"));
    w.advance(1.25);  // a looping clip wraps round
    EXPECT_TRUE(player->isPlaying("spin"));
    // 1.25 s into a 1 s loop is a quarter turn, 90 degrees. The clip turns 6 degrees in a frame of
    // 1/60 s, so the tolerance is half a frame.
    EXPECT_NEAR(digit->transform().localEulerAngles().z, 90.0f, 3.0f);

    // A failed play must not disturb the clip that is running: it returns false, logs the name and
    // leaves the spin going.
    EXPECT_FALSE(player->play("wobble"));
    EXPECT_TRUE(player->isPlaying("spin"));
    EXPECT_TRUE(w.logged("no clip 'wobble'"));
}

}  // namespace
