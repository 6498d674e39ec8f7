// The parents' record of play and the daily time limit: time counted per
// game on a shown window, the day turning on the platform's clock, the rest
// screen after the round in play, the held gate and the sum that pass it,
// and damaged stored values.
#include <gtest/gtest.h>

#include "hub/GameHelper.h"
#include "hub/ParentsProgress.h"
#include "hub/PlayRecord.h"
#include "hub/PlayWatch.h"
#include "hub/RestScreen.h"
#include "hub/SceneKit.h"
#include "tests/hub/HubTestHelpers.h"
#include "tests/hub/HubWorld.h"

namespace tumbletop::testing {
namespace {

constexpr int kMaze = 8;  // index of "Game9_Maze" in playedGames()
constexpr double kFrame = 1.0 / 60.0;

// A hub with a stand-in maze, a find-the-differences scene that can be won,
// and a clock the test moves.
struct PlayWorld {
    engine::LocalDateTime now{2026, 3, 9, 10, 0, 0};
    HubWorld hub{{.standIns = {"Game9_Maze"}, .registerScenes = [](engine::Engine& e) {
                      e.scenes().add("Game1_Differences", 60, [](engine::Engine& en) {
                          engine::SceneObject& canvas = createGameCanvas(en);
                          createResultOverlay(en, canvas, true, "WinLayer");
                      });
                  }}};

