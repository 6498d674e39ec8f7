// The small components of the hub: exit, quiz chooser, game-over hook,
// per-store switches, scrolling background and the two cameras.
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "hub/Cameras.h"
#include "hub/InfiniteScroll.h"
#include "hub/MenuButtons.h"
#include "hub/SceneKit.h"
#include "hub/StoreSwitches.h"
#include "tests/hub/HubTestHelpers.h"
#include "tests/hub/HubWorld.h"

namespace tumbletop::testing {
namespace {

// The flags are tried in a fixed order: the menu wins even when quitting is also set, quitting
// comes next, and the scene name counts when both are false.
TEST(ExitButton, MainMenuFirstThenQuitThenTheNamedScene) {
    struct Case {
        bool toMainMenu;
        bool toExitApp;
        const char* expectedScene;  // null: the app quits
    };
    for (Case c : {Case{true, true, "MainMenu"}, Case{true, false, "MainMenu"}, Case{false, true, nullptr},
                   Case{false, false, "Elsewhere"}}) {
        // Both lambdas capture the case by value, because the inner one runs later, when the scene
        // is built.
        HubWorld hub({.standIns = {"Elsewhere"}, .registerScenes = [c](engine::Engine& e) {
                          e.scenes().add("Level", 30, [c](engine::Engine& en) {
                              // The placed button already carries an Exit, so its fields are
                              // overwritten here, before any click reads them.
                              Exit& placed = *addExitButton(createGameCanvas(en)).object().getComponent<Exit>();
                              placed.toMainMenu = c.toMainMenu;
                              placed.toExitApp = c.toExitApp;
                              placed.sceneName = "Elsewhere";
                          });
                      }});
        hub.bootInto("Level");
        TestWorld& w = hub.world();
        // Counted after the boot, so that the click's own call is what the difference shows.
        std::size_t native = hub.hostCallsOf("ADShowNative");
        ASSERT_TRUE(w.click("Canvas/ExitButton"));
        w.frame();
        SCOPED_TRACE(::testing::PrintToString(c.toMainMenu) + " " + ::testing::PrintToString(c.toExitApp));
        // The host is asked once on each of the routes, quitting included.
        EXPECT_EQ(hub.hostCallsOf("ADShowNative"), native + 1);
        EXPECT_EQ(w->quitRequested(), c.expectedScene == nullptr);
        // Quitting is just a request at this point, so the level is still the active scene.
        EXPECT_EQ(w->activeSceneName(), c.expectedScene ? c.expectedScene : "Level");
    }
}

TEST(QuizChooser, OneIsTheTrueFalseDuelAndAnythingElseTheMultipleChoiceDuel) {
    // Zero, two and a negative number all take the second route: there is no range check and no
    // refusal of odd values.
    for (auto [choice, scene] :
         std::vector<std::pair<int, const char*>>{{1, "Game1"}, {0, "Game2"}, {2, "Game2"}, {-4, "Game2"}}) {
        HubWorld hub({.standIns = {"Game1", "Game2"}});
        hub.bootInto("Init");
        TestWorld& w = hub.world();
        std::size_t native = hub.hostCallsOf("ADShowNative");
        // Called directly, so values can be tried that need no button of their own.
        w.get<gameInit>("gameInit")->loadGame(choice);
        w.frame();
        EXPECT_EQ(w->activeSceneName(), scene) << choice;
        EXPECT_EQ(hub.hostCallsOf("ADShowNative"), native + 1);
    }
}

TEST(QuizChooser, ButtonsLeadToTheDuelsAndBack) {
    for (auto [button, scene] : std::vector<std::pair<const char*, const char*>>{
             {"Canvas/BtnTrueFalse", "Game1"}, {"Canvas/BtnMultipleChoice", "Game2"}, {"Canvas/BtnBack", "MainMenu"}}) {
        HubWorld hub({.standIns = {"Game1", "Game2"}});
        hub.bootInto("Init");
        TestWorld& w = hub.world();
        ASSERT_TRUE(w.click(button));
        w.frame();
        EXPECT_EQ(w->activeSceneName(), scene) << button;
    }
}

// A scene with the game-over hook (inactive) and the two store switches.
void buildStoreScreen(engine::Engine& e) {
    engine::SceneObject& canvas = engine::createCanvas(e, "Canvas");
    engine::SceneObject& loading = makeElement(canvas, "Loading", {100, 100});
    loading.addComponent<engine::Image>();
    loading.addComponent<HideLoadingImage>();
    makeElement(canvas, "OppoOnly", {100, 100}).addComponent<plat>();
    engine::SceneObject& over = makeElement(canvas, "GameOver", {100, 100});
    over.addComponent<GameOver>();
    // Switched off after its component is added, so the test decides when it is first shown.
    over.setActive(false);
}

// Two switches read the same store name. The loading image turns black for MI and is white for the
// others, and the second object stays visible for OPPO alone.
TEST(StoreSwitches, FollowTheStoreTheHostReports) {
    struct Case {
        const char* store;
        engine::Color loading;
        bool oppoShown;
    };
    for (Case c : {Case{"MI", engine::colors::black, false}, Case{"VIVO", engine::colors::white, false},
                   Case{"OPPO", engine::colors::white, true}}) {
        // The store name is part of the world's options, so it is known before the scene and its
        // switches are built.
        HubWorld hub({.platformName = c.store,
                      .registerScenes = [](engine::Engine& e) { e.scenes().add("Store", 30, buildStoreScreen); }});
        hub.bootInto("Store");
        TestWorld& w = hub.world();
        SCOPED_TRACE(c.store);
        EXPECT_EQ(w.get<engine::Image>("Canvas/Loading")->color, c.loading);
        EXPECT_EQ(activeSelf(w, "Canvas/OppoOnly"), c.oppoShown);
        // This line is logged when the object is hidden, so it must be absent for OPPO.
        EXPECT_EQ(w.logged("成功设置"), !c.oppoShown);
    }
}

TEST(GameOverHook, AsksForAnInterstitialEachTimeItIsShown) {
    HubWorld hub({.registerScenes = [](engine::Engine& e) { e.scenes().add("Store", 30, buildStoreScreen); }});
    hub.bootInto("Store");
    TestWorld& w = hub.world();
    // Taken after the scene is built, so a call made during building would not disturb the count.
    std::size_t before = hub.hostCallsOf("ADShowChaPing");
    w.find("Canvas/GameOver")->setActive(true);
    EXPECT_TRUE(w.logged("游戏结束"));
    // Hiding must ask for nothing: two showings and one hiding add exactly two calls.
    w.find("Canvas/GameOver")->setActive(false);
    w.find("Canvas/GameOver")->setActive(true);
    EXPECT_EQ(hub.hostCallsOf("ADShowChaPing"), before + 2);
}

// Two runways of 200 units in a bare scene; frames of a third of a second.
struct ScrollWorld {
    // With frames of a third of a second a step is speed / 3: a speed of 30 moves 10 units, and
    // 900 moves 300.
    explicit ScrollWorld(float speed)
        : w({.frameSeconds = 1.0 / 3.0, .registerScenes = [speed](engine::Engine& e) {
                 e.scenes().add("Scroll", 30, [speed](engine::Engine& en) {
                     engine::SceneObject& canvas = engine::createCanvas(en, "Canvas");
                     auto& scroll = en.createObject("Scroller").addComponent<InfiniteScroll>();
                     // The runways start at uneven places on both axes, so the tests can see that
                     // the component lines them up itself and does not rely on the scene's layout.
                     scroll.runway1 = makeElement(canvas, "Runway1", {300, 200}, {40, 75});
                     scroll.runway2 = makeElement(canvas, "Runway2", {300, 200}, {-10, 20});
                     scroll.speed = speed;
                 });
             }}) {
        w.load("Scroll");
    }
    // Reads the position relative to the anchor, the same measure in which the runways are placed.
    glm::vec2 at(const char* runway) {
        return engine::rectOf(*w.find(std::string("Canvas/") + runway)).anchoredPosition();
    }
    TestWorld w;
};

TEST(InfiniteScroll, StacksTheRunwaysAndMovesThemUp) {
    ScrollWorld s(30);
    s.w.frame();  // start, then the first step of 10 units
    EXPECT_FLOAT_EQ(s.w.get<InfiniteScroll>("Scroller")->imageHeight, 200);
    // Starting puts runway1 at 0 and runway2 one height below, at -200; the first step of 10 then
    // gives 10 and -190. The x of 40 set by the scene is gone as well.
    EXPECT_NEAR(s.at("Runway1").y, 10, 1e-3);
    EXPECT_NEAR(s.at("Runway2").y, -190, 1e-3);
    EXPECT_FLOAT_EQ(s.at("Runway1").x, 0);
}

TEST(InfiniteScroll, ALongFrameStillReStacksRightBelowTheOther) {
    ScrollWorld s(900);  // 300 units a frame: more than one picture's height
    s.w.frame();
    // Runway1 passed the top and went below runway2, which is now at 100.
    EXPECT_NEAR(s.at("Runway2").y, 100, 1e-3);
    // The step takes runway1 from 0 to 300 and runway2 from -200 to 100. Runway1 is then set one
    // height below the other's new place, 100 - 200 = -100. Returning it to a fixed place instead
    // would open a gap after long frames.
    EXPECT_NEAR(s.at("Runway1").y, -100, 1e-3);
    for (int i = 0; i < 20; ++i) {
        s.w.frame();
        // The two take turns at being on top, so the distance is compared without its sign.
        // Anything but 200 would mean a gap or an overlap.
        EXPECT_NEAR(std::abs(s.at("Runway1").y - s.at("Runway2").y), 200, 1e-2) << "frame " << i;
    }
}

TEST(PixelPerfectCamera, ShowsPixelsToUnitsPixelsPerWorldUnit) {
    struct Case {
        int screenHeight;
        float pixelsToUnits;
        float size;
    };
    // The size is half the screen height in world units: 1080 / (2 * 100) = 5.4 and 1536 / (2 *
    // 64) = 12. A zero must not be divided by; there the size is 5.
    for (Case c : {Case{1080, 100, 5.4f}, Case{800, 100, 4.0f}, Case{1536, 64, 12.0f}, Case{1080, 0, 5.0f}}) {
        TestWorld w({.screen = {1920, c.screenHeight}, .registerScenes = [c](engine::Engine& e) {
                         e.scenes().add("Cam", 30, [c](engine::Engine& en) {
                             engine::SceneObject& o = en.createObject("Camera");
                             o.setTag("MainCamera");
                             o.addComponent<engine::Camera>();
                             o.addComponent<UPixelPerfectCamera>().pixelsToUnits = c.pixelsToUnits;
                         });
                     }});
        // No frame is run, so the size has to be right as soon as the scene is loaded.
        w.load("Cam");
        EXPECT_NEAR(w.get<engine::Camera>("Camera")->orthographicSize, c.size, 1e-4) << c.screenHeight;
    }
}

// Each test gets a fresh world with the camera at the origin, ten units back, and an orthographic
// size of 50. That lies between the zoom limits of 10 and 100 seen below, leaving room both ways.
class PinchZoomTest : public ::testing::Test {
protected:
    PinchZoomTest()
        : w({.registerScenes = [](engine::Engine& e) {
              e.scenes().add("Pinch", 30, [](engine::Engine& en) {
                  engine::SceneObject& o = en.createObject("Camera");
                  o.setTag("MainCamera");
                  o.transform().setPosition({0, 0, -10});
                  o.addComponent<engine::Camera>().orthographicSize = 50;
                  auto& pinch = o.addComponent<PinchZoom>();
                  // The limits differ on x and y, so a mix-up of the axes would show in the pan
                  // test.
                  pinch.panLimitMin = {-5, -3};
                  pinch.panLimitMax = {5, 3};
              });
          }}) {
        w.load("Pinch");
        w.frame();
    }
    engine::Camera& cam() { return *w.get<engine::Camera>("Camera"); }
    PinchZoom& pinch() { return *w.get<PinchZoom>("Camera"); }
    // Two fingers that begin `from` apart and move to `to` apart, horizontally.
    void pinchFingers(float from, float to) {
        // Both fingers sit evenly around x = 640: 400 apart means 440 and 840. The frame between
        // touching and moving gives the gesture a starting distance to compare with. The fingers
        // stay down afterwards, so a test can go on moving them.
        w.touchDown(0, {640 - from / 2, 400});
        w.touchDown(1, {640 + from / 2, 400});
        w.frame();
        w.touchMove(0, {640 - to / 2, 400});
        w.touchMove(1, {640 + to / 2, 400});
        w.frame();
    }
    TestWorld w;
};

TEST_F(PinchZoomTest, OneFingerPansAgainstItsMovementWithinTheLimits) {
    // The scene never sets this field, so the component has found the camera on its own object.
    EXPECT_EQ(pinch().cam.get(), &cam());
    w.touchDown(0, {500, 500});
    w.frame();
    w.touchMove(0, {560, 530});  // 60, 30 pixels in one frame of 1/60 s
    w.frame();
    glm::vec3 p = cam().transform().position();
    // At 1/60 s a frame, 60 pixels make one unit and 30 make half a unit, with the sign turned so
    // that the picture follows the finger. Depth is left alone.
    EXPECT_NEAR(p.x, -1.0f, 1e-4);
    EXPECT_NEAR(p.y, -0.5f, 1e-4);
    EXPECT_FLOAT_EQ(p.z, -10);
    w.touchMove(0, {1160, 930});  // far beyond the limits
    w.frame();
    // The move of 600 by 400 pixels would go about 10 and 6.7 units further, so both axes stop at
    // their limits.
    EXPECT_NEAR(cam().transform().position().x, -5, 1e-4);
    EXPECT_NEAR(cam().transform().position().y, -3, 1e-4);
}

TEST_F(PinchZoomTest, TwoFingersZoomWithinTheLimits) {
    pinchFingers(400, 360);  // together by 40 pixels: size + 20
    // Half the change in distance goes to the size: 400 - 360 = 40, so 50 + 20 = 70.
    EXPECT_NEAR(cam().orthographicSize, 70, 1e-3);
    w.touchMove(0, {0, 400});
    w.touchMove(1, {1280, 400});  // far apart: down to the minimum
    w.frame();
    // From 360 to 1280 apart is 920 pixels, which would take the size far below zero; it stops at
    // 10.
    EXPECT_NEAR(cam().orthographicSize, 10, 1e-3);

    // Without orthographic view the same gesture changes the field of view. The fingers are still
    // down, so the next distance is measured from 1280.
    cam().orthographic = false;
    cam().fieldOfView = 60;
    w.touchMove(0, {600, 400});
    w.touchMove(1, {680, 400});  // together by 1200: up to the maximum
    w.frame();
    EXPECT_NEAR(cam().fieldOfView, 100, 1e-3);
}

TEST_F(PinchZoomTest, PanComesFirstAndThreeFingersDoNothing) {
    pinch().panEnabled = false;
    w.touchDown(0, {500, 500});
    w.frame();
    w.touchMove(0, {600, 500});
    w.frame();
    // With panning off, a single finger falls through to nothing: zooming needs two, so both the
    // size and the position stay.
    EXPECT_FLOAT_EQ(cam().orthographicSize, 50);  // one finger never zooms
    EXPECT_FLOAT_EQ(cam().transform().position().x, 0);
    // Lifted and given a frame, so the next part starts with no finger down and its count is
    // exactly three.
    w.touchUp(0, {600, 500});
    w.frame();

    pinch().panEnabled = true;
    w.touchDown(0, {100, 400});
    w.touchDown(1, {500, 400});
    w.touchDown(2, {900, 400});
    w.frame();
    // The first two fingers close from 400 to 150 pixels and also rise by 20, so a zoom or a pan
    // taken from them would show.
    w.touchMove(0, {300, 420});
    w.touchMove(1, {450, 420});
    w.frame();
    EXPECT_FLOAT_EQ(cam().orthographicSize, 50);
    // Compared exactly, since an untouched position has no rounding to allow for.
    EXPECT_EQ(cam().transform().position(), glm::vec3(0, 0, -10));
}

}  // namespace
}  // namespace tumbletop::testing
