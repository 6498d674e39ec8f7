// Balance-scale sums played with fingers: the mode layer, drops onto the
// scales, taps on the copies, the spoken counts, the colours and the win.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/physics2d/Collider2D.h"
#include "engine/ui/Graphic.h"
#include "minigames/scales/Game8_Math.h"
#include "tests/minigames/MinigameWorld.h"

namespace tumbletop {
namespace {

using testing::MinigameWorld;

// The background colours a scale can show: green when its count equals the target, red when it is
// below or above.
constexpr engine::Color kRed{1, 0, 0, 1};
constexpr engine::Color kGreen{0, 1, 0, 1};

class ScalesGame : public ::testing::Test {
protected:
    ScalesGame() : w({.language = 2}) {
        w.load("Game8_Math");
        w.frame();
    }
    Game8_Math& game() { return *w.get<Game8_Math>("Canvas/Scales"); }
    // 1 picks sums, 2 picks differences, and any other value the plain numbers. Pieces and copies
    // don't react until this has been done.
    void choose(int modo) {
        w.click(modo == 1 ? "BtnSums" : modo == 2 ? "BtnDifferences" : "BtnNumbers");
        w.frame();
    }
    // The piece showing scale k's picture.
    int pieceFor(int k) {
        // Pieces are not in the order of the scales, so the match goes through the picture's name.
        for (int p = 0; p < Game8_Math::kScales; ++p)
            if (game().piezas_mov[p]->name() == Game8_Math::pictureName(game().arrayTexturas[k])) return p;
        ADD_FAILURE() << "no piece for scale " << k;
        return 0;
    }
    glm::vec2 piecePosition(int p) { return glm::vec2(game().piezas_mov[p]->transform().position()); }
    // Aims at the middle of the collider, since that is the area that takes the drop and it need
    // not be centred on the object's own position.
    glm::vec2 plate(int k) { return game().grid[k]->getComponent<engine::BoxCollider2D>()->bounds().center(); }
    void dropPiece(int p, glm::vec2 to) { w.drag({piecePosition(p), (piecePosition(p) + to) * 0.5f, to}); }
    // Each copy is a full drag of the same piece, which works because the piece is back home after
    // every drop.
    void add(int k, int copies = 1) {
        for (int i = 0; i < copies; ++i) dropPiece(pieceFor(k), plate(k));
    }
    void tapCopy(int k, int index) {
        // Copies are the children of the scale's grid in the order they were added, so the highest
        // index is the newest.
        engine::SceneObject* copy = game().grid[k]->child(static_cast<std::size_t>(index));
        ASSERT_TRUE(w.click(copy->path()));
        w.frame();
    }
    engine::Color background(int k) { return game().fondoBascula[k]->getComponent<engine::Image>()->color; }
    std::string countLabel(int k) { return game().arrayTextResultados[k]->text; }
    std::string lastSound() { return w.soundNames().empty() ? "" : w.soundNames().back(); }

