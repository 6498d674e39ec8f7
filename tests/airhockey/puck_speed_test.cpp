// The puck's speed limit holds inside each physics step, contacts included,
// and no shot or squeeze takes the puck through a rail or off the table.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "tests/airhockey/TableWorld.h"

using namespace tumbletop;
using tumbletop::testing::MalletDriver;
using tumbletop::testing::TableWorld;

namespace {

// Writes down the puck's speed after each physics step (read in the frame
// that follows it: at 60 frames a second no frame runs two 0.02 s steps), how
// far it really went in each step, and the farthest it got from the middle.
class PuckTrack : public engine::ComponentOf<PuckTrack> {
public:
    float fastest = 0;   // m/s, its velocity after a step
    float farthest = 0;  // m/s, the distance it moved between two steps
    glm::vec2 reach{0};  // the largest |x| and |z| of its table position

protected:
    void fixedUpdate() override {
        const glm::vec3 at = transform().localPosition();
        if (steps_++ > 0) farthest = std::max(farthest, glm::length(at - last_) / engine().time().fixedDeltaTime());
        reach = glm::max(reach, glm::vec2(std::abs(at.x), std::abs(at.z)));
        last_ = at;
    }
    void update() override {
        if (auto* rb = getComponent<engine::Rigidbody>()) fastest = std::max(fastest, glm::length(rb->velocity()));
    }

private:
    glm::vec3 last_{0};
    int steps_ = 0;
};

// Inside the rails (0.5 either side of the middle), or in a goal pocket (up to 1.2 at the ends).
constexpr float kInsideX = 0.5f, kInsideZ = 1.2f;

struct HitCase {
    const char* name;
    float malletSpeed;  // m/s, the near mallet driven straight up the table
    float puckX;        // where the puck rests in front of it
    float limit;        // the preset's
};

class HardHit : public ::testing::TestWithParam<HitCase> {};

TEST_P(HardHit, NeverCarriesThePuckFasterThanItsLimitEvenInTheStepOfTheHit) {
    const HitCase& c = GetParam();
    TableWorld w;
    w.puckScript().SetMaxVelocity(c.limit);
    auto& track = w.puck().addComponent<PuckTrack>();
    w.puck().transform().setLocalPosition({c.puckX, w.puck().transform().localPosition().y, -0.55f});
    auto& driver = w.find("Table/Zone1/Player1")->addComponent<MalletDriver>();
    driver.velocity = {0, 0, c.malletSpeed};
    driver.steps = static_cast<int>(0.4f / (c.malletSpeed * 0.02f)) + 1;  // 40 cm, through the puck
    w.advance(3);
    EXPECT_GT(track.fastest, c.limit * 0.9f) << "the puck was hit hard";
    EXPECT_LE(track.fastest, c.limit + 1e-3f);
    // Pushed along by the mallet at most, never flung off faster.
    EXPECT_LE(track.farthest, std::max(c.limit, c.malletSpeed) * 1.01f);
    EXPECT_LT(track.reach.x, kInsideX);
    EXPECT_LT(track.reach.y, kInsideZ);
}

INSTANTIATE_TEST_SUITE_P(Mallets, HardHit,
                         ::testing::Values(HitCase{"balanced_9ms", 9, 0.02f, 4.15f},
                                           HitCase{"balanced_7ms_glancing", 7, 0.06f, 4.15f},
                                           HitCase{"arcade_6ms", 6, 0, 3}),
                         [](const auto& param) { return std::string(param.param.name); });

struct RailCase {
    const char* name;
    float degrees;  // heading on the table: 0 = straight at the right rail, 90 = up the table
    float speed;    // m/s, asked for again at every step
};

class DrivenAtTheRail : public ::testing::TestWithParam<RailCase> {};

TEST_P(DrivenAtTheRail, StaysOnTheTable) {
    const RailCase& c = GetParam();
    TableWorld w;
    w.clearMallets();
    w.puckScript().SetMaxVelocity(12);  // the fastest preset
    auto& track = w.puck().addComponent<PuckTrack>();
    const float a = glm::radians(c.degrees);
    const glm::vec3 push(std::cos(a) * c.speed, 0, std::sin(a) * c.speed);
    w.shoot({0.3f, 0, 0.5f}, push);
    for (int i = 0; i < 300; ++i) {  // five seconds, pushed on at every frame
        w.puckBody().setVelocity(push);
        w.frame();
    }
    EXPECT_LT(track.reach.x, kInsideX);
    EXPECT_LT(track.reach.y, kInsideZ);
}

INSTANTIATE_TEST_SUITE_P(Headings, DrivenAtTheRail,
                         ::testing::Values(RailCase{"side_head_on", 0, 12}, RailCase{"side_glancing", 20, 12},
                                           RailCase{"corner", 45, 12}, RailCase{"end_rail", 80, 12},
                                           RailCase{"side_far_past_the_limit", 5, 60},
                                           RailCase{"end_far_past_the_limit", 75, 60}),
                         [](const auto& param) { return std::string(param.param.name); });

struct SqueezeCase {
    const char* name;
    glm::vec3 malletVelocity;  // m/s, the near mallet driven at the puck and on into the rail
    glm::vec3 puckAt;          // table position of the resting puck
};

class Squeeze : public ::testing::TestWithParam<SqueezeCase> {};

TEST_P(Squeeze, AMalletPinningThePuckToARailNeverPushesItThrough) {
    const SqueezeCase& c = GetParam();
    TableWorld w;
    w.find("Table/Zone2/Player2")->setActive(false);
    auto& track = w.puck().addComponent<PuckTrack>();
    w.shoot(c.puckAt, glm::vec3(0));
    auto& driver = w.find("Table/Zone1/Player1")->addComponent<MalletDriver>();
    driver.velocity = c.malletVelocity;
    driver.steps = 60;  // far past the rail: a finger dragged off the table
    w.advance(2);
    EXPECT_LT(track.reach.x, kInsideX);
    EXPECT_LT(track.reach.y, kInsideZ);
}

INSTANTIATE_TEST_SUITE_P(Rails, Squeeze,
                         ::testing::Values(SqueezeCase{"into_the_right_rail", {3, 0, 0}, {0.3f, 0, -0.75f}},
                                           SqueezeCase{"into_the_left_rail_fast", {-12, 0, 0}, {-0.3f, 0, -0.75f}},
                                           SqueezeCase{
                                               "into_the_end_rail_beside_the_goal", {0, 0, -6}, {0.3f, 0, -0.85f}},
                                           SqueezeCase{"into_the_corner", {6, 0, -6}, {0.35f, 0, -0.85f}}),
                         [](const auto& param) { return std::string(param.param.name); });

// A puck put down inside a rail (a mallet set straight onto it there, a serve
// onto a spot it was pushed into) comes out on the table's side.
TEST(Puck, PutDownInsideARailComesOutOnTheTable) {
    for (const glm::vec3 at : {glm::vec3(0.545f, 0, 0.3f), glm::vec3(-0.55f, 0, -0.4f), glm::vec3(0.3f, 0, 1.05f),
                               glm::vec3(0.1f, 0, -1.25f)}) {
        TableWorld w;
        w.clearMallets();
        w.shoot(at, glm::vec3(0));
        w.advance(1);
        const glm::vec3 p = w.puck().transform().localPosition();
        EXPECT_LT(std::abs(p.x), kInsideX) << "from " << at.x << ", " << at.z;
        EXPECT_LT(std::abs(p.z), kInsideZ) << "from " << at.x << ", " << at.z;
    }
}

}  // namespace
