// Odd one out, played through its buttons: the deal, right and wrong taps,
// the stored category and the win.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "engine/ui/Graphic.h"
#include "minigames/different/DifferentCategories.h"
#include "minigames/different/Game4_Different.h"
#include "tests/minigames/MinigameWorld.h"

namespace tumbletop {
namespace {

using testing::MinigameSettings;
using testing::MinigameWorld;

// Drives the four-picture puzzle in a simulated world where time moves when a test advances it. A
// scene test loads the game, usually through startAt, waits out the deal and reads POS_DIFERENT to
// know which button is right. Taps go through the scene's buttons, and the results are read back
// from the bar, the sounds, the preferences and the game's own fields. Waiting comes first because
// STOP_GAME drops taps during a deal, and POS_DIFERENT has to be read again after a new one. The
// category table is checked by itself, since the scene tests rely on its order.
constexpr double kDeal = 1.0 + 4 * 0.2 + 0.15;  // hide, then four pictures one by one (waits end on whole frames)

Game4_Different& gameOf(MinigameWorld& w) {
    auto* game = w.get<Game4_Different>("Game4_Different");
    EXPECT_NE(game, nullptr);
    return *game;
}

// Buttons are named from 1 while POS_DIFERENT counts from 0, so button(0) is "Canvas/Row/Button1".
std::string button(int i) {
    return "Canvas/Row/Button" + std::to_string(i + 1);
}

// Gives the first category that lists the picture. That answer is unique because the table test
// below allows no picture in two categories. A name found nowhere gives -1, which matches no valid
// category, so the comparisons in expectFairPuzzle fail on it.
int categoryOf(const std::string& picture) {
    const auto& all = differentCategories();
    for (std::size_t c = 0; c < all.size(); ++c)
        if (std::count(all[c].pictures.begin(), all[c].pictures.end(), picture)) return static_cast<int>(c);
    return -1;
}

int countOf(const std::vector<std::string>& names, const std::string& name) {
    return static_cast<int>(std::count(names.begin(), names.end(), name));
}

// Loads the scene with `stored` as the stored category and waits out the first deal.
void startAt(MinigameWorld& w, int stored) {
    // Written before the load, so that the value is in place when the game reads its stored
    // category.
    w->prefs().setInt(Game4_Different::kLevelKey, stored);
    w.load("Game4_Different");
    w.advance(kDeal);
}

// Every picture shows; three different ones of the main category and,
// on the button POS_DIFERENT, one of another category allowed against it.
void expectFairPuzzle(Game4_Different& game) {
    const std::vector<std::string> shown = game.shownPictures();
    // The loop below indexes four entries, so a wrong size must stop here. ASSERT leaves this
    // helper alone; the calling test runs on.
    ASSERT_EQ(shown.size(), 4u);
    std::set<std::string> mains;
    for (int i = 0; i < 4; ++i) {
        const int c = categoryOf(shown[static_cast<std::size_t>(i)]);
        if (i == game.POS_DIFERENT) {
            EXPECT_EQ(c, game.oddCategory) << shown[static_cast<std::size_t>(i)];
        } else {
            EXPECT_EQ(c, game._LEVEL) << shown[static_cast<std::size_t>(i)];
            mains.insert(shown[static_cast<std::size_t>(i)]);
        }
    }
    // The set swallows repeats: two equal pictures among the three would leave a size of 2.
    EXPECT_EQ(mains.size(), 3u) << "the three matching pictures differ";
    EXPECT_NE(game.oddCategory, game._LEVEL);
    // The order of the arguments matters, main category first. Category 11 is barred when 3 is the
    // main one, yet 3 may appear against 11.
    EXPECT_FALSE(isExcludedPair(game._LEVEL, game.oddCategory));
}

TEST(OddOneOutCategories, FourteenCategoriesOfAtLeastThreeDifferentPictures) {
    const auto& all = differentCategories();
    ASSERT_EQ(all.size(), 14u);
    std::set<std::string> everyPicture;
    for (const PictureCategory& c : all) {
        // A puzzle shows three different pictures of its main category, so a smaller category
        // could not fill one.
        EXPECT_GE(c.pictures.size(), 3u) << c.name;
        for (const std::string& p : c.pictures)
            EXPECT_TRUE(everyPicture.insert(p).second) << p << " is in two categories";
    }
    // The partners the game keeps apart.
    EXPECT_EQ(all[3].name, "farm animals");
    // Later tests and the exclusions name categories by index. Reordering the table would shift
    // those numbers without any compile error, and these names catch it.
    EXPECT_EQ(all[11].name, "birds");
    EXPECT_EQ(all[13].name, "things that fly");
    EXPECT_EQ(all[8].name, "fruit");
    EXPECT_EQ(all[10].name, "vegetables");
}

TEST(OddOneOut, PicturesPopInOneByOneAndTapsWaitForTheLast) {
    MinigameWorld w;
    w.load("Game4_Different");
    Game4_Different& game = gameOf(w);
    // The hide takes 1.0 s and the pictures follow 0.2 s apart, so 1.3 s lies between the second
    // picture and the third.
    w.advance(1.3);  // two of four shown
    EXPECT_TRUE(game.STOP_GAME);
    const auto early = game.shownPictures();
    EXPECT_EQ(std::count(early.begin(), early.end(), std::string()), 2);
    // The right button is tapped on purpose: if it counted, the bar would rise to 0.3. A wrong tap
    // would leave an empty bar at 0 either way.
    w.click(button(game.POS_DIFERENT));
    EXPECT_FLOAT_EQ(w.get<engine::Image>("Canvas/Progress/Fill")->fillAmount(), 0.0f) << "a tap while dealing counts";

    w.advance(kDeal - 1.3);
    EXPECT_FALSE(game.STOP_GAME);
    EXPECT_EQ(countOf(w.soundNames(), "sounds/sfx/pop"), 4);
    // An absent key starts at category 1, unlike a stored value out of range, which falls back to
    // 0.
    EXPECT_EQ(game._LEVEL, 1) << "with nothing stored the first puzzle is cat2";
    expectFairPuzzle(game);
}

TEST(OddOneOut, TheOddCategoryIsNeverAnExcludedPartner) {
    struct Case {
        int main;
        std::set<int> never;
        std::set<int> mustAppear;  // over the puzzles played
    };
    // Exclusion runs one way for the birds: 3 and 13 never get 11 as the odd one, but with 11 as
    // the main category both must turn up. Fruit (8) and vegetables (10) bar each other.
    const Case cases[] = {{3, {11}, {}}, {13, {11}, {}}, {8, {10}, {}}, {10, {8}, {}}, {11, {}, {3, 13}}};
    for (const Case& c : cases) {
        SCOPED_TRACE("main category " + std::to_string(c.main));
        MinigameWorld w({.seed = 11});
        startAt(w, c.main);
        Game4_Different& game = gameOf(w);
        std::set<int> seen;
        for (int puzzle = 0; puzzle < 60; ++puzzle) {
            expectFairPuzzle(game);
            seen.insert(game.oddCategory);
            // Restarting the routine by name deals again without a right tap. A right tap would
            // move _LEVEL on, and the odd categories collected would no longer belong to c.main.
            game.startRoutine("init", 0.0f);
            w.advance(kDeal);
        }
        for (int n : c.never) EXPECT_FALSE(seen.count(n));
        for (int m : c.mustAppear) EXPECT_TRUE(seen.count(m)) << m;
    }
}

TEST(OddOneOut, ARightTapStoresTheNextCategoryAndDealsAgain) {
    // 1 is an ordinary step to 2, while 13 is the last category and must wrap: (13 + 1) % 14 = 0.
    for (int stored : {1, 13}) {
        SCOPED_TRACE(stored);
        MinigameWorld w;
        startAt(w, stored);
        Game4_Different& game = gameOf(w);
        w.click(button(game.POS_DIFERENT));
        const int next = (stored + 1) % 14;
        EXPECT_TRUE(game.STOP_GAME);
        EXPECT_EQ(game._LEVEL, next);
        // The default of -1 tells a missing key from a stored 0, which is the right value after
        // category 13.
        EXPECT_EQ(w->prefs().getInt(Game4_Different::kLevelKey, -1), next) << "stored at once";
        EXPECT_FLOAT_EQ(w.get<engine::Image>("Canvas/Progress/Fill")->fillAmount(), 0.3f);
        EXPECT_EQ(w.soundNames().back(), "sounds/sfx/right");

        // One place past the odd button, modulo 4, is a wrong one. If the tap counted, the bar
        // would drop from 0.3 to 0.22.
        w.click(button((game.POS_DIFERENT + 1) % 4));  // ignored while the next puzzle comes
        EXPECT_FLOAT_EQ(w.get<engine::Image>("Canvas/Progress/Fill")->fillAmount(), 0.3f);
        // The next deal starts 1.0 s after the right tap; the extra 0.05 s lands inside its hide,
        // before the first new picture.
        w.advance(1.0 + 0.05);
        const auto hidden = game.shownPictures();
        EXPECT_EQ(std::count(hidden.begin(), hidden.end(), std::string()), 4);
        w.advance(kDeal);
        EXPECT_FALSE(game.STOP_GAME);
        expectFairPuzzle(game);
    }
}

TEST(OddOneOut, AWrongTapCostsALittleAndWobblesTheCard) {
    MinigameWorld w;
    startAt(w, 1);
    Game4_Different& game = gameOf(w);
    const auto before = game.shownPictures();
    const int wrong = (game.POS_DIFERENT + 1) % 4;
    auto* fill = w.get<engine::Image>("Canvas/Progress/Fill");

    w.click(button(wrong));
    EXPECT_FLOAT_EQ(fill->fillAmount(), 0.0f) << "never below empty";
    EXPECT_EQ(w.soundNames().back(), "sounds/sfx/wrong");
    w.frames(4);
    const float turned = w.find(button(wrong))->transform().localEulerAngles().z;
    // Angles may be given as 0 to 360, so a turn of -5 degrees reads as 355. Taking the smaller of
    // 355 and 360 - 355 = 5 measures the tilt in both directions.
    EXPECT_GT(std::min(turned, 360 - turned), 1.0f) << "the tapped card turns";
    EXPECT_EQ(w.find(button(game.POS_DIFERENT))->transform().localEulerAngles().z, 0.0f);
    w.advance(1.1);
    // Compared exactly, so the wobble has to end on the upright rotation itself. A small remainder
    // would add up over several wrong taps.
    EXPECT_EQ(w.find(button(wrong))->transform().localRotation(), glm::quat(1, 0, 0, 0)) << "and stands upright";
    EXPECT_FALSE(game.STOP_GAME);
    EXPECT_EQ(game.shownPictures(), before) << "the puzzle goes on";

    w.click(button(game.POS_DIFERENT));
    // One second passes between the right tap and the next deal, hence 1.0 on top of kDeal. The
    // odd button may have moved by then, so the next line reads POS_DIFERENT afresh.
    w.advance(1.0 + kDeal);
    w.click(button((game.POS_DIFERENT + 1) % 4));
    // A right tap adds 0.3 and a wrong one takes 0.08: 0.3 - 0.08 = 0.22. The first wrong tap cost
    // nothing because the bar was already empty.
    EXPECT_NEAR(fill->fillAmount(), 0.22f, 1e-6f);
}

TEST(OddOneOut, TheFourthRightTapOpensTheOverlayAfterTwoAndAHalfSeconds) {
    MinigameWorld w;
    startAt(w, 1);
    Game4_Different& game = gameOf(w);
    // Three right taps bring the bar to 0.9. The fourth would make 1.2, but the bar stops at 1.0
    // and the game is won.
    for (int puzzle = 0; puzzle < 3; ++puzzle) {
        w.click(button(game.POS_DIFERENT));
        w.advance(1.0 + kDeal);
    }
    w.click(button(game.POS_DIFERENT));
    EXPECT_FLOAT_EQ(w.get<engine::Image>("Canvas/Progress/Fill")->fillAmount(), 1.0f);
    EXPECT_EQ(w.soundNames().back(), "sounds/sfx/coin");
    // Four right taps from category 1 store 5, so the winning tap moves the category on as well.
    EXPECT_EQ(w->prefs().getInt(Game4_Different::kLevelKey, -1), 5);
    // 2.4 s and then 0.2 s more put the checks on both sides of the 2.5 s delay.
    w.advance(2.4);
    EXPECT_FALSE(w.find("Canvas/WinLayer")->activeSelf());
    w.click(button(game.POS_DIFERENT));  // locked once won
    EXPECT_EQ(game._LEVEL, 5);
    w.advance(0.2);
    EXPECT_TRUE(w.find("Canvas/WinLayer")->activeSelf());
}

TEST(OddOneOut, BadStoredCategoriesAndButtonNumbersAreLoggedAndIgnored) {
    // 14 is the first value past the table and -3 lies below it; both must end at category 0 with
    // a playable puzzle.
    for (int stored : {14, -3, 99}) {
        MinigameWorld w;
        startAt(w, stored);
        Game4_Different& game = gameOf(w);
        EXPECT_EQ(game._LEVEL, 0) << stored;
        EXPECT_TRUE(w.logged("stored category " + std::to_string(stored) + " is outside 0..13")) << stored;
        expectFairPuzzle(game);
    }
    MinigameWorld w;
    startAt(w, 1);
    Game4_Different& game = gameOf(w);
    for (int n : {-1, 4, 12}) {
        // Called directly, since no button in the scene carries these numbers. -1 and 4 are the
        // nearest values outside 0..3.
        game.onClickElement(n);
        EXPECT_TRUE(w.logged("there is no button " + std::to_string(n)));
    }
    EXPECT_FALSE(game.STOP_GAME);
    EXPECT_FLOAT_EQ(w.get<engine::Image>("Canvas/Progress/Fill")->fillAmount(), 0.0f);
}

}  // namespace
}  // namespace tumbletop
