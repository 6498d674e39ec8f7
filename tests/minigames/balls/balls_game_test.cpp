// Falling balls played by tilting: the served colour, its spoken name, the
// holes, the bar and the overlay, with the ball rolled by the tilt alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/art/WordTable.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "minigames/balls/Game10_Balls.h"
#include "tests/minigames/MinigameWorld.h"

namespace tumbletop {
namespace {

using testing::MinigameSettings;
using testing::MinigameWorld;

// Plays one visit to the scene through touches, tilt and frames. The helpers look objects up by
// path at each call, so they read the current state.
struct Balls {
    explicit Balls(MinigameSettings s = {}) : w(s) { w.load("Game10_Balls"); }
    Game10_Balls& game() { return *w.get<Game10_Balls>("Canvas/Balls"); }
    glm::vec2 ballAt() { return glm::vec2(w.find("Canvas/Board/ball")->transform().localPosition()); }
    engine::SceneObject& hole(int k) { return *w.find("Canvas/Board/forats/Hole" + std::to_string(k)); }
    glm::vec2 holeAt(int k) { return glm::vec2(hole(k).transform().localPosition()); }
    // Presses play and waits until the dispenser has served the ball.
    void startAndServe() {
        w.click("Canvas/INIT/BtnPlay");
        waitForServe();
    }
    // Both conditions matter: the game must be unlocked and the ball visible. The limit of 600
    // frames turns a serve that never comes into a failure instead of a hang.
    void waitForServe() {
        for (int i = 0; i < 600 && (game().STOP_GAME || !w.find("Canvas/Board/ball")->activeSelf()); ++i) w.frame();
        // A failed ASSERT leaves only this helper; the calling test runs on.
        ASSERT_FALSE(game().STOP_GAME);
    }
    // Compares painted colours, not the game's own indices, so it finds the hole a child would
    // pick. After a failure it returns 0, which keeps the callers' indexing valid.
    int matchingHole() {
        for (int k = 0; k < 6; ++k)
            if (engine::sameColor(hole(k).getComponent<engine::Image>()->color,
                                  w.get<engine::Image>("Canvas/Board/ball")->color))
                return k;
        ADD_FAILURE() << "no hole has the ball's colour";
        return 0;
    }
    // Takes the next hole, wrapping from 5 to 0. This relies on six holes whose colours differ.
    int wrongHole() { return (matchingHole() + 1) % 6; }
    // Tilts the device to roll the ball along lanes clear of the other holes
    // until a hole takes it.
    void rollInto(int k) {
        const glm::vec2 target = holeAt(k);
        std::vector<glm::vec2> path;
        // A hole above -180 is reached straight down its own column from the serving height of 90.
        if (target.y > -180) {
            path = {{target.x, 90}, target};
        } else {
            // Lower holes are approached along a side lane. A target at (60, -250) gives (170,
            // 90), (170, -180), (60, -180) and then the hole.
            const float lane = target.x >= 0 ? 170.0f : -170.0f;
            path = {{lane, 90}, {lane, -180}, {target.x, -180}, target};
        }
        std::size_t next = 0;
        for (int i = 0; i < 900 && !game().holeTaken; ++i) {
            const glm::vec2 to = path[next] - ballAt();
            // Within 6 units the next waypoint takes over, but the last is kept so that the ball
            // goes on heading for the hole.
            if (glm::length(to) < 6 && next + 1 < path.size()) ++next;
            // The tilt shrinks with the distance so that the ball slows before a turn: 40 units
            // away gives 0.5, and 64 or more gives the limit of 0.8.
            const glm::vec2 tilt = glm::clamp(to / 80.0f, glm::vec2(-0.8f), glm::vec2(0.8f));
            w.tilt({tilt, -0.5f});
            w.frame();
        }
        // Levels the device so that the next ball is not rolled away as soon as it is served.
        w.tilt({0, 0, -1});
        ASSERT_TRUE(game().holeTaken) << "the ball never reached hole " << k;
        // Being taken is not enough: a hole brushed on the way would also end the loop.
        EXPECT_EQ(game().holeTaken.get(), &hole(k));
    }
    std::vector<std::string> soundsSince(std::size_t from) {
        std::vector<std::string> out;
        for (std::size_t i = from; i < w.sounds().size(); ++i) out.push_back(w.sounds()[i].clip);
        return out;
    }
    float bar() { return game().progress->fillAmount(); }
    MinigameWorld w;
};

TEST(Balls, TheMatchingHoleFillsAFifthWithTheDropThenTheRightSound) {
    Balls b;
    b.startAndServe();
    // Counted after the serve, so the spoken colour name stays out of the compared list.
    const std::size_t served = b.w.sounds().size();
    b.rollInto(b.matchingHole());
    b.w.advance(2.2);
    EXPECT_FLOAT_EQ(b.bar(), 0.2f);
    EXPECT_EQ(b.soundsSince(served), (std::vector<std::string>{"sounds/sfx/dropin", "sounds/sfx/right"}));
    // Entry k of array_random10 is the colour index of hole k, in the same numbering as
    // CURRENT_COLOR.
    EXPECT_EQ(b.game().CURRENT_COLOR, b.game().array_random10[static_cast<std::size_t>(b.matchingHole())]);
    // The ball has slid to the hole's centre, turned once and gone.
    EXPECT_FALSE(b.w.find("Canvas/Board/ball")->activeSelf());
}

// The first miss meets an empty bar and leaves it at 0. After a hit the same loss shows in full:
// 0.2 - 0.05 = 0.15.
TEST(Balls, AWrongHoleTakesATwentiethButNeverBelowEmpty) {
    Balls b;
    b.startAndServe();
    b.rollInto(b.wrongHole());
    b.w.advance(2.2);
    EXPECT_FLOAT_EQ(b.bar(), 0.0f);
    EXPECT_EQ(b.w.soundNames().back(), "sounds/sfx/wrong");

    b.waitForServe();
    b.rollInto(b.matchingHole());
    b.waitForServe();
    b.rollInto(b.wrongHole());
    // A short wait is enough here, because the loss is due soon after the hole takes the ball.
    b.w.advance(0.1);
    EXPECT_NEAR(b.bar(), 0.15f, 1e-6);
}

TEST(Balls, FiveRightHolesFillTheBarAndOpenTheOverlay) {
    Balls b;
    b.startAndServe();
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        // The first ball was already served by startAndServe.
        if (i > 0) b.waitForServe();
        b.rollInto(b.matchingHole());
    }
    b.w.advance(2.1);  // the fifth ball shrinks away
    EXPECT_FLOAT_EQ(b.bar(), 1.0f);
    EXPECT_TRUE(b.game().STOP_GAME);
    EXPECT_EQ(b.w.soundNames().back(), "sounds/sfx/goal");
    // The overlay comes later than the goal sound: still hidden after 2.1 s, open by 4.2 s.
    EXPECT_FALSE(b.w.find("Canvas/WinLayer")->activeSelf());
    b.w.advance(2.1);
    EXPECT_TRUE(b.w.find("Canvas/WinLayer")->activeSelf());
    // Waits well past the win, so a serve still pending would show up.
    b.w.advance(3);
    EXPECT_FALSE(b.w.find("Canvas/Board/ball")->activeSelf()) << "no ball after the win";
}

TEST(Balls, TheSpokenColourIsTheBallsInEveryLanguage) {
    const char* assets = std::getenv("TUMBLETOP_ASSETS");
    ASSERT_NE(assets, nullptr);
    auto table = engine::art::WordTable::load(std::string(assets) + "/vocabulary/words.json", {});
    ASSERT_TRUE(table);
    const char* english[10] = {"blue", "orange", "yellow", "pink", "brown", "grey", "black", "white", "red", "green"};
    // Pins the order of the colour indices first; the comparisons below use the same index for the
    // voice and the paint.
    for (int i = 0; i < 10; ++i) EXPECT_EQ(table->word(5, 1, i), english[i]) << "the colours' order";

    for (int language = 1; language <= 6; ++language) {
        SCOPED_TRACE(language);
        // The language doubles as the seed, so the rounds do not all repeat one random sequence.
        Balls b({.seed = static_cast<std::uint64_t>(language), .language = language});
        b.startAndServe();
        const Game10_Balls& game = b.game();
        // The name must be the latest sound once the ball is out; anything played after it would
        // fail the comparison.
        const engine::SoundEvent& said = b.w.sounds().back();
        EXPECT_EQ(said.clip, engine::art::WordTable::resourcePath(5, language, game.CURRENT_COLOR));
        EXPECT_GT(said.length, 0) << "the voice was generated at build time";
        EXPECT_TRUE(engine::sameColor(b.w.get<engine::Image>("Canvas/Board/ball")->color,
                                      game.listColors[static_cast<std::size_t>(game.CURRENT_COLOR)]));
    }
}

// The card says how to roll the ball in pictures, for the device in hand.
TEST(Balls, TheStartCardShowsTheArrowsAndADragWithoutASensorAndAPhoneWithOne) {
    Balls b;
    b.w.frame();
    const char* hand[] = {"Arrow_left", "Arrow_right", "Arrow_up", "Arrow_down", "Drag/Hand"};
    ASSERT_NE(b.w.find("Canvas/INIT/ByHand"), nullptr);
    EXPECT_TRUE(b.w.find("Canvas/INIT/ByHand")->activeInHierarchy());
    for (const char* p : hand) EXPECT_TRUE(b.w.find(std::string("Canvas/INIT/ByHand/") + p)) << p;
    EXPECT_FALSE(b.w.find("Canvas/INIT/BySensor")->activeInHierarchy());

    // Switched while the card is already open, so the card has to follow the change and not only
    // choose once at the start.
    b.w->input().setTiltFromSensor(true);
    b.w.frame();
    EXPECT_FALSE(b.w.find("Canvas/INIT/ByHand")->activeInHierarchy());
    EXPECT_TRUE(b.w.find("Canvas/INIT/BySensor/Phone")->activeInHierarchy());
}

TEST(Balls, OnlyTheFirstHoleCountsAndTheStartLayerHoldsTheBall) {
    Balls b;
    // Tilted before play is pressed: the ball must not leave its serving place at (0, 90).
    b.w.tilt({1, 1, 0});
    b.w.advance(1);
    EXPECT_EQ(b.ballAt(), glm::vec2(0, 90));
    b.w.tilt({0, 0, -1});
    b.startAndServe();
    EXPECT_EQ(b.ballAt(), glm::vec2(0, 90));

    // Anything but a hole is ignored; after the first hole, no other counts.
    b.game().tocadoObjeto(*b.w.find("Canvas/Board/exitBall"));
    // STOP_GAME would be set if the exit had been accepted as a hole.
    EXPECT_FALSE(b.game().STOP_GAME);
    b.rollInto(b.matchingHole());
    // Calls the handler directly, as a second contact during the drop would. If it counted, the
    // bar would end below 0.2 or the drop sound would play twice.
    b.game().tocadoObjeto(b.hole(b.wrongHole()));
    b.w.advance(2.2);
    EXPECT_FLOAT_EQ(b.bar(), 0.2f);
    const auto names = b.w.soundNames();
    EXPECT_EQ(std::count(names.begin(), names.end(), "sounds/sfx/dropin"), 1);
}

TEST(Balls, WithFewerHolesTheBallAlwaysHasOneOfTheirColours) {
    Balls b;
    engine::SceneObject& forats = *b.w.find("Canvas/Board/forats");
    // Removed from the back so that the remaining indices stay valid; holes 0 and 1 are left. This
    // comes before play, so that the first colour is already chosen from those two.
    for (int k = 5; k >= 2; --k) b.w->destroy(*forats.child(static_cast<std::size_t>(k)));
    b.w.frame();
    ASSERT_EQ(forats.childCount(), 2u);
    b.startAndServe();
    for (int serve = 0; serve < 12; ++serve) {
        const int colour = b.game().CURRENT_COLOR;
        EXPECT_TRUE(colour == b.game().array_random10[0] || colour == b.game().array_random10[1]) << serve;
        // Asks for the next ball without rolling this one, so twelve colours are sampled quickly.
        b.game().showBall();
        b.waitForServe();
    }
    // More than 2 s per serve shows that each wait really lasted until a new ball, and did not
    // return at once on the old one.
    EXPECT_GT(b.w->time().time(), 12 * 2.0f) << "twelve balls served";
}

TEST(Balls, FullTiltRollsTheSameShareOfTheScreenOnEverySizeAndStaysOnIt) {
    for (glm::ivec2 screen : {glm::ivec2{1280, 800}, glm::ivec2{2048, 1536}, glm::ivec2{800, 480}}) {
        SCOPED_TRACE(std::to_string(screen.x) + "x" + std::to_string(screen.y));
        Balls b({.screen = screen});
        b.startAndServe();
        const glm::vec2 from = b.ballAt();
        b.w.tilt({0, 1, 0});
        b.w.advance(0.5);
        // Half a second at 300 units a second is 150; the tolerance of 20 leaves room for the
        // start of the roll.
        EXPECT_NEAR(b.ballAt().y - from.y, 150, 20) << "300 reference units a second";
        b.w.tilt({1, 0, 0});
        // Five seconds at that speed would cover 1500 units, so the edge has to stop the ball.
        b.w.advance(5);
        const glm::vec2 half = engine::rectOf(*b.w.find("Canvas/Board")).size() * 0.5f;
        // The position is the ball's centre, which must stay a radius inside the edge; half a unit
        // is allowed for rounding.
        EXPECT_LE(b.ballAt().x, half.x - Game10_Balls::kBallRadius + 0.5f);
    }
}

}  // namespace
}  // namespace tumbletop