    PlayWorld() {
        w()->platform().localNow = [this] { return now; };
        w()->prefs().setInt("GDPR_ACCEPTED", 1);
        hub.bootInto("MainMenu");
    }
    TestWorld& w() { return hub.world(); }
    PlayWatch& watch() { return *PlayWatch::find(w().engine()); }
    PlayRecord record() { return PlayRecord(w()->prefs(), w()->log()); }
    int day() { return dayNumber(now); }
    void go(const char* scene) {
        w()->loadScene(scene);
        w().frames(2);
    }
    void holdLock(double seconds) {
        const glm::vec2 lock = screenCentreOf(w(), "Canvas/BtnLock");
        w().touchDown(0, lock);
        w().frame();
        w().advance(seconds - kFrame);
        w().touchUp(0, lock);
        w().frames(2);
    }
};

TEST(PlayWatch, CountsGameTimeOnAShownWindowAcrossScenesAndPlays) {
    PlayWorld p;
    p.w().advance(30);  // the menu is no game
    p.go("Game9_Maze");
    p.w().advance(90);
    EXPECT_EQ(p.watch().currentGame, kMaze);
    EXPECT_NEAR(p.watch().todaySeconds(), 90, 1);

    // A minimised window counts nothing, neither while hidden nor for the gap when it comes back.
    p.w()->platform().windowShown = false;
    p.w().advance(600);
    p.w()->platform().windowShown = true;
    p.w()->platform().shownSince = p.w()->time().realtimeSinceStartup();
    p.w().advance(30);
    p.go("MainMenu");
    EXPECT_NEAR(p.record().secondsOn(kMaze, p.day()), 120, 1);

    p.go("Game9_Maze");  // played again, as a result overlay's continue does
    p.go("Game9_Maze");
    EXPECT_EQ(p.record().plays(kMaze), 3);
    // A paused game (time scale 0) still has the child at the screen.
    p.w()->time().setTimeScale(0);
    p.w().advance(60);
    p.w()->time().setTimeScale(1);
    p.go("MainMenu");
    EXPECT_NEAR(p.record().secondsOn(kMaze, p.day()), 180, 1);
    EXPECT_EQ(p.record().secondsOnDay(p.day()), p.record().secondsOn(kMaze, p.day()));
}

TEST(PlayWatch, TheDayTurnsAtMidnightOnThePlatformClock) {
    PlayWorld p;
    p.now = {2026, 3, 9, 23, 59, 0};
    p.go("Game9_Maze");
    p.w().advance(50);
    const int monday = p.day();
    p.now = {2026, 3, 10, 0, 0, 10};
    p.w().advance(40);
    p.go("MainMenu");
    EXPECT_NEAR(p.record().secondsOn(kMaze, monday), 50, 1);
    EXPECT_NEAR(p.record().secondsOn(kMaze, monday + 1), 40, 1);
    EXPECT_NEAR(p.record().secondsInWeek(kMaze, monday + 1), 90, 2);

    // A week on, the old days fall out of the seven and their slots are reused.
    p.now = {2026, 3, 17, 9, 0, 0};
    p.w().frame();
    EXPECT_EQ(p.record().secondsInWeek(kMaze, p.day()), 0);
    p.go("Game9_Maze");
    p.w().advance(20);
    p.go("MainMenu");
    EXPECT_EQ(p.record().secondsOn(kMaze, monday + 1), 0);  // same weekday slot, a week later
    EXPECT_NEAR(p.record().secondsInWeek(kMaze, p.day()), 20, 1);
}

TEST(PlayWatch, TheLimitLetsTheRoundEndThenTheRestScreenShowsAndTheHeldGateWithTheSumPassesIt) {
    PlayWorld p;
    p.record().setLimitMinutes(15);
    p.record().addSeconds(kMaze, p.day(), 15 * 60 - 10);  // earlier today
    p.go("Game1_Differences");
    p.w().advance(20);
    EXPECT_TRUE(p.watch().limitReached());
    EXPECT_GT(p.watch().graceLeft, 0);
    EXPECT_EQ(p.w()->activeSceneName(), "Game1_Differences");  // the round goes on

    p.w().find("Canvas")->findChild("WinLayer")->setActive(true);  // the child wins it
    p.w().advance(6);
    EXPECT_EQ(p.record().wins(0), 1);
    ASSERT_TRUE(p.w().click("BtnContinue"));
    p.w().frames(2);
    EXPECT_EQ(p.w()->activeSceneName(), "RestScreen");
    EXPECT_EQ(p.record().plays(0), 1);  // the continue did not open the game again

    // A child's taps, or a hold too short, open nothing.
    RestScreen& rest = *p.w().get<RestScreen>("RestScreen");
    p.holdLock(0.5);
    EXPECT_FALSE(activeSelf(p.w(), "Canvas/Question"));
    EXPECT_TRUE(activeSelf(p.w(), "Canvas/LockHint"));
    // Held: the sum, in words; a wrong number leads back to the sleeping animal.
    p.holdLock(2.5);
    ASSERT_TRUE(activeSelf(p.w(), "Canvas/Question"));
    EXPECT_EQ(p.w().get<engine::Text>("Canvas/Question/Card/Text")->text, sumInWords(rest.a, rest.b, 1));
    auto button = [&](bool right) {
        for (int k = 0; k < RestScreen::kChoices; ++k)
            if ((rest.choices[static_cast<std::size_t>(k)] == rest.a + rest.b) == right)
                return "Canvas/Question/Card/Answers/Answer" + std::to_string(k + 1);
        return std::string();
    };
    ASSERT_TRUE(p.w().click(button(false)));
    p.w().frames(2);
    EXPECT_EQ(p.w()->activeSceneName(), "RestScreen");
    EXPECT_FALSE(activeSelf(p.w(), "Canvas/Question"));
    p.holdLock(2.5);
    ASSERT_TRUE(p.w().click(button(true)));
    p.w().frames(2);
    EXPECT_EQ(p.w()->activeSceneName(), "ParentalScreen");
    p.go("MainMenu");  // lifted until midnight
    EXPECT_EQ(p.w()->activeSceneName(), "MainMenu");

    // The next day the limit holds again from nothing.
    p.now.day = 10;
    p.go("Game9_Maze");
    EXPECT_EQ(p.w()->activeSceneName(), "Game9_Maze");
    EXPECT_FALSE(p.watch().limitReached());
}

TEST(PlayWatch, AGameWithoutRoundsGetsTheGraceThenRests) {
    PlayWorld p;
    p.record().setLimitMinutes(30);
    p.record().addSeconds(kMaze, p.day(), 30 * 60 - 5);
    p.go("Game9_Maze");
    p.w().advance(10);
    ASSERT_TRUE(p.watch().limitReached());
    p.w().advance(PlayWatch::kGraceSeconds - 10);
    EXPECT_EQ(p.w()->activeSceneName(), "Game9_Maze");
    p.w().advance(12);
    EXPECT_EQ(p.w()->activeSceneName(), "RestScreen");
    // Every way back into play leads to the rest screen; the parents' area does not.
    for (const char* scene : {"MainMenu", "Init", "Game9_Maze"}) {
        p.go(scene);
        EXPECT_EQ(p.w()->activeSceneName(), "RestScreen") << scene;
    }
    p.go("ParentalScreen");
    EXPECT_EQ(p.w()->activeSceneName(), "ParentalScreen");
}

TEST(PlayRecord, DamagedValuesReadAsTheirDefaultWithOneLineAndNothingElseIsLost) {
    struct Case {
        const char* key;
        int stored;
        int readAs;
    };
    PlayWorld p;
    const int slot = p.day() % PlayRecord::kDays;
    p.w()->prefs().setInt(PlayRecord::dayKey(slot), p.day());
    p.w()->prefs().setInt("GAME1_DIFFERENCES", 3);
    for (const Case& c :
         {Case{"PARENTS_LIMIT_MINUTES", 7, 0}, Case{"PARENTS_GAME1_PLAYS", -5, 0}, Case{"PARENTS_GAME1_WINS", -1, 0}}) {
        SCOPED_TRACE(c.key);
        p.w()->prefs().setInt(c.key, c.stored);
    }
    p.w()->prefs().setInt(PlayRecord::secondsKey(0, slot), 999999);
    PlayRecord r = p.record();
    EXPECT_EQ(r.limitMinutes(), 0);
    EXPECT_EQ(r.plays(0), 0);
    EXPECT_EQ(r.wins(0), 0);
    EXPECT_EQ(r.secondsOn(0, p.day()), 0);
    EXPECT_EQ(r.progress(0), 3);
    for (const char* key : {"PARENTS_LIMIT_MINUTES", "PARENTS_GAME1_PLAYS", "PARENTS_GAME1_WINS"}) {
        EXPECT_EQ(p.w()->prefs().getInt(key, -99), 0) << key;  // stored back as the default
        int lines = 0;
        for (const std::string& line : p.w().logLines())
            lines += line.find(std::string("stored ") + key) != std::string::npos;
        EXPECT_EQ(lines, 1) << key;
    }
    r.limitMinutes();  // read again: no second line
    EXPECT_EQ(p.w()->prefs().getInt("GAME1_DIFFERENCES"), 3);
    EXPECT_EQ(p.w()->prefs().getInt("GDPR_ACCEPTED"), 1);
    EXPECT_EQ(dayNumber({2026, 2, 30}), -1);
}

TEST(ParentsProgress, ShowsEachGameResetsAfterAYesAndKeepsTheLimitAndConsent) {
    PlayWorld p;
    p.record().addPlay(kMaze);
    p.record().addPlay(kMaze);
    p.record().addWin(kMaze);
    p.record().addSeconds(kMaze, p.day(), 150);
    p.record().addSeconds(kMaze, p.day() - 3, 600);
    p.w()->prefs().setInt("GAME12_BEST_SCORE", 420);
    GameHelper::IDIOMA = 4;
    p.go("ParentalScreen");
    ParentsProgress& progress = *p.w().get<ParentsProgress>("ParentalArea");
    ASSERT_TRUE(p.w().click("Canvas/Cards/ProgressCard/Open"));
    const std::string maze = "Canvas/ProgressPanel/Card/Rows/Row9/";
    auto cell = [&](const std::string& row, const char* column) { return p.w().get<engine::Text>(row + column)->text; };
    EXPECT_EQ(cell(maze, "Name"), "Labyrinth");
    EXPECT_EQ(cell(maze, "Played"), "2");
    EXPECT_EQ(cell(maze, "Won"), "1");
    EXPECT_EQ(cell(maze, "Level"), "–");
    EXPECT_EQ(cell(maze, "Today"), "2");
    EXPECT_EQ(cell(maze, "Week"), "12");
    EXPECT_EQ(cell("Canvas/ProgressPanel/Card/Rows/Row12/", "Level"), "420");

    ASSERT_TRUE(p.w().click("Canvas/ProgressPanel/Card/Reset"));
    ASSERT_TRUE(p.w().click("Canvas/ProgressPanel/Confirm/Card/No"));
    EXPECT_EQ(p.record().plays(kMaze), 2);
    progress.confirmReset();  // without the question: nothing
    EXPECT_EQ(p.record().plays(kMaze), 2);
    p.w().click("Canvas/ProgressPanel/Card/Reset");
    ASSERT_TRUE(p.w().click("Canvas/ProgressPanel/Confirm/Card/Yes"));
    EXPECT_EQ(cell(maze, "Played"), "0");
    EXPECT_EQ(cell(maze, "Week"), "0");
    EXPECT_EQ(p.w()->prefs().getInt("GAME12_BEST_SCORE"), 420);  // the games' own records stay
    p.w().click("Canvas/ProgressPanel/Card/Close");

    ASSERT_TRUE(p.w().click("Canvas/Cards/LimitCard/Open"));
    ASSERT_TRUE(p.w().click("Canvas/LimitPanel/Card/Choices/Limit30"));
    EXPECT_EQ(p.w()->prefs().getInt(PlayRecord::kLimitKey), 30);
    EXPECT_EQ(p.w().get<engine::Text>("Canvas/Cards/LimitCard/Value")->text, "0 / 30 Min.");
    progress.chooseLimit(20);  // not on offer
    EXPECT_EQ(p.w()->prefs().getInt(PlayRecord::kLimitKey), 30);

    ASSERT_TRUE(p.w().click("Canvas/Cards/ConsentCard/No"));
    EXPECT_EQ(p.w()->prefs().getInt("GDPR_ACCEPTED"), 0);
    EXPECT_FALSE(GameHelper::GDPR_ACCEPTED);
    EXPECT_EQ(p.w().get<engine::Text>("Canvas/Cards/ConsentCard/State")->text, "Abgelehnt");
}

TEST(RestScreen, TheSumIsWrittenOutInTheLanguage) {
    EXPECT_EQ(sumInWords(3, 4, 1), "三加四等于几？");
    EXPECT_EQ(sumInWords(2, 9, 2), "¿Cuánto es dos más nueve?");
    EXPECT_EQ(sumInWords(5, 6, 4), "Wie viel ist fünf plus sechs?");
    EXPECT_EQ(sumInWords(7, 8, 9), "Quanto fa sette più otto?");
}

}  // namespace
}  // namespace tumbletop::testing