    MinigameWorld w;
};

TEST_F(ScalesGame, NothingMovesBeforeAModeIsChosen) {
    const glm::vec2 home = piecePosition(0);
    w.touchDown(0, home);
    w.frame();
    w.touchMove(0, plate(0));
    w.frame();
    EXPECT_EQ(game().POS_PIEZA_ACTUAL, -1);
    EXPECT_EQ(piecePosition(0), home);
    w.touchUp(0, plate(0));
    w.frame();
    // Calls the handler directly, so the mode check inside the game is tested as well as the one
    // on touches.
    game().deleteElement(0);
    EXPECT_EQ(game().liveCopies(0), 0);
    EXPECT_TRUE(w.find("GameModeLayer")->activeSelf());
}

TEST_F(ScalesGame, ADropAddsACopyAndSpeaksTheCountUpToNine) {
    choose(0);
    EXPECT_FALSE(w.find("GameModeLayer")->activeSelf());
    const int p = pieceFor(1);
    const glm::vec2 home = piecePosition(p);
    for (int n = 1; n <= 10; ++n) {
        SCOPED_TRACE(n);
        const std::size_t sounds = w.soundNames().size();
        add(1);
        EXPECT_EQ(piecePosition(p), home);  // back where it came from
        if (n <= 9) {
            EXPECT_EQ(game().liveCopies(1), n);
            EXPECT_EQ(countLabel(1), std::to_string(n));
            // Looks at the first sound after the drop rather than the last, since a verdict sound
            // may follow the spoken count.
            EXPECT_EQ(w.soundNames().at(sounds), "sounds/4/2/translate_tts." + std::to_string(n));
        } else {
            EXPECT_EQ(game().liveCopies(1), 9);
            EXPECT_EQ(w.soundNames().size(), sounds);  // a full scale takes nothing and says nothing
        }
    }
}

TEST_F(ScalesGame, AWrongPieceOrADropBesideTheScalesOnlyReturnsThePiece) {
    choose(0);
    // The next index, wrapping round, is certain to be another piece than the right one.
    const int wrong = (pieceFor(2) + 1) % Game8_Math::kScales;
    const std::size_t sounds = w.soundNames().size();
    dropPiece(wrong, plate(2));
    dropPiece(pieceFor(2), {640, 30});
    for (int k = 0; k < Game8_Math::kScales; ++k) EXPECT_EQ(game().liveCopies(k), 0);
    EXPECT_EQ(w.soundNames().size(), sounds);
    EXPECT_EQ(game().POS_PIEZA_ACTUAL, -1);
}

TEST_F(ScalesGame, RightTurnsGreenOneMoreTurnsRedWithTheFailSoundAndTappingRemovesTheLast) {
    choose(0);
    const int target = game().arrayCantitats[0];
    // With a target of 1 this adds nothing, and the red expected next is that of an empty scale.
    add(0, target - 1);
    EXPECT_EQ(background(0), kRed);
    add(0);
    EXPECT_EQ(background(0), kGreen);
    EXPECT_TRUE(game().arrayAciertosPanel[0]);
    EXPECT_EQ(lastSound(), "sounds/sfx/right");
    // A scale holds at most nine copies, so a target of 9 cannot be exceeded and this part is
    // skipped.
    if (target < 9) {
        add(0);
        EXPECT_EQ(background(0), kRed);
        EXPECT_EQ(lastSound(), "sounds/sfx/wrong");
        EXPECT_FALSE(game().arrayAciertosPanel[0]);
        // Tapping the first copy still takes the newest off, and says the new count.
        engine::Ref<engine::SceneObject> first = *game().grid[0]->child(0);
        // The scale now holds target + 1 copies, so index target is the last: with a target of 4
        // there are five copies, at 0 to 4.
        engine::Ref<engine::SceneObject> newest = *game().grid[0]->child(static_cast<std::size_t>(target));
        tapCopy(0, 0);
        EXPECT_TRUE(first);
        // The reference turns false once its object is destroyed, which tells which of the two
        // copies went.
        EXPECT_FALSE(newest);
        EXPECT_EQ(game().liveCopies(0), target);
        EXPECT_EQ(countLabel(0), std::to_string(target));
        EXPECT_EQ(background(0), kGreen);
    }
    // Down to zero: "zero" is spoken and the scale is wrong.
    for (int n = game().liveCopies(0); n > 0; --n) tapCopy(0, 0);
    EXPECT_EQ(countLabel(0), "0");
    EXPECT_EQ(background(0), kRed);
    // Searches the whole log, so it doesn't matter which sounds came after the spoken zero.
    EXPECT_NE(std::find(w.soundNames().begin(), w.soundNames().end(), "sounds/4/2/translate_tts.0"),
              w.soundNames().end());
}

TEST_F(ScalesGame, ARemovalAndADropInTheSameFrameCountOnlyLiveCopies) {
    choose(0);
    add(3, 2);
    // No frame runs between these removals, so the count must be right at once and not wait for
    // the engine to clear away the removed copy.
    game().deleteElement(3);
    EXPECT_EQ(game().liveCopies(3), 1);
    EXPECT_EQ(countLabel(3), "1");
    game().deleteElement(3);
    game().deleteElement(3);  // nothing left to take
    EXPECT_EQ(countLabel(3), "0");
    // The scales are numbered 0 to 3, and these are the values just outside.
    for (int bad : {-1, 4}) {
        game().deleteElement(bad);
        EXPECT_TRUE(w.logged("deleteElement(" + std::to_string(bad) + ") names no scale"));
    }
}

TEST_F(ScalesGame, AllFourRightWinsAfterThreeSecondsAndStoresNothing) {
    // Differences go up to 7, which leaves room under the limit of nine to put one copy too many
    // on scale 0 below.
    choose(2);
    for (int k = 0; k < Game8_Math::kScales; ++k) {
        ASSERT_GE(game().arrayCantitats[k], 1);
        ASSERT_LE(game().arrayCantitats[k], 7);
    }
    for (int k = 0; k < 3; ++k) add(k, game().arrayCantitats[k]);
    // Taking a right scale away again loses its mark.
    add(0);
    // The fourth scale is now right, but scale 0 holds one too many, so the game must not be won
    // yet.
    add(3, game().arrayCantitats[3]);
    EXPECT_FALSE(game()._STOP_GAME);
    // Taking the extra copy off makes all four right, so a removal can win the game just as a drop
    // can.
    game().deleteElement(0);
    EXPECT_TRUE(game()._STOP_GAME);
    EXPECT_EQ(lastSound(), "sounds/sfx/goal");
    // Won: no more drags or taps.
    game().deleteElement(1);
    EXPECT_EQ(game().liveCopies(1), game().arrayCantitats[1]);
    // 2.9 and then 0.2 seconds fall on either side of the three-second wait.
    w.advance(2.9);
    EXPECT_FALSE(w.find("WinLayer")->activeSelf());
    w.advance(0.2);
    EXPECT_TRUE(w.find("WinLayer")->activeSelf());
    EXPECT_TRUE(w->prefs().all().empty());
}

}  // namespace
}  // namespace tumbletop
