// The air-hockey match controller on the real table: attract mode, a match
// to its end, the serve, experience and levels, camera views, pause and the
// back key.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <optional>

#include "engine/audio/AudioSource.h"
#include "engine/physics3d/Collider.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Overlay.h"
#include "hub/GameHelper.h"
#include "tests/airhockey/MatchWorld.h"

namespace tumbletop {
namespace {

using testing::MatchWorld;

// Counts log lines holding the text as a substring, so a caller can pass a stable fragment without
// the values around it. A line that holds it twice still counts once.
int countLines(MatchWorld& w, const std::string& text) {
    auto lines = w.logLines();
    return static_cast<int>(std::count_if(lines.begin(), lines.end(),
                                          [&](const std::string& l) { return l.find(text) != std::string::npos; }));
}

// Compares the whole clip name, unlike the substring search used for the log, so callers pass the
// full path such as "sounds/sfx/win".
bool played(MatchWorld& w, const std::string& clip) {
    auto names = w.soundNames();
    return std::find(names.begin(), names.end(), clip) != names.end();
}

// A 3D menu object: counts the fingers lifted over it.
class MenuObject : public engine::ComponentOf<MenuObject> {
public:
    int mouseUps = 0;
    void OnMouseUp() { ++mouseUps; }
    // Registers the handler under its name. The test never calls it directly, so the count can
    // rise only when a tap is passed on to the object.
    static void describe(engine::TypeBuilder<MenuObject>& t) { t.op("OnMouseUp", &MenuObject::OnMouseUp); }
};

TEST(MatchController, AFingerLiftedOverAMenuObjectOnLayer14TellsIt) {
    MatchWorld w;
    auto addObject = [&](const char* name, int layer, glm::vec3 at) -> MenuObject& {
        engine::SceneObject& o = w->createObject(name);
        o.setLayer(layer);
        o.transform().setPosition(at);
        o.addComponent<engine::BoxCollider>().size = glm::vec3(0.3f);
        return o.addComponent<MenuObject>();
    };
    engine::Camera& camera = *engine::Camera::main(w.engine());
    // A point straight ahead of the camera projects inside the view, so the tap can land on it.
    // The cube is 0.3 wide, so even its corners reach only about 0.26 from its centre and the
    // camera, 0.6 away, stays outside it.
    const glm::vec3 ahead = camera.transform().position() + camera.transform().forward() * 0.6f;
    MenuObject& menu = addObject("MenuCube", 14, ahead);
    const glm::vec3 s = camera.worldToScreenPoint(ahead);
    w.frames(2);
    w.tap({s.x, s.y});
    EXPECT_EQ(menu.mouseUps, 1);
    menu.object().setLayer(0);  // not a menu layer: the ray passes it by
    w.tap({s.x, s.y});
    EXPECT_EQ(menu.mouseUps, 1);
}

TEST(MatchController, OpensInAttractModeWithTwoComputerMalletsBehindTheStartScreen) {
    MatchWorld w;
    MainScript& m = w.match();
    EXPECT_EQ(m.gameState, "menu");
    EXPECT_EQ(m.scoreToWin, 3);
    EXPECT_EQ(m.cameraViewPrevious, 0);
    EXPECT_TRUE(w.find("UI/UI_StartScreen")->activeSelf());
    EXPECT_FALSE(w.find("UI/UI_Score")->activeSelf());
    EXPECT_FALSE(w.find("UI/UI_InGame")->activeSelf());
    for (int n : {1, 2}) {
        EXPECT_TRUE(w.cpu(n).enabled()) << n;
        EXPECT_FALSE(w.human(n).enabled()) << n;
    }
    // After the serve both computers play and the puck gets hit about.
    w.advance(12);
    // Twelve seconds outlast the serve, during which the computer mallets are held with canMove
    // false.
    EXPECT_TRUE(w.cpu(1).canMove && w.cpu(2).canMove);
    EXPECT_EQ(m.gameState, "menu");
    EXPECT_EQ(m.scoreP1 + m.scoreP2, 0);
}

TEST(MatchController, OnePlayerMatchToThreeGoalsGivesExperienceTheWinAndAttractModeAgain) {
    MatchWorld w;
    MainScript& m = w.match();
    w.startMatch("1P");
    EXPECT_EQ(m.gameState, "game");
    EXPECT_TRUE(w.human(1).enabled() && w.cpu(2).enabled());
    EXPECT_FALSE(w.cpu(1).enabled() || w.human(2).enabled());
    EXPECT_TRUE(w.find("UI/UI_InGame")->activeSelf());

    std::vector<int> experience;
    for (int goal = 0; goal < 3; ++goal) {
        // The argument names the end whose goal the puck enters, not the scorer: a puck in goal 2
        // is a point for player 1.
        w.puckInto(2);
        experience.push_back(m.experience);
        // The third goal ends the match and hides the puck, so there is no new serve to look at
        // after it.
        if (goal < 2) {
            EXPECT_EQ(m.gameState, "game");
            // The side that conceded serves: the puck waits on player 2's half.
            EXPECT_NEAR(w.puck().transform().localPosition().z, 0.6f, 1e-3f);
            // Lets the serve run out, so that the next goal falls in open play.
            w.advance(2.2);
        }
    }
    // The first two goals add 5 each. The third adds 10, because it also wins the match.
    EXPECT_EQ(experience, (std::vector<int>{5, 10, 20}));
    EXPECT_EQ(m.scoreP1, 3);
    EXPECT_EQ(w->prefs().getInt(MainScript::kExperienceKey), 20);
    EXPECT_EQ(m.gameState, "gameOver");
    EXPECT_TRUE(w.logged("Player 1 WIN ! (game mode = 1P)"));
    // The result cards are indexed by outcome: 0 for player 1 beating the computer, 1 for the
    // computer winning, 2 and 3 for players 1 and 2 winning a two-player match.
    EXPECT_TRUE(m.uiGameOverInfos[0]->activeSelf());
    EXPECT_FALSE(m.uiGameOverInfos[1]->activeSelf());
    EXPECT_TRUE(played(w, "sounds/sfx/win"));
    EXPECT_FALSE(w.puck().activeSelf());
    EXPECT_FALSE(w.human(1).enabled() || w.cpu(2).enabled());

    // The two waits bracket the result screen's time: it still stands after 2.5 s and has given
    // way to attract mode by 3.2 s.
    w.advance(2.5);
    EXPECT_EQ(m.gameState, "gameOver");
    w.advance(0.7);
    EXPECT_EQ(m.gameState, "menu");
    EXPECT_TRUE(w.find("UI/UI_StartScreen")->activeSelf());
    EXPECT_FALSE(m.uiGameOverInfos[0]->activeSelf());
    EXPECT_EQ(m.scoreP1, 0);
    EXPECT_EQ(m.cameraViewPrevious, 0);
}

// The winning puck is hidden inside the goal's pocket: shown again there by
// attract mode it set the goal off a second time (the goal sound, a serve).
TEST(MatchController, TheWinningGoalIsHeardOnceAndAttractModeServesFromTheMiddle) {
    MatchWorld w;
    // With one goal to win, the next goal decides the match.
    w.click("UI/UI_StartScreen/GoalsToWin/Goals1");
    w.startMatch("1P");
    w.puckInto(2);
    ASSERT_EQ(w.match().gameState, "gameOver");
    // Longer than the result screen lasts, so attract mode has already brought the puck back and a
    // second goal would have been heard by now.
    w.advance(3.5);
    EXPECT_EQ(w.match().gameState, "menu");
    const auto names = w.soundNames();
    EXPECT_EQ(std::count(names.begin(), names.end(), "sounds/sfx/goal"), 1);
    // A serving spot is at most 0.6 from the middle, while the goal pockets lie beyond the end
    // rails at about 1.06, so 0.7 tells the two apart.
    EXPECT_LT(std::abs(w.puck().transform().localPosition().z), 0.7f) << "the puck is back on the table";
}

// Home ends the match at once: it keeps a finger's width from pause and the
// camera button, on the bar and on the pause screen alike.
TEST(MatchController, HomeKeepsAFingersWidthFromTheButtonsBesideIt) {
    MatchWorld w;
    w.startMatch("1P");
    // Pausing brings up the pause screen, whose buttons are measured below together with those on
    // the bar.
    w.click("UI/UI_InGame/PauseButton");
    w.frames(3);
    // Dividing by the canvas scale turns pixels into canvas units, so the 56 asked for below does
    // not depend on the screen's resolution.
    const float scale = w.find("UI")->getComponent<engine::Canvas>()->scaleFactor();
    // Corners 0 and 2 are opposite each other, the lower left and the upper right, and so give the
    // box's minimum and maximum.
    auto box = [&](const char* path) {
        auto c = engine::rectOf(*w.find(path)).worldCorners();
        return std::pair<glm::vec2, glm::vec2>{glm::vec2(c[0]), glm::vec2(c[2])};
    };
    auto gap = [&](const char* a, const char* b) {
        auto [amin, amax] = box(a);
        auto [bmin, bmax] = box(b);
        // On each axis this is the free space between the boxes, or a negative number where they
        // overlap. With a at x 0 to 50, b at x 110 to 160 and both at y 0 to 50, x gives max(-160,
        // 60) = 60 and y gives -50, so the gap is 60. Taking the larger axis means that being
        // apart in one direction is enough.
        const glm::vec2 apart = glm::max(amin - bmax, bmin - amax);
        return std::max(apart.x, apart.y) / scale;
    };
    EXPECT_GE(gap("UI/UI_InGame/MenuButton", "UI/UI_InGame/PauseButton"), 56.0f);
    EXPECT_GE(gap("UI/UI_InGame/MenuButton", "UI/UI_InGame/CameraButton"), 56.0f);
    EXPECT_GE(gap("UI/PauseShade/MenuButton", "UI/PauseShade/ResumeButton"), 56.0f);
}

// The one-player view shows the whole table, both goals' pockets and the
// near rail included, below the score plate, on every landscape shape.
TEST(MatchController, TheOnePlayerViewShowsTheWholeTableBelowTheScorePlate) {
    // The shapes run from 4:3 through 16:10 to a long phone screen of about 2.17:1. A narrow
    // screen is tight at the sides, a wide one at the top and bottom.
    for (glm::ivec2 shape : {glm::ivec2(1024, 768), glm::ivec2(1280, 800), glm::ivec2(2340, 1080)}) {
        SCOPED_TRACE(::testing::Message() << shape.x << "x" << shape.y);
        MatchWorld w({}, 7, shape);
        w.startMatch("1P");
        w.advance(2);  // the camera's glide to the view
        engine::Camera& camera = *engine::Camera::main(w.engine());
        const auto plate = engine::rectOf(*w.find("UI/UI_Score")).worldCorners();
        // The plate's lower edge. Screen y grows upward here, so a table point is clear of the
        // plate when its y is no greater than this.
        const float below = plate[0].y;
        engine::SceneObject& table = *w.find("Table");
        // The rails' outer corners and the backs of both pockets, at the rails' top.
        for (glm::vec3 p : {glm::vec3(-0.56f, 0.06f, -1.06f), glm::vec3(0.56f, 0.06f, -1.06f),
                            glm::vec3(-0.56f, 0.06f, 1.06f), glm::vec3(0.56f, 0.06f, 1.06f),
                            glm::vec3(-0.23f, 0.06f, -1.2f), glm::vec3(0.23f, 0.06f, -1.2f),
                            glm::vec3(-0.23f, 0.06f, 1.2f), glm::vec3(0.23f, 0.06f, 1.2f)}) {
            // The points are given in the table's own space and have to pass through its transform
            // before the camera can project them.
            const glm::vec3 s = camera.worldToScreenPoint(table.transform().transformPoint(p));
            EXPECT_GE(s.x, 0) << p.x << ", " << p.z;
            EXPECT_LE(s.x, static_cast<float>(shape.x)) << p.x << ", " << p.z;
            EXPECT_GE(s.y, 0) << p.x << ", " << p.z;
            EXPECT_LE(s.y, below) << p.x << ", " << p.z;
        }
    }
}

// Two players sit at the two ends of the table: the result card is turned
// so that its top points away from the winner, to be read from that end.
TEST(MatchController, TheTwoPlayerResultIsTurnedToBeReadFromTheWinnersEnd) {
    for (int winner : {1, 2}) {
        SCOPED_TRACE(winner);
        MatchWorld w;
        w.click("UI/UI_StartScreen/GoalsToWin/Goals1");
        w.startMatch("2P");
        // The same spot in each player's zone, as seen on the screen; 3 - winner gives the other
        // player. The line from one to the other is the direction in which the card's top should
        // point.
        const glm::vec2 own = w.screenAt(winner, {0, 0, -0.25f}), other = w.screenAt(3 - winner, {0, 0, -0.25f});
        w.puckInto(winner == 1 ? 2 : 1);
        // Two-player cards follow the two one-player ones, so winner 1 has index 2 and winner 2
        // has index 3.
        engine::SceneObject& card = *w.match().uiGameOverInfos[static_cast<std::size_t>(winner + 1)];
        ASSERT_TRUE(card.activeSelf());
        const glm::vec3 up = card.transform().rotation() * glm::vec3(0, 1, 0);
        // Both vectors have length 1, so the dot product is the cosine of the angle between them:
        // 0.99 allows about 8 degrees. A card turned the wrong way round would give about -1.
        EXPECT_GT(glm::dot(glm::normalize(glm::vec2(up)), glm::normalize(other - own)), 0.99f);
    }
}

TEST(MatchController, TheComputerWinningShowsTheSadFaceAndPlaysTheLoseSound) {
    MatchWorld w;
    MainScript& m = w.match();
    w.click("UI/UI_StartScreen/GoalsToWin/Goals1");
    w.startMatch("1P");
    // A puck in player 1's own goal is the computer's point, and here the one that decides the
    // match.
    w.puckInto(1);
    EXPECT_EQ(m.scoreP2, 1);
    EXPECT_TRUE(m.uiGameOverInfos[1]->activeSelf());
    EXPECT_TRUE(played(w, "sounds/sfx/lose"));
    EXPECT_EQ(m.experience, 0);  // only player 1 earns experience
}

TEST(MatchController, AGoalInAttractModeScoresNothingAndReservesOnTheConcedingSide) {
    MatchWorld w;
    MainScript& m = w.match();
    w.advance(2.2);
    w.puckInto(1);
    EXPECT_EQ(m.scoreP1, 0);
    EXPECT_EQ(m.scoreP2, 0);
    EXPECT_EQ(m.experience, 0);
    EXPECT_EQ(m.gameState, "menu");
    // Player 1's half has negative z. The side that conceded serves in attract mode too, though no
    // score is kept.
    EXPECT_NEAR(w.puck().transform().localPosition().z, -0.6f, 1e-3f);
    EXPECT_FALSE(w.cpu(1).canMove);  // both mallets back at their serving spots
    EXPECT_FALSE(w.cpu(2).canMove);
}

TEST(MatchController, AMatchEndsWhenTheScorePassesALoweredGoalCount) {
    MatchWorld w;
    MainScript& m = w.match();
    w.startMatch("1P");
    w.puckInto(2);
    w.advance(2.2);
    w.puckInto(2);
    w.advance(2.2);
    // The score is 2 and the target becomes 1, so the next goal makes it 3 without ever equalling
    // the target. The end of the match must be tested as "at least", or this match would go on for
    // ever.
    m.changeGoals(1);  // below the score already reached
    EXPECT_EQ(m.scoreToWin, 1);
    w.puckInto(2);
    EXPECT_EQ(m.gameState, "gameOver");
    EXPECT_EQ(m.experience, 20);
}

TEST(MatchController, APuckThatLeftTheTableIsServedAgainOnTheHalfItLeftFrom) {
    MatchWorld w;
    MainScript& m = w.match();
    w.startMatch("1P");
    // The height is kept, so only the position along the table puts the puck outside: 2.5 is well
    // past the pocket's back at 1.2. Positive z is player 2's half, hence the serve from 0.6.
    w.puck().transform().setLocalPosition({0.2f, w.puck().transform().localPosition().y, 2.5f});  // past the far end
    w.frames(3);
    EXPECT_NEAR(w.puck().transform().localPosition().z, 0.6f, 1e-3f);
    EXPECT_NEAR(w.puck().transform().localPosition().x, 0, 1e-3f);
    // Three frames have run, but one exit must give one report and one new serve.
    EXPECT_EQ(countLines(w, "the puck left the table"), 1);
    EXPECT_EQ(m.scoreP1 + m.scoreP2, 0);
    EXPECT_EQ(m.gameState, "game");
}

TEST(MatchController, GoalCountsOutsideTheirPicturesChangeNothing) {
    MatchWorld w;
    MainScript& m = w.match();
    // Stops the test here if a picture is missing, since the checks below index up to 4.
    ASSERT_EQ(m.goalsToWin.size(), 5u);
    // Goal count n lights picture n - 1 fully and dims the others to 0.3.
    m.changeGoals(5);
    EXPECT_EQ(m.goalsToWin[4]->color.a, 1.0f);
    EXPECT_NEAR(m.goalsToWin[2]->color.a, 0.3f, 1e-6f);
    // 0 and 6 are the nearest values outside the valid 1 to 5. Each must leave the target and the
    // lit picture alone and write one log line, which makes the three counted below.
    for (int bad : {0, 6, -1}) {
        m.changeGoals(bad);
        EXPECT_EQ(m.scoreToWin, 5) << bad;
    }
    EXPECT_EQ(countLines(w, "changeGoals:"), 3);
    EXPECT_EQ(m.goalsToWin[4]->color.a, 1.0f);
}

TEST(MatchController, ANewMatchIsNotThrownBackByTheLastOnesGameOverWait) {
    MatchWorld w;
    MainScript& m = w.match();
    w.click("UI/UI_StartScreen/GoalsToWin/Goals1");
    w.startMatch("1P");
    w.puckInto(2);
    ASSERT_EQ(m.gameState, "gameOver");
    m.UiEventButton(8);  // back to the start screen at once
    w.frames(3);
    m.UiEventButton(2);
    // Outlasts the result wait of the match just left, which would have ended by about 3.2 s. If
    // that wait were still running, it would throw the new two-player match back to the menu.
    w.advance(4);
    EXPECT_EQ(m.gameState, "game");
    EXPECT_EQ(m.gameMode, "2P");
    EXPECT_TRUE(w.human(2).enabled());
}

TEST(MatchController, LevellingRaisesEveryLevelReachedInOneCheckWithOneLine) {
    MatchWorld w;
    MainScript& m = w.match();
    // Level n is left on reaching entry n - 1, so four thresholds allow levels 1 to 5. Experience
    // equal to a threshold counts as reached: 100 passes the last one.
    m.levelling = {10, 30, 60, 100};
    m.level = 1;
    m.experience = 100;
    m.LevellingCheck();
    EXPECT_EQ(m.level, 5);
    EXPECT_EQ(w->prefs().getInt(MainScript::kLevelKey), 5);
    EXPECT_EQ(countLines(w, "Level up !"), 1);
    EXPECT_TRUE(w.logged("Level up ! You reached level 5"));

    m.experience = 59;
    m.level = 2;
    m.LevellingCheck();  // 30 reached, 60 not: level 3, no further
    EXPECT_EQ(m.level, 3);
    // Checking again with nothing gained must neither raise the level nor log, so the total stays
    // at one line for each check that raised it.
    m.LevellingCheck();
    EXPECT_EQ(countLines(w, "Level up !"), 2);
}

TEST(MatchController, StoredProgressIsReadBackAndDamagedValuesAreClamped) {
    std::filesystem::path data;
    {
        MatchWorld first;
        data = first.dataDir();
        first->prefs().setInt(MainScript::kExperienceKey, 42);
        first->prefs().setInt(MainScript::kLevelKey, 3);
        // The values must be on disk before the next world opens the same data directory, because
        // each world reads its own preferences.
        first->prefs().flush();
        MatchWorld second(first.dataDir());
        EXPECT_EQ(second.match().experience, 42);
        EXPECT_EQ(second.match().level, 3);

        second->prefs().setInt(MainScript::kExperienceKey, -8);
        second->prefs().setInt(MainScript::kLevelKey, 99);
        second->prefs().setInt(MainScript::kCameraViewKey, 7);
        second->prefs().flush();
        MatchWorld third(first.dataDir());
        MainScript& m = third.match();
        EXPECT_EQ(m.experience, 0);
        // The highest level is one more than the number of thresholds, since level 1 needs none.
        EXPECT_EQ(m.level, static_cast<int>(m.levelling.size()) + 1);
        // The stored camera view is looked up when a match starts, not when the scene loads, so
        // its fallback to view 2 can be checked only after this.
        third.startMatch("1P");
        EXPECT_EQ(m.cameraViewPrevious, 2);
        EXPECT_TRUE(third.logged("stored camera view 7"));
        EXPECT_TRUE(third.logged("stored level 99"));
        EXPECT_TRUE(third.logged("stored experience -8"));
    }
}

TEST(MatchController, ExperienceAtTheLargestIntStaysThereThroughAGoalAndTheNextStart) {
    constexpr int kMost = std::numeric_limits<int>::max();
    MatchWorld first;
    // A goal is worth 5 and only 3 are left below the largest int, so a plain addition would
    // overflow, which is undefined for a signed int. The sum has to stop at the limit instead.
    first->prefs().setInt(MainScript::kExperienceKey, kMost - 3);
    first->prefs().flush();
    MatchWorld second(first.dataDir());
    second.startMatch("1P");
    second.puckInto(2);
    EXPECT_EQ(second.match().experience, kMost);
    EXPECT_EQ(second->prefs().getInt(MainScript::kExperienceKey), kMost);
    second->prefs().flush();
    MatchWorld third(first.dataDir());
    EXPECT_EQ(third.match().experience, kMost);  // not a negative number reset to 0
}

// Camera button (5): from each view, in each mode, the next view, whether it
// is stored, and whether the camera glides there.
struct CameraCase {
    const char* mode;
    int from;
    int to;
    // Empty means that the press must leave the key unwritten, which is different from storing any
    // view number.
    std::optional<int> stored;
    bool smoothed;
};

TEST(MatchController, CameraButtonStepsThroughTheViews) {
    // Views 1 to 4 form a ring, while view 0, the attract view, stays where it is. Steps into 2
    // and 3 glide; those into 4 and 1 jump. View 4 is stored in a one-player match but not in a
    // two-player one, which opens in that view anyway.
    const CameraCase cases[] = {
        {"1P", 0, 0, std::nullopt, false},
        {"1P", 1, 2, 2, true},
        {"1P", 2, 3, 3, true},
        {"1P", 3, 4, 4, false},
        {"1P", 4, 1, 1, false},
        {"2P", 0, 0, std::nullopt, false},
        {"2P", 1, 2, 2, true},
        {"2P", 2, 3, 3, true},
        {"2P", 3, 4, std::nullopt, false},
        {"2P", 4, 1, 1, false},
    };
    MatchWorld w;
    MainScript& m = w.match();
    for (const CameraCase& c : cases) {
        SCOPED_TRACE(std::string(c.mode) + " from view " + std::to_string(c.from));
        // One world serves all the cases, so each goes back to attract mode first and starts its
        // match from there.
        m.UiEventButton(8);
        w.frames(3);
        w.startMatch(c.mode);
        m.SetCameraView(c.from, false);
        w.frames(2);
        // Cleared after the set-up and just before the press, so that whatever is found afterwards
        // was written by the button.
        w->prefs().deleteKey(MainScript::kCameraViewKey);
        m.UiEventButton(5);
        EXPECT_EQ(m.cameraViewPrevious, c.to);
        EXPECT_EQ(m.camLerp, c.smoothed);
        if (c.stored)
            EXPECT_EQ(w->prefs().getInt(MainScript::kCameraViewKey, -1), *c.stored);
        else
            EXPECT_FALSE(w->prefs().hasKey(MainScript::kCameraViewKey));
    }
}

TEST(MatchController, TheCameraGlidesToAStoredViewAndJumpsToTheTopView) {
    MatchWorld w;
    MainScript& m = w.match();
    engine::Transform& camera = m.cam->transform();
    // Set after the scene has loaded and still obeyed, because the view is read at the start of
    // the match.
    w->prefs().setInt(MainScript::kCameraViewKey, 3);
    w.click("UI/UI_StartScreen/Button1P");
    w.frames(2);
    const float early = camera.localPosition().y;
    EXPECT_GT(early, 1.1f);  // starts high and far, then glides in
    w.advance(4);
    EXPECT_NEAR(camera.localPosition().y, 1.1f, 1e-3f);
    EXPECT_NEAR(camera.localPosition().z, -1.5f, 1e-3f);
    EXPECT_NEAR(camera.localEulerAngles().x, 45, 0.1f);

    // Back to attract mode the camera takes view 0 and stays there.
    m.UiEventButton(8);
    w.advance(1);
    EXPECT_NEAR(camera.localPosition().x, 0.7f, 1e-3f);
    // An angle of 305 degrees is the same as -55: angles are read back in the range 0 to 360.
    EXPECT_NEAR(camera.localEulerAngles().y, 305, 0.1f);

    w.startMatch("2P");
    // View 3 is still stored, yet a two-player match opens in the top view, looking straight down,
    // and is there without a glide.
    EXPECT_EQ(m.cameraViewPrevious, 4);
    EXPECT_NEAR(camera.localPosition().y, 1.4f, 1e-3f);
    EXPECT_NEAR(camera.localEulerAngles().x, 90, 0.5f);
}

TEST(MatchController, AStoredAttractViewStartsTheMatchInIt) {
    MatchWorld w;
    // Zero is a valid stored view. It must not be taken for a missing value or reported as a
    // damaged one.
    w->prefs().setInt(MainScript::kCameraViewKey, 0);
    w.startMatch("1P");
    EXPECT_EQ(w.match().cameraViewPrevious, 0);
    EXPECT_NEAR(w.match().cam->transform().localPosition().x, 0.7f, 1e-3f);
    EXPECT_FALSE(w.logged("stored camera view"));
}

TEST(MatchController, ResultCaptionsFollowTheLanguageAndAnUnknownOneReadsItalian) {
    MatchWorld w;  // a fresh process: the menu's language is set next, as the menu does
    GameHelper::IDIOMA = 3;
    // The captions are set while the scene loads, so each language has to be chosen before the
    // load that should show it.
    w.load("Game3_AirHockey");
    EXPECT_EQ(w.get<engine::Text>("UI/UI_GameOver/YouWin/Text")->text, "Tu as gagné !");
    GameHelper::IDIOMA = 9;
    w.load("Game3_AirHockey");
    EXPECT_EQ(w.get<engine::Text>("UI/UI_GameOver/Player2Wins/Text")->text, "Vince il giocatore 2!");
    EXPECT_TRUE(w.logged("language 9 has no captions"));
}

TEST(MatchController, PauseHoldsThePuckAndBothMalletsAndResumeReleasesThem) {
    MatchWorld w;
    MainScript& m = w.match();
    w.startMatch("1P");
    // Gives the puck a speed of its own, so that its standing still below is the work of the
    // pause.
    w.puckBody().setVelocity({0.6f, 0, 1.2f});
    w.frames(5);
    m.UiEventButton(6);
    w.frames(3);
    ASSERT_TRUE(m.gamePause);
    EXPECT_TRUE(w.find("UI/PauseShade")->activeSelf());
    const glm::vec3 puckAt = w.puck().transform().position();
    const glm::vec3 p1 = w.mallet(1).transform().position();
    const glm::vec3 p2 = w.mallet(2).transform().position();
    // The finger goes down during the pause and stays down. The mallet must ignore it for now,
    // then move towards it after the resume without a new touch.
    w.touchDown(0, w.screenAt(1, {0.3f, 0, 0.2f}));
    w.advance(1.5);
    // Compared exactly, without a tolerance: a paused piece may not creep even slightly.
    EXPECT_EQ(w.puck().transform().position(), puckAt);
    EXPECT_EQ(w.mallet(1).transform().position(), p1);
    EXPECT_EQ(w.mallet(2).transform().position(), p2);
    EXPECT_TRUE(w.human(1).gamePause && w.cpu(2).gamePause);

    m.UiEventButton(7);
    w.advance(0.5);
    EXPECT_FALSE(m.gamePause);
    EXPECT_FALSE(w.find("UI/PauseShade")->activeSelf());
    EXPECT_NE(w.puck().transform().position(), puckAt);
    EXPECT_NE(w.mallet(1).transform().position(), p1);  // follows the finger again
}

TEST(MatchController, AGoalDuringAPauseIsCountedAfterTheResume) {
    MatchWorld w;
    MainScript& m = w.match();
    w.startMatch("1P");
    m.UiEventButton(6);
    w.frames(1);
    // The argument is the end where the goal fell, so 2 is a point for player 1. The routine has
    // to hold the report while the game is paused rather than drop it.
    m.startRoutine("UpdateScore", 2);  // the goal's report, as the goal sends it
    w.advance(1);
    EXPECT_EQ(m.scoreP1, 0);
    // Button 6 toggles: pressed a second time it resumes, just as button 7 does.
    m.UiEventButton(6);
    w.frames(3);
    EXPECT_EQ(m.scoreP1, 1);
    EXPECT_EQ(m.experience, 5);
}

TEST(MatchController, TheBackKeyQuitsInAttractModeAndPausesAMatch) {
    {
        // A world of its own, so that the quit request made here cannot reach the match below.
        MatchWorld w;
        EXPECT_FALSE(w->quitRequested());
        w.key("escape");
        w.frames(1);
        EXPECT_TRUE(w->quitRequested());
    }
    MatchWorld w;
    MainScript& m = w.match();
    w.startMatch("1P");
    w.key("escape");
    w.frames(2);
    EXPECT_TRUE(m.gamePause);
    EXPECT_FALSE(w->quitRequested());
    w.key("p");
    w.frames(2);
    EXPECT_FALSE(m.gamePause);
    w.key("escape");
    w.frames(2);
    EXPECT_TRUE(m.gamePause);
    m.UiEventButton(8);  // attract mode always resumes
    w.frames(3);
    EXPECT_FALSE(m.gamePause);
    // There is nothing to pause in attract mode, which leaves the back key free to quit there.
    EXPECT_FALSE(m.canPause);
}

TEST(MatchController, PresetsSetThePuckAndTheHumanFollowSpeed) {
    MatchWorld w;
    MainScript& m = w.match();
    EXPECT_NEAR(w.puckBody().mass, 0.03f, 1e-6f);
    EXPECT_EQ(w.human(1).targetSpeed, 25);
    struct Case {
        const char* preset;
        float mass;
        int speed;
    };
    for (const Case& c : {Case{"arcade", 0.01f, 15}, Case{"simulation", 0.06f, 35}}) {
        m.gameplayPreset = c.preset;
        // No frame runs before the checks, so the routine must apply the preset before its first
        // wait.
        m.startRoutine("SetGameplayPreset", {});
        EXPECT_NEAR(w.puckBody().mass, c.mass, 1e-6f) << c.preset;
        EXPECT_EQ(w.human(2).targetSpeed, c.speed) << c.preset;
        EXPECT_EQ(m.userTargetSpeedValue, c.speed) << c.preset;
    }
    m.gameplayPreset = "turbo";
    m.startRoutine("SetGameplayPreset", {});
    // An unknown preset changes nothing: 0.06 is left from "simulation", the last case of the
    // loop.
    EXPECT_NEAR(w.puckBody().mass, 0.06f, 1e-6f);
    EXPECT_TRUE(w.logged("no preset \"turbo\""));
}

// An overlay that writes down its windows and presses the button it is told to.
class RecordingOverlay : public engine::OverlayBackend {
public:
    std::vector<std::string> windows;
    std::string pressButton;
    engine::OverlayRect window(int, engine::OverlayRect rect, std::string_view title,
                               const std::function<void()>& contents) override {
        windows.emplace_back(title);
        // The buttons are drawn by this callback, so a window that did not run it could never have
        // one pressed.
        if (contents) contents();
        return rect;
    }
    // The whole label must match, line breaks included. The controls below hand back the value
    // they were given, so nothing but the chosen button can change the game.
    bool button(engine::OverlayRect, std::string_view label) override { return label == pressButton; }
    bool toggle(engine::OverlayRect, bool value, std::string_view) override { return value; }
    void label(engine::OverlayRect, std::string_view) override {}
    float horizontalSlider(engine::OverlayRect, float value, float, float) override { return value; }
};

TEST(MatchController, TheDebugWindowStaysHiddenUntilTheDebugOverlayIsOn) {
    MatchWorld w;
    MainScript& m = w.match();
    EXPECT_TRUE(m.showDebugGUI);  // the game would show it; the engine keeps it from a child
    RecordingOverlay overlay;
    overlay.pressButton = "Gameplay : \nbalanced";
    // The backend is global and is given the address of a local object, so it is reset to null
    // below before the overlay goes out of scope.
    engine::overlay::setBackend(&overlay);
    w->drawOverlay();
    EXPECT_TRUE(overlay.windows.empty());
    // The button was armed for the first drawing as well, so an unchanged preset shows that the
    // window's contents did not run at all.
    EXPECT_EQ(m.gameplayPreset, "balanced");

    w->setDebugOverlay(true);
    w->drawOverlay();
    engine::overlay::setBackend(nullptr);
    EXPECT_EQ(overlay.windows, std::vector<std::string>{"Debug Options"});
    EXPECT_EQ(m.gameplayPreset, "simulation");  // its button was pressed
}

}  // namespace
}  // namespace tumbletop
