// The two pattern games played with fingers: dragging pieces, judging drops,
// completing rows, the bar, the overlay and the stored row.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/physics2d/Collider2D.h"
#include "engine/ui/Graphic.h"
#include "minigames/patterns/Game7_Patterns.h"
#include "minigames/patternsmath/CountingRows.h"
#include "minigames/patternsmath/Game13_PatternsMath.h"
#include "tests/minigames/MinigameWorld.h"

namespace tumbletop {
namespace {

using testing::MinigameSettings;
using testing::MinigameWorld;

// Looks the game up by the base class that both pattern games share, so the helpers below serve
// either scene. A scene must have been loaded first.
PatternRowGame& gameOf(MinigameWorld& w) {
    auto* game = w.engine().findObjectOfType<PatternRowGame>();
    EXPECT_NE(game, nullptr);
    return *game;
}

// Reads the row that LEVEL names at the moment of the call. LEVEL moves on as soon as a row is
// completed, so the same call before and after the last drop can speak of different rows.
int gapOf(PatternRowGame& g) {
    return g.pattern[static_cast<std::size_t>(g.LEVEL)][kGapColumn];
}
// Needs LEVEL to name an existing row, which is no longer so once the counting game has finished
// its fourth.
int answerOf(PatternRowGame& g) {
    return g.pattern[static_cast<std::size_t>(g.LEVEL)][static_cast<std::size_t>(gapOf(g))];
}
glm::vec2 centreOf(const engine::Ref<engine::SceneObject>& o) {
    return glm::vec2(o->transform().position());
}

// Returns the lowest index k that matches, and k serves for options and piezas_mov alike. With
// equal set to false it finds a piece that is a wrong answer. If there is none, the test is marked
// as failed and 0 is returned so that it can carry on.
int pieceShowing(PatternRowGame& g, int value, bool equal = true) {
    for (int k = 0; k < kPieces; ++k)
        if ((g.options[k] == value) == equal) return k;
    ADD_FAILURE() << "no piece " << (equal ? "showing " : "not showing ") << value;
    return 0;
}

// Starts from where the piece is now and passes through the midpoint, so the finger is seen moving
// before it reaches the target.
void dragPiece(MinigameWorld& w, int k, glm::vec2 to) {
    const glm::vec2 from = centreOf(gameOf(w).piezas_mov[k]);
    w.drag({from, (from + to) * 0.5f, to});
}

// Drops the right piece on the gap but doesn't wait for the next row; callers that go on playing
// must advance the clock themselves.
void completeRow(MinigameWorld& w) {
    PatternRowGame& g = gameOf(w);
    dragPiece(w, pieceShowing(g, answerOf(g)), centreOf(g.piezas_pattern[gapOf(g)]));
}

// Callers note the number of sounds before an action and pass it here to get just those that
// followed. The start is clamped to the length of the log, so a number beyond its end gives an
// empty list.
std::vector<std::string> soundsSince(MinigameWorld& w, std::size_t from) {
    const auto all = w.soundNames();
    return {all.begin() + static_cast<long>(std::min(from, all.size())), all.end()};
}

void startPatterns(MinigameWorld& w, int storedRow) {
    // The row has to be stored before the scene loads, because that is when the game picks its
    // starting row.
    w->prefs().setInt(Game7_Patterns::kRowKey, storedRow);
    w.load("Game7_Patterns");
    w.frame();
}

TEST(PatternsGame, TheRightPieceOnTheGapCompletesTheRowAndTheNextFollows) {
    MinigameWorld w;
    startPatterns(w, 5);
    PatternRowGame& g = gameOf(w);
    // The piece is looked up before the drop, while LEVEL still names row 5 and its answer.
    const int k = pieceShowing(g, answerOf(g));
    const std::size_t before = w.soundNames().size();
    completeRow(w);
    EXPECT_EQ(soundsSince(w, before),
              (std::vector<std::string>{"sounds/sfx/pop", "sounds/sfx/right", "sounds/sfx/goal"}));
    EXPECT_FALSE(g.piezas_mov[k]->activeSelf());
    // LEVEL is already 6 here, so this is the place where row 6 has its gap. It still shows a
    // picture because the finished row 5 stays on the board during the pause.
    EXPECT_TRUE(g.piezas_pattern[gapOf(g)]->findChild("Picture")->activeSelf());
    EXPECT_TRUE(g._STOP_GAME);
    EXPECT_EQ(g.LEVEL, 6);
    EXPECT_NEAR(g.progressFill(), 0.26f, 1e-6f);
    w.advance(2.1);
    EXPECT_FALSE(g._STOP_GAME);
    EXPECT_TRUE(g.piezas_mov[k]->activeSelf());
    // The same place is now empty, which shows that row 6 has been laid out.
    EXPECT_FALSE(g.piezas_pattern[gapOf(g)]->findChild("Picture")->activeSelf());
}

TEST(PatternsGame, AWrongDropSoundsAndReturnsAndADropBetweenSquaresIsSilent) {
    MinigameWorld w;
    startPatterns(w, 0);
    PatternRowGame& g = gameOf(w);
    const int wrong = pieceShowing(g, answerOf(g), false);
    const int right = pieceShowing(g, answerOf(g));
    const glm::vec2 home = centreOf(g.piezas_mov[wrong]);
    struct Case {
        int piece;
        glm::vec2 to;
        const char* sound;  // null: silent
    };
    // Three places further on, wrapping round at the end, is far enough from the gap that its
    // square cannot catch the drop.
    const int other = (gapOf(g) + 3) % kPlaces;
    // Piece and place are both judged: the right piece on another place is as wrong as a wrong
    // piece on the gap. The third drop touches no square and therefore gets no verdict.
    for (Case c :
         {Case{wrong, centreOf(g.piezas_pattern[gapOf(g)]), "sounds/sfx/wrong"},
          Case{right, centreOf(g.piezas_pattern[other]), "sounds/sfx/wrong"}, Case{wrong, {640, 40}, nullptr}}) {
        const glm::vec2 start = centreOf(g.piezas_mov[c.piece]);
        const std::size_t before = w.soundNames().size();
        dragPiece(w, c.piece, c.to);
        // Picking a piece up plays the pop in each case, so a silent drop still leaves that one
        // sound.
        std::vector<std::string> expected{"sounds/sfx/pop"};
        if (c.sound) expected.emplace_back(c.sound);
        EXPECT_EQ(soundsSince(w, before), expected);
        EXPECT_EQ(centreOf(g.piezas_mov[c.piece]), start);
        EXPECT_TRUE(g.piezas_mov[c.piece]->activeSelf());
    }
    EXPECT_EQ(centreOf(g.piezas_mov[wrong]), home);
    EXPECT_FALSE(g.posicionesCorrectas[gapOf(g)]);
    // -1 means that no piece is held.
    EXPECT_EQ(g.POS_PIEZA_ACTUAL, -1);
}

// Squares of 200 canvas units overlap their neighbours' (places are 140 apart):
// only the nearest place answers, and on a big screen the squares grow with it.
TEST(PatternsGame, OnlyTheNearestPlaceJudgesAndSquaresScaleWithTheScreen) {
    for (glm::ivec2 screen : {glm::ivec2(1280, 720), glm::ivec2(2560, 1440)}) {
        SCOPED_TRACE(screen.x);
        MinigameWorld w({.screen = screen});
        startPatterns(w, 3);  // row 3: the gap is place 2
        PatternRowGame& g = gameOf(w);
        // Canvas units are set against a height of 720, so at 1440 one unit is two pixels.
        const float scale = static_cast<float>(screen.y) / 720.0f;
        const glm::vec2 gap = centreOf(g.piezas_pattern[2]);
        // 60 units towards the neighbour: inside both squares, nearer the gap.
        const std::size_t before = w.soundNames().size();
        // The drop is 60 units from the gap and 140 - 60 = 80 from the neighbour, both less than
        // the 100 that a square reaches from its centre. At scale 2 these become 120, 160 and 200
        // pixels.
        dragPiece(w, pieceShowing(g, answerOf(g)), gap + glm::vec2(60 * scale, 0));
        EXPECT_EQ(soundsSince(w, before),
                  (std::vector<std::string>{"sounds/sfx/pop", "sounds/sfx/right", "sounds/sfx/goal"}));
    }
}

TEST(PatternsGame, FourRowsOpenTheOverlayAndStoreTheRowAfterAndTheTableWraps) {
    MinigameWorld w;
    startPatterns(w, 22);
    PatternRowGame& g = gameOf(w);
    for (int row : {22, 23, 0, 1}) {
        SCOPED_TRACE(row);
        ASSERT_EQ(g.LEVEL, row);
        completeRow(w);
        w.advance(2.1);
    }
    EXPECT_TRUE(g._STOP_GAME);
    // The visit played rows 22, 23, 0 and 1, so the next one is to start at row 2.
    EXPECT_EQ(w->prefs().getInt(Game7_Patterns::kRowKey), 2);
    EXPECT_FALSE(w.find("WinLayer")->activeSelf());
    w.advance(1.0);
    EXPECT_TRUE(w.find("WinLayer")->activeSelf());
    EXPECT_NEAR(g.progressFill(), 1.0f, 1e-4f);
}

TEST(PatternsGame, AStoredRowOutsideTheTablePlaysRowZero) {
    // 24 is the first index past the table's 24 rows.
    for (int stored : {24, 99, -1}) {
        MinigameWorld w;
        startPatterns(w, stored);
        EXPECT_EQ(gameOf(w).LEVEL, 0) << stored;
        EXPECT_TRUE(w.logged("stored row " + std::to_string(stored))) << stored;
    }
}

TEST(PatternsGame, RowElevensStickerFiveIsAmongThePieces) {
    MinigameWorld w;
    startPatterns(w, 11);
    // Row 11 has answer 5, which lies outside the run 0 to 3 and takes the place of 0. Sorting
    // makes the check independent of the order in which the pieces are laid out.
    std::array<int, 4> pieces = gameOf(w).options;
    std::sort(pieces.begin(), pieces.end());
    EXPECT_EQ(pieces, (std::array<int, 4>{1, 2, 3, 5}));
}

TEST(PatternsGame, ASecondFingerNeitherTakesAPieceNorDragsTheHeldOne) {
    MinigameWorld w;
    startPatterns(w, 0);
    PatternRowGame& g = gameOf(w);
    const glm::vec2 a = centreOf(g.piezas_mov[0]), b = centreOf(g.piezas_mov[1]);
    w.touchDown(0, a);
    w.frame();
    w.touchDown(1, b);
    w.frame();
    EXPECT_EQ(g.POS_PIEZA_ACTUAL, 0);
    w.touchMove(1, {640, 500});
    w.frame();
    // The second finger has moved far away, yet piece 0 stays under the first finger, which hasn't
    // moved.
    EXPECT_EQ(centreOf(g.piezas_mov[0]), a);
    EXPECT_EQ(centreOf(g.piezas_mov[1]), b);
    w.touchUp(1, {640, 500});
    w.frame();
    EXPECT_EQ(g.POS_PIEZA_ACTUAL, 0);  // the other finger's lift changes nothing
    w.touchMove(0, {300, 300});
    w.frame();
    EXPECT_EQ(centreOf(g.piezas_mov[0]), glm::vec2(300, 300));
}

TEST(PatternsMathGame, FourCountingRowsFromTheFirstWinAndStoreNothing) {
    MinigameWorld w({.seed = 3});
    w.load("Game13_PatternsMath");
    w.frame();
    PatternRowGame& g = gameOf(w);
    for (int row = 0; row < 4; ++row) {
        SCOPED_TRACE(row);
        ASSERT_EQ(g.LEVEL, row);
        const auto& values = g.pattern[static_cast<std::size_t>(row)];
        // The values change by one in a single direction, so the lowest is at one end of the row.
        // As the table's rows start from 0, that lowest value is the offset added for this visit.
        const int offset = std::min(values[0], values[5]);
        EXPECT_LE(offset, kLargestOffset);
        for (int i = 1; i < kPlaces; ++i) EXPECT_EQ(std::abs(values[i] - values[i - 1]), 1);
        std::array<int, 4> pieces = g.options;
        std::sort(pieces.begin(), pieces.end());
        std::array<int, 4> expected = answerOptions(answerOf(g), offset);
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(pieces, expected);
        completeRow(w);
        w.advance(2.1);
    }
    EXPECT_EQ(g.LEVEL, 4);
    w.advance(1.0);
    EXPECT_TRUE(w.find("WinLayer")->activeSelf());
    EXPECT_TRUE(w->prefs().all().empty());
    // Nothing is read past the last row.
    g.loadGame();
    EXPECT_TRUE(w.logged("there is no row 4"));
}

TEST(PatternsMathGame, TheLastRowEndsTheVisitEvenWithABarShortOfFull) {
    MinigameWorld w;
    w.load("Game13_PatternsMath");
    w.frame();
    PatternRowGame& g = gameOf(w);
    // Jumping to the last row means that just one row is completed. The overlay must then open
    // because the table is finished, although the bar is less than half full.
    g.LEVEL = 3;
    g.loadGame();
    completeRow(w);
    w.advance(3.1);
    EXPECT_LT(g.progressFill(), 0.5f);
    EXPECT_TRUE(w.find("WinLayer")->activeSelf());
}

}  // namespace
}  // namespace tumbletop
