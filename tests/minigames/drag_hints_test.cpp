// The drag-only games say "drag me": a hand drags a piece towards where it
// goes at the start and again after a few seconds without a touch, and a
// piece that is only tapped hops and stays where it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "engine/physics2d/Collider2D.h"
#include "engine/ui/Graphic.h"
#include "hub/DragHint.h"
#include "tests/minigames/MinigameWorld.h"

namespace tumbletop {
namespace {

using testing::MinigameWorld;

struct DragGame {
    const char* scene;
    std::function<void(MinigameWorld&)> ready;  // until the game takes drags
    const char* piece;                          // a piece to tap
};

const DragGame kGames[] = {
    {"Game7_Patterns", [](MinigameWorld&) {}, "Canvas/Piece0"},
    {"Game13_PatternsMath", [](MinigameWorld&) {}, "Canvas/Piece0"},
    {"Game8_Math", [](MinigameWorld& w) { ASSERT_TRUE(w.click("Canvas/GameModeLayer/BtnSums")); }, nullptr},
};

DragHint& hintOf(MinigameWorld& w) {
    DragHint* hint = w.get<DragHint>("Canvas/DragHint");
    EXPECT_NE(hint, nullptr);
    return *hint;
}

bool handShown(MinigameWorld& w) {
    return hintOf(w).showing() && w.find("Canvas/DragHint/Hand")->activeSelf();
}

glm::vec2 handAt(MinigameWorld& w) {
    return glm::vec2(w.find("Canvas/DragHint")->transform().position());
}

TEST(DragHints, AHandDragsAPieceToItsPlaceAtTheStartAndAgainAfterAFewUntouchedSeconds) {
    for (const DragGame& g : kGames) {
        SCOPED_TRACE(g.scene);
        MinigameWorld w;
        w.load(g.scene);
        w.frame();
        g.ready(w);
        w.frame();
        ASSERT_TRUE(handShown(w));
        const auto route = hintOf(w).route();
        ASSERT_TRUE(route.has_value());
        ASSERT_GT(glm::distance(route->from, route->to), 100.0f);
        w.frame();
        EXPECT_EQ(w.get<engine::Image>("Canvas/DragHint/Ghost")->sprite, route->picture) << "what it drags";
        // Over one drag the hand goes from the piece to its place.
        float nearestToPlace = glm::distance(handAt(w), route->to);
        const float startToPlace = nearestToPlace;
        for (int f = 0; f < 80; ++f) {
            w.frame();
            nearestToPlace = std::min(nearestToPlace, glm::distance(handAt(w), route->to));
        }
        EXPECT_GT(startToPlace, glm::distance(route->from, route->to) * 0.7f);
        EXPECT_LT(nearestToPlace, 90.0f) << "the hand's picture hangs a little below the point it drags";

        // A touch anywhere hides it; it comes back after a few seconds without one.
        w.tap({640, 700});
        EXPECT_FALSE(handShown(w));
        w.advance(DragHint::kIdleSeconds - 0.3);
        EXPECT_FALSE(handShown(w));
        w.advance(0.5);
        EXPECT_TRUE(handShown(w));
        w.advance(DragHint::kShowSeconds);
        EXPECT_FALSE(handShown(w)) << "each show is two drags, then it waits again";
    }
}

TEST(DragHints, ATappedPieceHopsAndLandsWhereItWas) {
    for (const DragGame& g : kGames) {
        SCOPED_TRACE(g.scene);
        MinigameWorld w;
        w.load(g.scene);
        w.frame();
        g.ready(w);
        w.frame();
        engine::SceneObject* piece = g.piece ? w.find(g.piece) : nullptr;
        if (!piece) {  // the scales' pieces are named after their pictures: take the hand's
            const auto route = hintOf(w).route();
            ASSERT_TRUE(route.has_value());
            for (auto* box : w->findObjectsOfType<engine::BoxCollider2D>())
                if (glm::distance(glm::vec2(box->object().transform().position()), route->from) < 1)
                    piece = &box->object();
        }
        ASSERT_NE(piece, nullptr);
        const glm::vec3 home = piece->transform().position();
        const auto sounds = w.sounds().size();
        w.tap(glm::vec2(home) + glm::vec2(5, -5));
        float highest = 0;
        for (int f = 0; f < 40; ++f) {
            highest = std::max(highest, piece->transform().position().y - home.y);
            w.frame();
        }
        EXPECT_GT(highest, 10.0f);
        EXPECT_EQ(piece->transform().position(), home);
        EXPECT_TRUE(piece->activeSelf());
        EXPECT_LE(w.sounds().size(), sounds + 1) << "at most the pick-up's sound: nothing was dropped";
    }
}

}  // namespace
}  // namespace tumbletop
