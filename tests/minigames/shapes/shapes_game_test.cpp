// Shapes, played through its buttons: the eight-picture deal, the target
// silhouette, right and wrong taps and the win.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "engine/ui/Graphic.h"
#include "minigames/shapes/Game5_Shapes.h"
#include "minigames/shapes/ShapeElements.h"
#include "tests/minigames/MinigameWorld.h"

namespace tumbletop {
namespace {

using testing::MinigameWorld;

// Hide, wait, eight pictures, a pause, then the target (waits end on whole frames).
constexpr double kDeal = 1.0 + 8 * 0.2 + 0.5 + 0.3;

// Finds the game by object name and component type. The reference points into the world passed in,
// so that world must outlive it.
Game5_Shapes& gameOf(MinigameWorld& w) {
    auto* game = w.get<Game5_Shapes>("Game5_Shapes");
    EXPECT_NE(game, nullptr);
    return *game;
}

// The scene names its buttons from 1, while the game and these tests count from 0: button(3) is
// "Canvas/touch_list/4". Pass the game's index here, not the name.
std::string button(int i) {
    return "Canvas/touch_list/" + std::to_string(i + 1);
}

// Progress as the fill image shows it: 0 is empty, 1 is full, and a right tap from empty gives
// 0.3.
float bar(MinigameWorld& w) {
    return w.get<engine::Image>("Canvas/Progress/Fill")->fillAmount();
}

// Loads the scene and waits out one whole deal, 3.4 seconds, so the caller gets a game that
// already takes taps.
Game5_Shapes& started(MinigameWorld& w) {
    w.load("Game5_Shapes");
    w.advance(kDeal);
    return gameOf(w);
}

// Eight different elements, and the target is the silhouette of the one on button _CURRENT_ELEMENT.
void expectFairSet(MinigameWorld& w, Game5_Shapes& game) {
    const std::vector<int> shown = game.shownElements();
    // The size is asserted because the index into the list further down relies on it. A failed
    // assert leaves only this helper; the calling test runs on.
    ASSERT_EQ(shown.size(), 8u);
    EXPECT_EQ(std::set<int>(shown.begin(), shown.end()).size(), 8u);
    for (int e : shown) EXPECT_TRUE(e >= 0 && e < 44) << e;
    // _CURRENT_ELEMENT is a button index from 0 to 7, not a picture number; the picture is looked
    // up in the shown list at that index.
    EXPECT_EQ(game._CURRENT_ELEMENT, game.array_random12[0]);
    const int matches = static_cast<int>(std::count(shown.begin(), shown.end(), game.targetElement()));
    // Exactly one match means a single right answer: a second button with the target's picture
    // would look right and count as wrong.
    EXPECT_EQ(matches, 1);
    EXPECT_EQ(shown[static_cast<std::size_t>(game._CURRENT_ELEMENT)], game.targetElement());

    const auto* target = w.get<engine::Image>("Canvas/TargetCard/selectedElementBack");
    const auto* picture = w.get<engine::Image>(button(game._CURRENT_ELEMENT) + "/Icon");
    EXPECT_TRUE(target->sprite.silhouette);
    // Card and button share one sprite name; the silhouette flag is what sets the card apart.
    EXPECT_EQ(target->sprite.name, picture->sprite.name);
    EXPECT_GT(target->color.a, 0.0f);
}

TEST(ShapeElements, FortyFourDifferentPictures) {
    const auto& elements = shapeElements();
    EXPECT_EQ(elements.size(), 44u);
    // A set drops repeats, so equal sizes prove that no picture name is listed twice.
    EXPECT_EQ(std::set<std::string>(elements.begin(), elements.end()).size(), elements.size());
}

TEST(Shapes, EightPicturesPopInThenTheTargetAndOnlyThenTapsCount) {
    MinigameWorld w;
    w.load("Game5_Shapes");
    Game5_Shapes& game = gameOf(w);
    // That is 2.85 seconds: the eighth picture is done at 2.6 and the pause lasts until 3.1, so
    // the check falls inside the pause.
    w.advance(1.0 + 8 * 0.2 + 0.25);  // the pictures are out, the target not yet
    EXPECT_TRUE(game.STOP_GAME);
    EXPECT_EQ(game.targetElement(), -1);
    // Tapping all eight is sure to include the right button, which would have raised the bar to
    // 0.3 had it counted.
    for (int i = 0; i < 8; ++i) w.click(button(i));
    EXPECT_EQ(bar(w), 0.0f);
    // 2.85 + 0.6 = 3.45 seconds, just past the 3.4 of a full deal.
    w.advance(0.6);
    EXPECT_FALSE(game.STOP_GAME);
    const std::vector<std::string> sounds = w.soundNames();
    // Eight pops for the pictures and one for the target.
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "sounds/sfx/pop"), 9);
    expectFairSet(w, game);
}

TEST(Shapes, EveryDealIsFairAndTheTargetMoves) {
    MinigameWorld w({.seed = 21});
    Game5_Shapes& game = started(w);
    std::set<int> targetButtons, targetElements;
    for (int deal = 0; deal < 25; ++deal) {
        expectFairSet(w, game);
        targetButtons.insert(game._CURRENT_ELEMENT);
        targetElements.insert(game.targetElement());
        // Restarting the deal directly instead of tapping keeps the bar empty; with right taps the
        // game would be won after four of the 25 deals.
        game.startRoutine("init", 0.0f);
        w.advance(kDeal);
    }
    // Loose lower bounds: 25 even draws would give about 7.7 different buttons out of 8 and about
    // 19 different pictures out of 44.
    EXPECT_GE(targetButtons.size(), 5u);
    EXPECT_GE(targetElements.size(), 15u);
}

