// The mallets' two minds on the real table: a person's finger (one or two at
// once) and the computer's defence and attack.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/render/Mesh.h"
#include "tests/airhockey/MatchWorld.h"

namespace tumbletop {
namespace {

using testing::MatchWorld;

bool finite(glm::vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

TEST(HumanMallet, TwoFingersSteerBothMalletsAtOnceAndNeitherCrossesTheCentreLine) {
    MatchWorld w;
    w.startMatch("2P");
    w.touchDown(0, w.screenAt(1, {0, 0, -0.25f}));
    w.touchDown(1, w.screenAt(2, {0, 0, -0.25f}));
    w.frames(2);
    // Both fingers slide toward the centre line and beyond it.
    for (int i = 1; i <= 30; ++i) {
        const float t = static_cast<float>(i) / 30;
        w.touchMove(0, w.screenAt(1, {0.35f * t, 0, -0.25f + 1.0f * t}));
        w.touchMove(1, w.screenAt(2, {-0.3f * t, 0, -0.25f + 0.6f * t}));
        w.frame();
        EXPECT_LE(w.inZone(1).z, 0.47f + 1e-4f);
        EXPECT_LE(w.inZone(2).z, 0.47f + 1e-4f);
    }
    w.frames(10);
    // Finger 1 stayed on its half: its mallet reached it.
    EXPECT_NEAR(w.inZone(2).x, -0.3f, 0.02f);
    EXPECT_NEAR(w.inZone(2).z, 0.35f, 0.02f);
    // Finger 0 crossed into the other half: its mallet stopped short of the line and stays.
    const glm::vec3 stopped = w.inZone(1);
    EXPECT_GT(stopped.z, 0.2f);
    EXPECT_LT(stopped.z, 0.5f);
    w.frames(20);
    EXPECT_EQ(w.inZone(1), stopped);
}

// The kick-off puck rests on the centre line: either player's mallet, drawn
// up to the line, reaches it and sends it over.
TEST(HumanMallet, EitherPlayerReachesTheKickOffPuckOnTheCentreLine) {
    for (int player : {1, 2}) {
        SCOPED_TRACE(player);
        MatchWorld w;
        w.startMatch("2P");
        w.touchDown(0, w.screenAt(player, {0, 0, -0.25f}));
        for (int i = 1; i <= 20; ++i) {
            w.touchMove(0, w.screenAt(player, {0, 0, -0.25f + 0.73f * static_cast<float>(i) / 20}));
            w.frame();
        }
        // How far it went onto the other half (table space: player 1's end is negative).
        float over = 0;
        for (int i = 0; i < 30; ++i) {
            w.frame();
            const float z = w.puck().transform().localPosition().z;
            over = std::max(over, player == 1 ? z : -z);
        }
        EXPECT_GT(over, 0.1f);
    }
}

TEST(HumanMallet, AFingerOffTheTableIsIgnoredAndOfSeveralOnOneHalfTheLastSteers) {
    MatchWorld w;
    w.startMatch("2P");
    w.human(1).smoothedMoves = false;
    const glm::vec3 before = w.inZone(1);
    w.touchDown(0, {640, 790});  // the sky above the table in the top view
    w.touchDown(1, {5, 5});      // the bottom-left corner, off the table
    w.frames(5);
    EXPECT_EQ(w.inZone(1), before);
    w.touchUp(0, {640, 790});
    w.touchUp(1, {5, 5});
    w.frames(2);
    // Two fingers on player 1's half: the one later in the touch list wins, every step.
    w.touchDown(0, w.screenAt(1, {-0.3f, 0, -0.2f}));
    w.touchDown(1, w.screenAt(1, {0.25f, 0, 0.1f}));
    w.frames(5);
    EXPECT_NEAR(w.inZone(1).x, 0.25f, 0.01f);
    EXPECT_NEAR(w.inZone(1).z, 0.1f, 0.01f);
    EXPECT_NEAR(w.inZone(2).z, -0.25f, 1e-3f);  // neither finger is on player 2's half
}

TEST(HumanMallet, InOnePlayerAFingerOnTheOtherHalfDrawsTheMalletToItsEdge) {
    MatchWorld w;
    w.startMatch("1P");
    w.human(1).smoothedMoves = false;
    w.touchDown(0, w.screenAt(1, {0.4f, 0, 0.9f}));  // deep in the computer's half
    w.frames(6);
    EXPECT_GT(w.human(1).target().z, 0.8f);  // the marker is where the finger is
    EXPECT_NEAR(w.inZone(1).x, 0.4f, 0.01f);
    EXPECT_NEAR(w.inZone(1).z, 0.47f, 1e-3f);
}

TEST(HumanMallet, TheMalletFollowsAMovingFingerWithinOneFrame) {
    MatchWorld w;
    w.startMatch("1P");
    w.human(1).smoothedMoves = false;
    w.touchDown(0, w.screenAt(1, {-0.3f, 0, -0.3f}));
    w.frames(3);
    int late = 0;
    for (int i = 0; i < 24; ++i) {
        const glm::vec3 aim(-0.3f + 0.025f * static_cast<float>(i), 0, -0.3f + 0.02f * static_cast<float>(i));
        w.touchMove(0, w.screenAt(1, aim));
        w.frame();
        const bool there = std::abs(w.inZone(1).x - aim.x) < 0.005f && std::abs(w.inZone(1).z - aim.z) < 0.005f;
        if (!there) {
            ++late;
            w.frame();  // one frame later it must be there
            EXPECT_NEAR(w.inZone(1).x, aim.x, 0.005f) << i;
            EXPECT_NEAR(w.inZone(1).z, aim.z, 0.005f) << i;
        }
    }
    EXPECT_LT(late, 24);  // most frames have a physics step of their own
}

TEST(HumanMallet, SmoothingPlacesTheMarkerPartOfTheWayAndAFastFollowLandsOnTheFinger) {
    struct Case {
        int speed;
        float fraction;
    };
    for (const Case c : {Case{25, 0.5f}, Case{15, 0.3f}, Case{60, 1.0f}}) {
        MatchWorld w;
        w.startMatch("1P");
        MalletPlayerScript& human = w.human(1);
        human.targetSpeed = c.speed;
        human.canMove = false;  // hold the mallet at its serving spot while the marker is aimed once
        const glm::vec3 from = w.inZone(1);
        const glm::vec3 finger(0.4f, 0, 0.2f);
        w.touchDown(0, w.screenAt(1, finger));
        w.frame();
        human.canMove = true;
        // One physics step: aim, then move the mallet onto the marker.
        while (w.human(1).target() == human.spawnPosition) w.frame();
        const glm::vec3 marker = human.target();
        EXPECT_NEAR(marker.x, from.x + (finger.x - from.x) * c.fraction, 0.01f) << c.speed;
        EXPECT_NEAR(marker.z, from.z + (finger.z - from.z) * c.fraction, 0.01f) << c.speed;
    }
}

TEST(HumanMallet, TheServeHoldsTheMalletTwoUnpausedSeconds) {
    MatchWorld w;
    MainScript& m = w.match();
    w.click("UI/UI_StartScreen/Button1P");
    w.touchDown(0, w.screenAt(1, {0.3f, 0, 0.1f}));
    w.advance(1.0);
    m.UiEventButton(6);
    w.advance(2.0);  // paused: the serve clock stands still
    m.UiEventButton(6);
    w.advance(0.8);
    EXPECT_FALSE(w.human(1).canMove);
    EXPECT_NEAR(w.inZone(1).x, 0, 1e-3f);  // the finger is down, the mallet waits
    EXPECT_NEAR(w.inZone(1).z, -0.25f, 1e-3f);
    w.advance(0.4);
    EXPECT_TRUE(w.human(1).canMove);
    w.touchMove(0, w.screenAt(1, {0.3f, 0, 0.1f}));
    w.frames(10);
    EXPECT_GT(w.inZone(1).x, 0.2f);
}

TEST(ComputerMallet, AttacksAPuckOnItsHalfAndFallsBackAfterTheHit) {
    MatchWorld w;
    w.startMatch("1P");
    // The puck rests on the computer's half, in front of its mallet.
    w.puck().transform().setLocalPosition({0.1f, w.puck().transform().localPosition().y, 0.45f});
    w.puckBody().setVelocity({0, 0, 0});
    bool attacked = false;
    for (int i = 0; i < 120 && !attacked; ++i) {
        w.frame();
        attacked = w.cpu(2).actionState == "attack";
    }
    ASSERT_TRUE(attacked);
    EXPECT_TRUE(w.cpu(2).puckIsInZone);
    float fastest = 0;
    for (int i = 0; i < 90; ++i) {
        w.frame();
        fastest = std::max(fastest, glm::length(w.puckBody().velocity()));
    }
    EXPECT_GT(fastest, 0.5f);  // it was hit
    EXPECT_EQ(w.cpu(2).actionState, "defense");
}

TEST(ComputerMallet, ItsAimMarkerShowsWhileThePuckIsOnItsHalfAndGoesWhenAPersonTakesOver) {
    MatchWorld w;
    w.advance(2.2);  // attract mode: both computers play
    auto shown = [&](int n) {
        return w.find(n == 1 ? "Table/Zone1/CpuTarget1" : "Table/Zone2/CpuTarget2")
            ->getComponent<engine::MeshRenderer>()
            ->enabled();
    };
    w.puck().transform().setLocalPosition({0.3f, w.puck().transform().localPosition().y, -0.5f});
    w.puckBody().setVelocity({0, 0, 0});
    w.frames(2);
    EXPECT_TRUE(shown(1));
    EXPECT_FALSE(shown(2));
    w.click("UI/UI_StartScreen/Button1P");
    w.frames(3);
    EXPECT_FALSE(shown(1));  // player 1's finger has the near mallet now
}

TEST(ComputerMallet, ASlowPuckOnTheOtherHalfSendsItHomeWhereItStops) {
    MatchWorld w;
    w.startMatch("1P");
    MalletCpuScript& cpu = w.cpu(2);
    cpu.transform().setLocalPosition({0.3f, cpu.transform().localPosition().y, 0.1f});
    w.puck().transform().setLocalPosition({-0.3f, w.puck().transform().localPosition().y, -0.5f});
    w.puckBody().setVelocity({0, 0, 0});
    w.advance(3);
    EXPECT_EQ(cpu.actionState, "defense");
    EXPECT_NEAR(w.inZone(2).x, 0, 0.05f);
    // Its guard spot stands before the crease, out of the goal's mouth (0.2
    // of its half from the goal line): a child saw it wait in the mouth.
    EXPECT_NEAR(w.inZone(2).z, -0.3f, 0.05f);
    EXPECT_LT(glm::length(cpu.myRb->velocity()), 0.05f);
}

TEST(ComputerMallet, AFastPuckComingOverIsTrackedAlongTheGuardLine) {
    MatchWorld w;
    w.startMatch("1P");
    w.human(1).setEnabled(false);  // keep the near mallet out of the way
    w.puck().transform().setLocalPosition({0.3f, w.puck().transform().localPosition().y, -0.7f});
    w.puckBody().setVelocity({0, 0, 3});
    w.frames(20);  // one decision on the way
    EXPECT_EQ(w.cpu(2).actionState, "defense");
    EXPECT_LT(w.cpu(2).target().z, 1.3f);
    // The puck runs at table x = 0.3, which is x = -0.3 in the far zone: the
    // mallet slides that way along the guard line.
    EXPECT_LT(w.inZone(2).x, -0.08f);
    EXPECT_NEAR(w.inZone(2).z, -0.3f, 0.05f);
}

TEST(ComputerMallet, AnAttackOnThePointItStandsOnPushesNowhereAndStaysFinite) {
    MatchWorld w;
    w.startMatch("1P");
    MalletCpuScript& cpu = w.cpu(2);
    w.puck().setActive(false);  // the aim stays where the test puts it
    const glm::vec3 own = cpu.transform().localPosition();
    cpu.puckTarget->transform().setLocalPosition(own + glm::vec3(0, 0, cpu.attackStepBack));
    cpu.actionState = "attack";
    w.frames(10);
    EXPECT_TRUE(finite(cpu.myRb->velocity()));
    EXPECT_TRUE(finite(cpu.transform().position()));
    EXPECT_FALSE(w.logged("NaN"));
}

TEST(ComputerMallet, PauseStopsItsDecisionsAndImpulsesAndResumeWakesIt) {
    MatchWorld w;
    w.advance(2.2);  // attract mode: both computers play
    MainScript& m = w.match();
    m.canPause = true;
    m.UiEventButton(6);
    w.frames(2);
    MalletCpuScript& cpu = w.cpu(1);
    const int count = cpu.actionDelayCount;
    const glm::vec3 at = cpu.transform().position();
    w.advance(1);
    EXPECT_EQ(cpu.actionDelayCount, count);
    EXPECT_EQ(cpu.transform().position(), at);
    EXPECT_TRUE(cpu.myRb->isSleeping());
    m.UiEventButton(6);
    w.frames(3);
    EXPECT_FALSE(cpu.myRb->isSleeping());
    EXPECT_NE(cpu.actionDelayCount, count);
}

// A five-year-old's finger: it looks at the puck twice a second, aims a few
// centimetres off, goes for the puck on its own half, waits in front of its
// goal otherwise, and steps back when it has the puck pinned.
struct ChildScore {
    int child = 0;
    int computer = 0;
};

ChildScore playAgainstAChild(std::uint64_t seed, double minutes) {
    MatchWorld w({}, seed);
    w.match().scoreToWin = 1000;  // one long match
    w.startMatch("1P");
    engine::Random eyes(seed);
    glm::vec3 aim(0, 0, -0.3f);
    w.touchDown(0, w.screenAt(1, aim));
    const int frames = static_cast<int>(minutes * 60 * 60);
    for (int i = 0; i < frames; ++i) {
        if (i % 30 == 0) {
            const glm::vec3 puck = w.zone(1).transform().inverseTransformPoint(w.puck().transform().position());
            const glm::vec3 me = w.inZone(1);
            const float miss = eyes.range(-0.06f, 0.06f);
            const bool pinned = glm::distance(glm::vec2(me.x, me.z), glm::vec2(puck.x, puck.z)) < 0.11f &&
                                glm::length(w.puckBody().velocity()) < 0.5f;
            if (pinned)
                aim = {puck.x * 0.3f, 0, -0.15f};
            else if (puck.z < 0.45f)
                aim = {puck.x + miss, 0, puck.z - 0.05f};
            else
                aim = {puck.x * 0.5f + miss, 0, -0.3f};
        }
        w.touchMove(0, w.screenAt(1, aim));
        w.frame();
    }
    return {w.match().scoreP1, w.match().scoreP2};
}

TEST(ComputerMallet, AFiveYearOldCanBeatItAndItStillScores) {
    ChildScore total;
    for (std::uint64_t seed : {1, 2, 3}) {
        const ChildScore s = playAgainstAChild(seed, 5);
        SCOPED_TRACE("seed " + std::to_string(seed));
        EXPECT_GT(s.child, 0);
        EXPECT_GT(s.computer, 0);
        total.child += s.child;
        total.computer += s.computer;
    }
    ::testing::Test::RecordProperty("childGoals", total.child);
    ::testing::Test::RecordProperty("computerGoals", total.computer);
    // A goal every quarter of a minute or so, and a fair share of them the child's.
    EXPECT_GE(total.child + total.computer, 45);
    EXPECT_GE(total.child * 3, total.child + total.computer);
}

}  // namespace
}  // namespace tumbletop
