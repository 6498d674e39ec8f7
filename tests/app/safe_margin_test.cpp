// Every registered scene on every landscape shape keeps its touch targets and
// bars inside the safe margin and clear of the home button.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/GameRegistry.h"
#include "hub/SafeMargin.h"
#include "hub/SceneKit.h"
#include "tests/support/TestWorld.h"

namespace {

// Loads scenes into test worlds at given screen sizes and asks safeMarginFaults which elements
// break the layout rule. The first test walks each registered scene over the landscape shapes and
// reports every fault with its path and rectangle. The second tests the checker itself with a
// scene of one button whose right answer is known.
TEST(SafeMargin, EverySceneOnEveryLandscapeShapeKeepsItsTargetsAndBarsInside) {
    std::vector<std::string> scenes;
    {
        // This world only supplies the names; the block ends it before the worlds under test are
        // made.
        tumbletop::testing::TestWorld w({.registerScenes = tumbletop::registerAllScenes});
        scenes = w->scenes().names();
    }
    // An empty list would let the loops below pass without checking anything.
    ASSERT_FALSE(scenes.empty());
    for (const std::string& scene : scenes)
        for (glm::ivec2 shape : tumbletop::kLandscapeShapes) {
            // A new world for each pair, so no state carries over from one scene or shape to the
            // next.
            tumbletop::testing::TestWorld w({.screen = shape, .registerScenes = tumbletop::registerAllScenes});
            w.load(scene);
            // Gives the scene half a second to run before its layout is measured.
            w.advance(0.5);
            for (const tumbletop::SafeMarginFault& f : tumbletop::safeMarginFaults(w.engine()))
                ADD_FAILURE() << scene << " at " << shape.x << "x" << shape.y << ": " << f.path << " is " << f.what
                              << " (" << f.rect.min.x << ", " << f.rect.min.y << " to " << f.rect.max().x << ", "
                              << f.rect.max().y << ")";
        }
}

// The rule itself, on a scene of one button beside the home button.
TEST(SafeMargin, AButtonAtTheEdgeOrUnderTheHomeButtonBreaksTheRule) {
    struct Case {
        glm::vec2 offset;
        glm::vec2 at;
        const char* fault;  // null: keeps the rule
    };
    namespace anchor = tumbletop::anchor;
    // Offsets are from the named corner: 24 in from an edge passes, while 10 from the left or 20
    // from the right fails. The last case is well inside the margin but overlaps the home button.
    const Case cases[] = {{{24, 24}, anchor::bottomLeft, nullptr},
                          {{10, 24}, anchor::bottomLeft, "outside the safe margin"},
                          {{-24, -24}, anchor::topRight, nullptr},
                          {{-20, -24}, anchor::topRight, "outside the safe margin"},
                          {{100, -100}, anchor::topLeft, "under the home button"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.offset.x << ", " << c.offset.y);
        tumbletop::testing::TestWorld w({.screen = {2340, 1080}, .registerScenes = [&](engine::Engine& e) {
                                             e.scenes().add("Probe", 90, [&](engine::Engine& scene) {
                                                 engine::SceneObject& canvas = tumbletop::createGameCanvas(scene);
                                                 // The home button must be on the canvas, or the last
                                                 // case would have nothing to collide with.
                                                 tumbletop::addExitButton(canvas);
                                                 tumbletop::makeButton(canvas, "Probe", "", {100, 100}, c.offset,
                                                                       tumbletop::palette::button, c.at);
                                             });
                                         }});
        w.load("Probe");
        w.frame();
        std::vector<std::string> found;
        for (const auto& f : tumbletop::safeMarginFaults(w.engine())) found.push_back(f.path + ": " + f.what);
        // The whole list is compared, so a second fault, or one on the home button itself, fails
        // too.
        if (c.fault)
            EXPECT_EQ(found, std::vector<std::string>{std::string("Canvas/Probe: ") + c.fault});
        else
            EXPECT_TRUE(found.empty()) << found.front();
    }
}

}  // namespace
