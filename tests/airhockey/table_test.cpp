// The table on its own: the puck kept flat and under its top speed, goals
// that count the puck alone, the sounds of its hits, serving and pausing.
#include <gtest/gtest.h>

#include <cmath>

#include "airhockey/UiScoreScript.h"
#include "engine/physics3d/Collider.h"
#include "tests/airhockey/TableWorld.h"

using namespace tumbletop;
using tumbletop::testing::MalletDriver;
using tumbletop::testing::TableWorld;

namespace {

// The limit and the flatness are checked in every frame, not just at the end, since a puck that
// hopped or sped up for a moment could settle again before the five seconds are over.
TEST(Puck, StaysFlatOnTheTableAndUnderItsTopSpeedAfterAHardHit) {
    TableWorld w;
    const float y = w.puck().transform().position().y;
    // The near mallet, driven at 9 m/s through the puck resting at the serving spot.
    engine::SceneObject& mallet = *w.find("Table/Zone1/Player1");
    // Slightly off the mallet's centre line, so the hit sends the puck off at an angle and it
    // meets the side rails too.
    w.puck().transform().setLocalPosition({0.02f, y, -0.55f});
    auto& driver = mallet.addComponent<MalletDriver>();
    driver.velocity = {0, 0, 9};
    // At 0.02 s a step the mallet moves 0.18 m each time, 1.44 m in all, which takes it right
    // through the puck's place.
    driver.steps = 8;
    float fastest = 0;
    for (int i = 0; i < 300; ++i) {  // five seconds of bouncing round the rails
        w.frame();
        // A frame in which the script holds no velocity counts as 0, so a body speed it has not
        // taken up does not enter the maximum.
        fastest =
            std::max(fastest, w.puckScript().curVelocity == glm::vec3(0) ? 0 : glm::length(w.puckBody().velocity()));
        const glm::vec3 p = w.puck().transform().position();
        // ASSERT ends the test at the first bad frame, which keeps one fault from being reported
        // up to 300 times.
        ASSERT_FLOAT_EQ(p.y, y) << "frame " << i;
        ASSERT_LT(std::abs(p.x), 0.5f) << "frame " << i;
        ASSERT_NEAR(w.puck().transform().up().y, 1, 1e-5f);
    }
    EXPECT_GT(fastest, 3.5f);  // it was hit hard
    EXPECT_LE(fastest, w.puckScript().maxVelocity + 1e-3f);
}

struct GoalCase {
    const char* name;
    glm::vec3 from;
    glm::vec3 velocity;
    // The goal numbers reported, in order. It may not be empty, as the test takes the expected
    // goal from its first entry.
    std::vector<int> heard;
};

class Goals : public ::testing::TestWithParam<GoalCase> {};

// The puck goes on bouncing inside the goal's volume, so scoring on every contact would give more
// than one report. The report, the sound and the goal's own count must each come to one.
TEST_P(Goals, APuckDrivenInScoresOnceForThatGoal) {
    TableWorld w;
    w.clearMallets();
    w.shoot(GetParam().from, GetParam().velocity);
    w.advance(3);  // in, bounced about in the pocket, and left there
    EXPECT_EQ(w.recorder->goals, GetParam().heard);
    EXPECT_EQ(w.soundsOf("sounds/sfx/goal"), 1);
    const int goalNumber = GetParam().heard.front();
    EXPECT_EQ(w.get<GoalScript>(goalNumber == 1 ? "Table/Goal1" : "Table/Goal2")->goals, 1);
    EXPECT_EQ(w.get<GoalScript>(goalNumber == 1 ? "Table/Goal2" : "Table/Goal1")->goals, 0);
}

// Goal 1 is at negative z and goal 2 at positive z. The last shot comes in at a slant: from z =
// 0.2 to 1 takes 0.25 s at 3.2 m/s, while x drifts from -0.3 to about -0.05.
INSTANTIATE_TEST_SUITE_P(BothEnds, Goals,
                         ::testing::Values(GoalCase{"near", {0.05f, 0, -0.4f}, {0, 0, -3}, {1}},
                                           GoalCase{"far", {-0.05f, 0, 0.4f}, {0, 0, 3}, {2}},
                                           GoalCase{"far_off_the_side_rail", {-0.3f, 0, 0.2f}, {1.0f, 0, 3.2f}, {2}}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(Goals, AMalletPushedIntoTheGoalScoresNothing) {
    TableWorld w;
    // With the puck gone, the mallet is all that could set off the goal.
    w.puck().setActive(false);
    engine::SceneObject& mallet = *w.find("Table/Zone1/Player1");
    auto& driver = mallet.addComponent<MalletDriver>();
    driver.velocity = {0, 0, -2};
    driver.steps = 30;  // 1.2 m: well into the goal's volume
    w.advance(1);
    // Shows that the mallet really got into the goal; without this the test would also pass if it
    // had been stopped short.
    EXPECT_LT(mallet.transform().position().z, -1.1f);
    EXPECT_TRUE(w.recorder->goals.empty());
    EXPECT_EQ(w.soundsOf("sounds/sfx/goal"), 0);
}

TEST(Goals, AGoalDuringAPauseIsReportedAfterTheResume) {
    TableWorld w;
    w.clearMallets();
    auto& goal = *w.get<GoalScript>("Table/Goal2");
    // Pauses the goal alone. The puck keeps flying and goes in during the pause, so the goal has
    // to remember it until the resume.
    goal.OnPauseGame();
    w.shoot({0, 0, 0.7f}, {0, 0, 3});
    w.advance(1);
    EXPECT_TRUE(w.recorder->goals.empty());
    goal.OnResumeGame();
    w.frames(2);
    EXPECT_EQ(w.recorder->goals, std::vector<int>{2});
}

TEST(PuckSounds, EachRailHitClacksOnceAndAMalletHitLeavesThePuckSilent) {
    TableWorld w;
    w.clearMallets();
    // At 2 m/s the puck covers 1 m in each half second: enough to reach the rail 0.5 m away and
    // turn back, then to cross to the other one.
    w.shoot({0, 0, 0}, {2, 0, 0});
    w.advance(0.5);  // one hit on the right rail, on its way back
    EXPECT_EQ(w.soundsOf("sounds/sfx/puck_wall"), 1);
    EXPECT_LT(w.puckBody().velocity().x, 0);
    w.advance(0.5);  // and the left rail
    EXPECT_EQ(w.soundsOf("sounds/sfx/puck_wall"), 2);

    // Against a mallet: the mallet sounds (its controller's job), not the puck.
    TableWorld m;
    // A second world keeps its mallets and starts with no sounds recorded, so the rail hits above
    // cannot blur the count.
    m.shoot({0, 0, -0.5f}, {0, 0, -1.5f});
    m.advance(0.4);
    EXPECT_GT(m.puckBody().velocity().z, 0);  // bounced off the red mallet
    EXPECT_EQ(m.soundsOf("sounds/sfx/puck_wall"), 0);
}

struct ServeCase {
    int side;
    glm::vec2 expectedXZ;  // table coordinates; NAN = stays where it was
};

class Serve : public ::testing::TestWithParam<ServeCase> {};

TEST_P(Serve, PlacesThePuckOnItsSideAndReleasesItAtRest) {
    TableWorld w;
    // The puck is moving before the serve, so the check for zero velocity shows that the serve
    // took its speed away.
    w.shoot({0.2f, 0, 0.3f}, {1, 0, 1});
    w.frame();
    const glm::vec3 before = w.puck().transform().localPosition();
    w.puckScript().startRoutine("Place", engine::Arg(GetParam().side));
    EXPECT_TRUE(w.puckBody().isKinematic);  // until the next frame
    w.frame();
    EXPECT_FALSE(w.puckBody().isKinematic);
    EXPECT_EQ(w.puckBody().velocity(), glm::vec3(0));
    const glm::vec3 p = w.puck().transform().localPosition();
    // NAN compares unequal even to itself, so the marker needs isnan and cannot be checked like
    // the other positions.
    if (std::isnan(GetParam().expectedXZ.x)) {
        EXPECT_NEAR(p.x, before.x, 1e-4f);
        EXPECT_NEAR(p.z, before.z, 1e-4f);
    } else {
        EXPECT_FLOAT_EQ(p.x, GetParam().expectedXZ.x);
        EXPECT_FLOAT_EQ(p.z, GetParam().expectedXZ.y);
    }
}

// Side 0 serves from the middle, 1 and 2 from their own halves. Side 7 does not exist: the puck
// stays where it is but is still stopped and released.
INSTANTIATE_TEST_SUITE_P(Sides, Serve,
                         ::testing::Values(ServeCase{0, {0, 0}}, ServeCase{1, {0, -0.6f}}, ServeCase{2, {0, 0.6f}},
                                           ServeCase{7, {NAN, NAN}}));

TEST(Puck, KinematicDuringAServeIsNeverClampedAndAPauseHoldsItStill) {
    TableWorld w;
    w.puckScript().SetMaxVelocity(3);
    w.puckBody().isKinematic = true;
    w.puckBody().setVelocity({0, 0, 8});
    w.frame();
    // (0, 0, 3) is what clamping 8 m/s to the limit of 3 would have given.
    EXPECT_NE(w.puckScript().curVelocity, glm::vec3(0, 0, 3));

    w.puckBody().isKinematic = false;
    // About 2.24 m/s, below the limit of 3, so the clamp does not touch it and the same velocity
    // can be expected back after the resume.
    w.shoot({0, 0, 0}, {1, 0, 2});
    w.frame();
    w.puckScript().OnPauseGame();
    const glm::vec3 held = w.puck().transform().position();
    w.advance(1);
    EXPECT_EQ(w.puck().transform().position(), held);
    EXPECT_FALSE(w.get<engine::CylinderCollider>("Table/Puck")->enabled());
    w.puckScript().OnResumeGame();
    w.frame();
    // The resume must give back the velocity from before the pause; the 2 percent leaves room for
    // what the puck loses while sliding.
    EXPECT_NEAR(w.puckBody().velocity().x, 1, 0.02f);
    EXPECT_NEAR(w.puckBody().velocity().z, 2, 0.04f);
    EXPECT_GT(w.puck().transform().position().z, held.z);
}

// A new score colours the digit at once and enlarges it from the next frame. Both effects must be
// gone 0.3 seconds later, or the digit would stay large or tinted.
TEST(ScoreDisplay, DigitsPopAndAScorePastTheLastDigitShowsTheLastOne) {
    TableWorld w;
    auto& score = *w.get<UiScoreScript>("UI/UI_Score");
    auto& digit1 = *w.get<engine::Image>("UI/UI_Score/Score1");
    auto& digit2 = *w.get<engine::Image>("UI/UI_Score/Score2");
    score.UpdateUIScore(1, 3);
    EXPECT_EQ(digit1.sprite.name, "numeral/3");
    EXPECT_EQ(digit1.color, score.scoreColor);
    w.frame();
    EXPECT_GT(digit1.transform().localScale().x, 1.0f);
    w.advance(0.3);
    EXPECT_FLOAT_EQ(digit1.transform().localScale().x, 1.0f);
    EXPECT_EQ(digit1.color, score.baseColor);

    // There are pictures for 0 to 9 only, so 12 shows the 9 and is logged.
    score.UpdateUIScore(2, 12);
    EXPECT_EQ(digit2.sprite.name, "numeral/9");
    EXPECT_TRUE(w.logged("UiScoreScript: no digit for score 12; showing 9"));
    score.UpdateUIScore(3, 1);  // no such player
    EXPECT_EQ(digit1.sprite.name, "numeral/3");
    score.ResetUIScore();
    EXPECT_EQ(digit1.sprite.name, "numeral/0");
    EXPECT_EQ(digit2.sprite.name, "numeral/0");
}

}  // namespace