TEST(Shapes, ARightTapFillsTheBarAndDealsANewSet) {
    MinigameWorld w;
    Game5_Shapes& game = started(w);
    const auto before = game.shownElements();
    w.click(button(game._CURRENT_ELEMENT));
    // The lock is already on when the click returns, which is why the second tap below adds
    // nothing.
    EXPECT_TRUE(game.STOP_GAME);
    EXPECT_FLOAT_EQ(bar(w), 0.3f);
    EXPECT_EQ(w.soundNames().back(), "sounds/sfx/right");
    w.click(button(game._CURRENT_ELEMENT));  // at once again: the new set is coming
    EXPECT_FLOAT_EQ(bar(w), 0.3f);
    w.advance(1.1);
    // One second after the tap the old set is cleared; -1 marks a button without a picture and a
    // game without a target.
    EXPECT_EQ(game.shownElements(), std::vector<int>(8, -1));
    EXPECT_EQ(game.targetElement(), -1);
    w.advance(kDeal);
    EXPECT_FALSE(game.STOP_GAME);
    EXPECT_NE(game.shownElements(), before);
    expectFairSet(w, game);
    EXPECT_FALSE(w->prefs().hasKey("GAME5_SHAPES")) << "nothing is stored";
}

TEST(Shapes, AWrongTapOnButtonThreeWobblesTheCardNamedFour) {
    MinigameWorld w;
    Game5_Shapes& game = started(w);
    // Button 3 is the one wanted, its scene name being 4. If it happens to hold the right answer,
    // button 2 serves as the wrong one.
    const int wrong = game._CURRENT_ELEMENT == 3 ? 2 : 3;
    const auto set = game.shownElements();
    w.click(button(wrong));
    EXPECT_EQ(bar(w), 0.0f) << "never below empty";
    EXPECT_EQ(w.soundNames().back(), "sounds/sfx/wrong");
    EXPECT_TRUE(w.logged("click: _CURRENT_ELEMENT: " + std::to_string(game._CURRENT_ELEMENT) +
                         " numElement: " + std::to_string(wrong)));
    w.frames(4);
    const float z = w.find(button(wrong))->transform().localEulerAngles().z;
    // A tilt to the other side can read as an angle just under 360, so the smaller of z and 360 -
    // z is the real tilt: 355 gives 5.
    EXPECT_GT(std::min(z, 360 - z), 1.0f);
    w.advance(1.1);
    // Compared exactly, so the wobble has to end by restoring the upright rotation, not merely
    // come close to it.
    EXPECT_EQ(w.find(button(wrong))->transform().localRotation(), glm::quat(1, 0, 0, 0));
    EXPECT_EQ(game.shownElements(), set) << "the set stays";
    EXPECT_FALSE(game.STOP_GAME);
}

// A bar that ends a hair below full after R R R W W W R W W R still wins.
TEST(Shapes, TheWinningTapOpensTheOverlayEvenAfterWrongTaps) {
    // At 0.3 a tap, three right taps give 0.9 and the fourth fills the bar. In the long run, with
    // 0.1 lost per wrong tap, the bar goes 0.9, 0.6, 0.9, 0.7 and then full.
    for (const char* answers : {"RRRR", "RRRWWWRWWR"}) {
        SCOPED_TRACE(answers);
        MinigameWorld w;
        Game5_Shapes& game = started(w);
        const std::string run = answers;
        for (std::size_t k = 0; k < run.size(); ++k) {
            if (run[k] == 'W') {
                // The next button along, wrapping from 7 to 0, is wrong whichever button is right.
                // No wait follows, since a wrong tap keeps the set and the game open.
                w.click(button((game._CURRENT_ELEMENT + 1) % 8));
                continue;
            }
            w.click(button(game._CURRENT_ELEMENT));
            // After a right tap the next set needs one second plus a full deal. The last tap gets
            // no wait, so the checks below see the moment of winning.
            if (k + 1 < run.size()) w.advance(1.0 + kDeal);
        }
        EXPECT_FLOAT_EQ(bar(w), 1.0f);
        EXPECT_TRUE(game.STOP_GAME);
        EXPECT_EQ(w.soundNames().back(), "sounds/sfx/coin");
        EXPECT_TRUE(w.logged("YOU WIN"));
        // Still closed after 2.4 seconds and open after 2.6: the two waits bracket the overlay's
        // delay.
        w.advance(2.4);
        EXPECT_FALSE(w.find("Canvas/WinLayer")->activeSelf());
        w.advance(0.2);
        EXPECT_TRUE(w.find("Canvas/WinLayer")->activeSelf());
    }
}

TEST(Shapes, ButtonNumbersOutsideTheEightAreLoggedAndIgnored) {
    MinigameWorld w;
    Game5_Shapes& game = started(w);
    // -1 and 8 are the nearest numbers outside 0 to 7. The handler is called directly because the
    // eight buttons themselves cannot send them.
    for (int n : {-1, 8, 40}) {
        game.onClickElement(n);
        EXPECT_TRUE(w.logged("there is no button " + std::to_string(n)));
    }
    EXPECT_FALSE(game.STOP_GAME);
    EXPECT_EQ(bar(w), 0.0f);
}

}  // namespace
}  // namespace tumbletop
