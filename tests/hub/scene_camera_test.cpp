// The main camera the scene kit gives every game scene.
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "hub/SceneKit.h"
#include "tests/support/TestWorld.h"

namespace tumbletop::testing {
namespace {

constexpr float kEps = 1e-3f;

// A game canvas with one element 200 units right of the centre.
void pixelScene(engine::Engine& e) {
    engine::SceneObject& canvas = createGameCanvas(e);
    makeElement(canvas, "Dot", {40, 40}, {200, 100});
}

TEST(SceneCamera, TouchPixelsAreTheWorldPositionsOfInterfaceElementsOnEveryScreen) {
    for (glm::ivec2 screen : {glm::ivec2(1280, 800), glm::ivec2(1920, 1080), glm::ivec2(1024, 768)}) {
        SCOPED_TRACE(::testing::PrintToString(screen.x) + "x" + ::testing::PrintToString(screen.y));
        TestWorld w(
            {.screen = screen, .registerScenes = [](engine::Engine& e) { e.scenes().add("S", 40, pixelScene); }});
        w.load("S");
        w.frame();
        engine::Camera* camera = engine::Camera::main(w.engine());
        ASSERT_NE(camera, nullptr);
        glm::vec3 dot = w.find("Canvas/Dot")->transform().position();
        // The touch on the dot's centre converts to the dot's own world point.
        glm::vec3 world = camera->screenToWorldPoint(glm::vec3(dot.x, dot.y, 0));
        EXPECT_NEAR(world.x, dot.x, kEps);
        EXPECT_NEAR(world.y, dot.y, kEps);
        glm::vec3 back = camera->worldToScreenPoint(glm::vec3(dot.x, dot.y, 0));
        EXPECT_NEAR(back.x, dot.x, kEps);
        EXPECT_NEAR(back.y, dot.y, kEps);
        // Corners of the screen are the corners of the world.
        glm::vec3 top = camera->screenToWorldPoint(glm::vec3(screen.x, screen.y, 0));
        EXPECT_NEAR(top.x, static_cast<float>(screen.x), kEps);
        EXPECT_NEAR(top.y, static_cast<float>(screen.y), kEps);
        EXPECT_NEAR(glm::distance(camera->forward(), glm::vec3(0, 0, 1)), 0, kEps);
    }
}

TEST(SceneCamera, FollowsTheWindowWhenItChangesSize) {
    TestWorld w(
        {.screen = {1280, 800}, .registerScenes = [](engine::Engine& e) { e.scenes().add("S", 40, pixelScene); }});
    w.load("S");
    w.frame();
    w->screen().width = 800;
    w->screen().height = 600;
    w.frame();
    engine::Camera* camera = engine::Camera::main(w.engine());
    glm::vec3 p = camera->screenToWorldPoint(glm::vec3(700, 500, 0));
    EXPECT_NEAR(p.x, 700, kEps);
    EXPECT_NEAR(p.y, 500, kEps);
}

TEST(SceneCamera, OneCameraPerSceneAndAWorldCameraKeepsItsOwnView) {
    TestWorld w({.screen = {1280, 800}, .registerScenes = [](engine::Engine& e) {
                     e.scenes().add("World", 40, [](engine::Engine& en) {
                         createGameCanvas(en);
                         useWorldCamera(en, 5, {2, 1, -10});
                     });
                 }});
    w.load("World");
    w.frames(3);
    EXPECT_EQ(w->findWithTag("MainCamera").size(), 1u);
    engine::Camera* camera = engine::Camera::main(w.engine());
    ASSERT_NE(camera, nullptr);
    // The screen's centre looks at the camera's position; the top edge is 5 units above it.
    glm::vec3 centre = camera->screenToWorldPoint(glm::vec3(640, 400, 10));
    EXPECT_NEAR(centre.x, 2, kEps);
    EXPECT_NEAR(centre.y, 1, kEps);
    EXPECT_NEAR(centre.z, 0, kEps);
    EXPECT_NEAR(camera->screenToWorldPoint(glm::vec3(640, 800, 10)).y, 6, kEps);
    // A turned camera's forward turns with it.
    camera->transform().setRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
    EXPECT_NEAR(glm::distance(camera->forward(), glm::vec3(1, 0, 0)), 0, kEps);
}

}  // namespace
}  // namespace tumbletop::testing
