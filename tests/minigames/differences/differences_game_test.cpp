// Find the differences, played with taps: finds, misses, help, win and loss.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/physics2d/Collider2D.h"
#include "engine/ui/Graphic.h"
#include "minigames/differences/DifferenceLevels.h"
#include "minigames/differences/Game1_Differences.h"
#include "tests/minigames/MinigameWorld.h"

namespace tumbletop {
namespace {

using testing::MinigameSettings;
using testing::MinigameWorld;

// Plays find the differences with taps and checks the score marks, the life bar, the help blink,
// the overlays and the stored level. Each test builds a world, sets the stored level if it needs
// one, and calls load, which returns the running game; Play then turns an area's index into a
// place to tap and reads the markers back. The stored level has to be written before load, because
// the game picks its picture from it while starting.
struct Play {
    MinigameWorld& w;
    Game1_Differences& game;

    // The same index names the same difference in both overlays, which is what lets a test tap one
    // side and check the other.
    engine::SceneObject& area(bool right, int k) { return *(right ? game.diffRight : game.diffLeft)->child(k); }
    engine::Image& marker(bool right, int k) { return *area(right, k).child(0)->getComponent<engine::Image>(); }
    glm::vec2 centreOf(bool right, int k) { return glm::vec2(area(right, k).transform().position()); }
    void find(int k, bool right = false) { w.tap(centreOf(right, k)); }
    // A point on the left picture outside every area.
    glm::vec2 miss() {
        // The search grid spreads 200 units from this point in every direction, in steps of 20.
        glm::vec2 corner(game.imatgeLeft->transform().position());
        for (float dx = -200; dx <= 200; dx += 20)
            for (float dy = -200; dy <= 200; dy += 20) {
                // Layout units become pixels by the screen's height over 720: on a screen 800
                // high, 200 units are about 222 pixels.
                glm::vec2 p = corner + glm::vec2(dx, dy) * (static_cast<float>(w->screen().height) / 720.0f);
                bool inArea = false;
                // Tests the real colliders, so the point stays a miss whatever level is loaded.
                for (int k = 0; k < 4; ++k)
                    inArea |= area(false, k).getComponent<engine::Collider2D>()->boundsContain(p);
                if (!inArea) return p;
            }
        ADD_FAILURE() << "no free spot on the picture";
        return corner;
    }
    float life() const { return game.life->fillAmount(); }
    engine::Color mark(int k) { return game.marcador->child(k)->getComponent<engine::Image>()->color; }
};

Game1_Differences& load(MinigameWorld& w) {
    w.load("Game1_Differences");
    // One frame lets the scene start up, so the level, texts and areas are in place before a test
    // reads them.
    w.frame();
    auto* game = w.get<Game1_Differences>("Game1_Differences");
    EXPECT_NE(game, nullptr);
    return *game;
}

TEST(DifferencesSetUp, ReadsLevelDifficultyAndLanguage) {
    struct Case {
        int difficulty, language;
        float damage;
        const char* text;
    };
    // The damage follows the difficulty: 0.2, 0.34 and 0.51 of the bar for each miss. The last
    // case asks for language 9 and still gets a sentence, the Italian one.
    for (Case k : {Case{1, 1, 0.2f, "找到 4 处不同"}, Case{2, 2, 0.34f, "Encuentra 4 diferencias"},
                   Case{3, 4, 0.51f, "Finde 4 unterschiede"}, Case{1, 9, 0.2f, "Trova 4 differenze"}}) {
        MinigameWorld w({.difficulty = k.difficulty, .language = k.language});
        Game1_Differences& game = load(w);
        EXPECT_FLOAT_EQ(game.damage, k.damage);
        EXPECT_EQ(game.ACERTOS_TO_WIN, 4);
        EXPECT_EQ(game.txtFind->text, k.text);
        EXPECT_EQ(game.TOTAL_LEVELS, static_cast<int>(differenceLevels().size()));
        EXPECT_EQ(game.LEVEL, 1);
        EXPECT_FALSE(game.STOP_GAME);
        Play play{w, game};
        for (bool right : {false, true}) {
            // The markers exist from the start but stay hidden until a find or the help shows
            // them.
            for (int a = 0; a < 4; ++a) EXPECT_FALSE(play.marker(right, a).object().activeSelf());
        }
    }
}

// Each area sits over the item that differs, in both pictures (the overlays
// at -220 and +220 from the board, the pictures likewise).
TEST(DifferencesSetUp, EveryLevelsAreasCoverItsDifferencesOnBothPictures) {
    const auto& levels = differenceLevels();
    for (std::size_t n = 0; n < levels.size(); ++n) {
        SCOPED_TRACE(levels[n].theme);
        MinigameWorld w({.screen = {1280, 800}});
        // Stored levels count from 1 while the table counts from 0, hence the added one.
        w->prefs().setInt("GAME1_DIFFERENCES", static_cast<int>(n) + 1);
        Game1_Differences& game = load(w);
        Play play{w, game};
        ASSERT_EQ(game.LEVEL, static_cast<int>(n) + 1);
        for (int k = 0; k < 4; ++k) {
            const Difference& d = levels[n].differences[static_cast<std::size_t>(k)];
            // The left picture's item, as drawn.
            engine::SceneObject* leftItem = game.imatgeLeft->object().child(static_cast<std::size_t>(d.item));
            glm::vec2 leftAt(leftItem->transform().position());
            EXPECT_TRUE(play.area(false, k).getComponent<engine::Collider2D>()->boundsContain(leftAt)) << k;
            // The same place on the right picture lies in the right overlay's area.
            glm::vec2 offset = glm::vec2(game.imatgeRight->transform().position()) -
                               glm::vec2(game.imatgeLeft->transform().position());
            // The offset between the two pictures carries the left item's place over to the right
            // one, so this holds even where the item is missing or moved there.
            EXPECT_TRUE(play.area(true, k).getComponent<engine::Collider2D>()->boundsContain(leftAt + offset)) << k;
            if (d.kind == DifferenceKind::Moved) {
                // The shift is in layout units and the screen here is 800 high, so a move of 60
                // becomes about 67 pixels. The area has to cover the new place as well as the old
                // one.
                glm::vec2 moved = leftAt + glm::vec2(d.dx, d.dy) * (800.0f / 720.0f);
                EXPECT_TRUE(play.area(true, k).getComponent<engine::Collider2D>()->boundsContain(moved + offset));
            }
        }
    }
}

TEST(DifferencesMisses, LoseOnTheSixthThirdOrSecondMissAndStoreNothing) {
    // Pairs a difficulty with the miss that ends the game. At 0.34 two misses leave 0.32 and the
    // third empties the bar; at 0.51 one leaves 0.49 and the second empties it. At 0.2 five misses
    // nominally use up the whole bar, yet the test needs something above zero to be left until the
    // sixth.
    for (auto [difficulty, fatal] : {std::pair{1, 6}, std::pair{2, 3}, std::pair{3, 2}}) {
        SCOPED_TRACE(difficulty);
        MinigameWorld w({.difficulty = difficulty});
        Game1_Differences& game = load(w);
        Play play{w, game};
        const glm::vec2 miss = play.miss();
        for (int n = 1; n < fatal; ++n) w.tap(miss);
        EXPECT_GT(play.life(), 0.0f);
        EXPECT_FALSE(game.STOP_GAME);
        w.tap(miss);
        EXPECT_FLOAT_EQ(play.life(), 0.0f);
        EXPECT_TRUE(game.STOP_GAME);
        // One wrong sound for each miss, the fatal one included, and no extra sound for the loss.
        EXPECT_EQ(w.soundNames(), std::vector<std::string>(static_cast<std::size_t>(fatal), "sounds/sfx/wrong"));
        w.tap(miss);  // locked now
        EXPECT_EQ(w.soundNames().size(), static_cast<std::size_t>(fatal));
        w.advance(0.85);
        // The game locks at once but the overlay follows about a second later: still closed after
        // 0.85 seconds, open 0.2 later.
        EXPECT_FALSE(game.LoseLayer->activeSelf());
        w.advance(0.2);
        EXPECT_TRUE(game.LoseLayer->activeSelf());
        EXPECT_FALSE(game.WinLayer->activeSelf());
        // A loss must not write the level, so the same picture comes up on the next visit.
        EXPECT_FALSE(w->prefs().hasKey("GAME1_DIFFERENCES"));
    }
}

TEST(DifferencesFinds, AFindMarksBothPicturesAndTappingItAgainCostsNothing) {
    // On the hardest setting a single miss takes 0.51, so a repeated tap wrongly charged would be
    // plain in the life bar.
    MinigameWorld w({.difficulty = 3});
    Game1_Differences& game = load(w);
    Play play{w, game};
    w.tap({5, 5});  // outside the pictures: ignored
    EXPECT_TRUE(w.soundNames().empty());

    play.find(2, true);  // on the right picture
    EXPECT_EQ(game.ACERTOS, 1);
    for (bool right : {false, true}) {
        EXPECT_TRUE(play.marker(right, 2).object().activeSelf());
        EXPECT_EQ(play.marker(right, 2).color, engine::colors::red);
    }
    // The score marks fill in order of finding, not by area: finding area 2 first whitens mark 0
    // and leaves mark 1 alone.
    EXPECT_EQ(play.mark(0), engine::colors::white);
    EXPECT_NE(play.mark(1), engine::colors::white);

    // Tapped on both pictures, since a find on one side has to count as found on the other as
    // well.
    play.find(2);
    play.find(2, true);
    EXPECT_EQ(game.ACERTOS, 1);
    EXPECT_FLOAT_EQ(play.life(), 1.0f);
    EXPECT_EQ(w.soundNames(), std::vector<std::string>{"sounds/sfx/right"});
}

TEST(DifferencesHelp, BlinksTheFirstUnfoundAreaUntilAnyDifferenceIsFound) {
    MinigameWorld w;
    Game1_Differences& game = load(w);
    Play play{w, game};
    // With area 0 already found, the help has to skip it and choose area 1.
    play.find(0);
    ASSERT_TRUE(w.click("Canvas/HelpButton"));
    w.frame();
    ASSERT_TRUE(play.marker(false, 1).object().activeSelf());
    ASSERT_TRUE(play.marker(true, 1).object().activeSelf());
    EXPECT_FALSE(play.marker(false, 2).object().activeSelf());
    auto alpha = [&](bool right) { return play.marker(right, 1).color.a; };
    std::vector<float> seen;
    for (int f = 0; f < 60; ++f) {
        w.frame();
        seen.push_back(alpha(false));
        EXPECT_NEAR(alpha(false), alpha(true), 1e-4);
        // The blink moves between 50/255 and 100/255, about 0.20 to 0.39, so a hint stays fainter
        // than a find.
        EXPECT_GE(alpha(false), 50 / 255.0f - 1e-4);
        EXPECT_LE(alpha(false), 100 / 255.0f + 1e-4);
    }
    // Up and back down within the second: it blinks.
    EXPECT_GT(*std::max_element(seen.begin(), seen.end()) - *std::min_element(seen.begin(), seen.end()), 0.15f);
    // After 60 frames the alpha must not sit well above where it began, which rules out a fade
    // that only climbs.
    EXPECT_LT(seen.back() - seen.front(), 0.05f);

    // Pressed again, help picks the same one.
    ASSERT_TRUE(w.click("Canvas/HelpButton"));
    w.frame();
    EXPECT_FALSE(play.marker(false, 2).object().activeSelf());

    // Another find stops the blink where it was; the hint stays and still counts.
    play.find(3);
    // Read right after the find of area 3; an equal value 0.4 seconds later shows that the blink
    // really stopped.
    const float frozen = alpha(false);
    w.advance(0.4);
    EXPECT_FLOAT_EQ(alpha(false), frozen);
    EXPECT_TRUE(play.marker(false, 1).object().activeSelf());
    EXPECT_LT(frozen, 1.0f);
    // A visible marker does not mean found: the hinted area still scores, and its marker then
    // turns to the full red of a find.
    play.find(1);
    EXPECT_EQ(game.ACERTOS, 3);
    EXPECT_EQ(play.marker(true, 1).color, engine::colors::red);
    // In order: find 0, two presses of help, find 3, find 1.
    EXPECT_EQ(w.soundNames(), (std::vector<std::string>{"sounds/sfx/right", "sounds/sfx/touch", "sounds/sfx/touch",
                                                        "sounds/sfx/right", "sounds/sfx/right"}));
}

// Four finds win: the next picture is stored (the last wraps to 1) and the
// overlay opens three seconds later; the next visit plays the stored picture.
TEST(DifferencesWin, StoresTheNextPictureAndOpensTheOverlay) {
    const int total = static_cast<int>(differenceLevels().size());
    // Besides an ordinary step from 1 to 2, this tries the last picture, whose successor is 1.
    for (auto [start, next] : {std::pair{1, 2}, std::pair{total, 1}}) {
        SCOPED_TRACE(start);
        // The process id keeps test runs at the same time out of each other's folder.
        const std::filesystem::path dataDir =
            std::filesystem::temp_directory_path() / ("tumbletop-differences-" + std::to_string(::getpid()));
        // Clears what an interrupted run may have left, so the stored level can come from this
        // pass alone.
        std::filesystem::remove_all(dataDir);
        std::filesystem::create_directories(dataDir);
        {
            // This world lives in its own block, so it is gone before the second one opens the
            // same folder.
            MinigameWorld w({.difficulty = 2, .dataDir = dataDir});
            w->prefs().setInt("GAME1_DIFFERENCES", start);
            Game1_Differences& game = load(w);
            Play play{w, game};
            // Odd areas are tapped on the right picture and even ones on the left, out of order,
            // so a win needs neither one side nor a sequence.
            for (int k : {3, 1, 0}) play.find(k, k % 2 == 1);
            EXPECT_FALSE(game.STOP_GAME);
            play.find(2);
            EXPECT_TRUE(game.STOP_GAME);
            EXPECT_EQ(game.LEVEL, next);
            // The next level is stored at the moment of the win, before the overlay opens, so
            // leaving early does not lose it.
            EXPECT_EQ(w->prefs().getInt("GAME1_DIFFERENCES", 0), next);
            EXPECT_EQ(w.soundNames().back(), "sounds/sfx/coin");
            w.advance(2.9);
            EXPECT_FALSE(game.WinLayer->activeSelf());
            w.advance(0.15);
            EXPECT_TRUE(game.WinLayer->activeSelf());
            EXPECT_FALSE(game.LoseLayer->activeSelf());
            w.frames(2);
        }
        MinigameWorld again({.difficulty = 2, .dataDir = dataDir});
        // Nothing sets the preference in this second world, so the level can only have come from
        // the folder.
        EXPECT_EQ(load(again).LEVEL, next);
        std::filesystem::remove_all(dataDir);
    }
}

TEST(DifferencesSetUp, AStoredLevelOutsideTheListPlaysTheFirstAndIsLogged) {
    // Zero lies just below the valid range and 99 far above it.
    for (int stored : {0, 99}) {
        MinigameWorld w;
        w->prefs().setInt("GAME1_DIFFERENCES", stored);
        Game1_Differences& game = load(w);
        EXPECT_EQ(game.LEVEL, 1);
        EXPECT_FALSE(game.STOP_GAME);
        // The 12 is written out here, so adding a picture to the table means changing this text
        // too.
        EXPECT_TRUE(w.logged("stored level " + std::to_string(stored) + " is outside 1..12"));
        // The default of -1 is neither stored value, so a deleted key would not pass for an
        // untouched one.
        EXPECT_EQ(w->prefs().getInt("GAME1_DIFFERENCES", -1), stored);  // left as it was until a win
    }
}

}  // namespace
}  // namespace tumbletop
