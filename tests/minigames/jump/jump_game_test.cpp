// The jumper played through its scene: taps, landings, coins, the water,
// the end screen and the best score, with real physics.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/anim/AnimationPlayer.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/render/Renderers.h"
#include "engine/ui/Graphic.h"
#include "minigames/jump/Game12_Jump.h"
#include "tests/minigames/MinigameWorld.h"

namespace tumbletop {
namespace {

using testing::MinigameSettings;
using testing::MinigameWorld;

// Every tap in these tests lands on this one point. The game does not care where the finger comes
// down, so one spot will do.
constexpr glm::vec2 kAnywhere{900, 500};

// A loaded scene with the pet already standing on p1. Each test, and each case inside a test,
// builds its own, so jumps, coins and life start afresh. The accessors look their component up on
// every call instead of keeping a pointer.
struct Jumper {
    explicit Jumper(MinigameSettings s = {}) : w(s) {
        w.load("Game12_Jump");
        w.advance(0.6);  // the pet drops onto the first platform
    }
    Game12_Jump& game() { return *w.get<Game12_Jump>("Game"); }
    engine::Rigidbody2D& pet() { return *w.get<engine::Rigidbody2D>("mascota"); }
    // Counts over the world's whole sound log, so the number adds up over a run: three splashes
    // give 3 for the hurt clip, not 1 for the latest.
    int count(const std::string& clip) const {
        const auto& s = w.sounds();
        return static_cast<int>(std::count_if(s.begin(), s.end(), [&](const auto& e) { return e.clip == clip; }));
    }
    // Clears the sky above the pet, so that the water pushes it up freely.
    void removePlatforms() {
        // p3 stays, and its coin is used later by the test of the lost game. The frame afterwards
        // lets the removal finish before anything falls.
        for (const char* p : {"p1", "p2"}) w->destroy(*w.find(p));
        w.frame();
    }
    // Drops the pet just above the water and lets it splash.
    void fall() {
        // Position and speed are both set, so each fall starts the same way whatever the pet was
        // doing. Half a second covers the splash and leaves the pet on its way up again.
        pet().transform().setPosition({-6, -3.8f, 0});
        pet().setVelocity({0, -2});
        w.advance(0.5);
    }
    std::string text(const std::string& path) { return w.get<engine::Text>(path)->text; }
    MinigameWorld w;
};

TEST(Jumper, OneTapJumpsASecondJumpsAgainAThirdWaitsForTheLanding) {
    struct Case {
        int taps;
        int jumps;
        bool canJump;
        float minSpeed, maxSpeed;  // upward speed just after the last tap
    };
    // The second jump must end in the same 14 to 16.01 range as the first, whatever speed the
    // first had left. A third tap must give no new push: the pet keeps slowing from the second
    // jump, so its speed is below 12 by then.
    const Case cases[] = {{1, 1, true, 14, 16.01f}, {2, 2, false, 14, 16.01f}, {3, 2, false, -20, 12}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.taps);
        Jumper j;
        ASSERT_EQ(j.game().jumps._JUMPS, 0);
        ASSERT_NEAR(j.pet().velocity().y, 0, 0.5f) << "standing on the first platform";
        for (int i = 0; i < c.taps; ++i) {
            // A quarter of a second is too short to land, so the second and third taps come in
            // mid-air. The first comes from standing.
            if (i > 0) j.w.advance(0.25);
            j.w.tap(kAnywhere);
        }
        EXPECT_EQ(j.game().jumps._JUMPS, c.jumps);
        EXPECT_EQ(j.game().jumps._CAN_JUMP, c.canJump);
        EXPECT_EQ(j.count("sounds/sfx/jump"), c.jumps);
        EXPECT_GT(j.pet().velocity().y, c.minSpeed);
        EXPECT_LT(j.pet().velocity().y, c.maxSpeed);
        // The platforms slide past the pet; a jump must not move it sideways.
        EXPECT_EQ(j.pet().velocity().x, 0);

        // Landing gives both jumps back.
        j.w.advance(2.0);
        EXPECT_EQ(j.game().jumps._JUMPS, 0);
        EXPECT_TRUE(j.game().jumps._CAN_JUMP);
        EXPECT_FALSE(j.game()._STOP_GAME);
    }
}

TEST(Jumper, ACoinCountsOnceThoughThePetHasTwoColliders) {
    Jumper j;
    engine::SceneObject* coin = j.w.find("p1/coin");
    ASSERT_NE(coin, nullptr);
    // With the coin right on the pet, both of its colliders touch it. The second contact must find
    // the coin already taken.
    coin->transform().setPosition(j.pet().transform().position());
    j.w.advance(0.2);
    EXPECT_EQ(j.game().TOTAL_COINS, 1);
    EXPECT_EQ(j.text("Canvas/TxtCoin"), "1");
    EXPECT_EQ(j.count("sounds/sfx/coin"), 1);
    EXPECT_EQ(j.w.find("p1/coin"), nullptr);
}

TEST(Jumper, EachFallTakesAThirdAndBouncesTheThirdEndsTheGame) {
    Jumper j;
    j.removePlatforms();
    j.fall();
    // A splash costs 0.34 of the bar: 1 becomes 0.66, then 0.32, and the third has more to take
    // than is left, which ends the game.
    EXPECT_NEAR(j.game().life->fillAmount(), 0.66f, 1e-5);
    EXPECT_EQ(j.count("sounds/sfx/water"), 1) << "one splash for two colliders";
    EXPECT_GT(j.pet().velocity().y, 2) << "the water pushes the pet back up";
    EXPECT_EQ(j.w.get<engine::AnimationPlayer>("mascota/cos")->currentClip(), "hurt");
    j.fall();
    EXPECT_NEAR(j.game().life->fillAmount(), 0.32f, 1e-5);
    EXPECT_FALSE(j.game()._STOP_GAME);
    j.fall();
    EXPECT_TRUE(j.game()._STOP_GAME);
    EXPECT_EQ(j.count("sounds/sfx/hurt"), 3);
    EXPECT_EQ(j.count("sounds/sfx/lose"), 1);
    EXPECT_TRUE(j.w.find("Canvas/FinishLayer")->activeSelf());

    // After the loss nothing the pet touches counts, and taps do nothing.
    j.game().contactObject("coin", *j.w.find("p3/coin"));
    j.fall();
    j.w.tap(kAnywhere);
    // The coin was handed straight to the contact handler and the pet fell a fourth time, yet the
    // counts stay as they were at the loss.
    EXPECT_EQ(j.game().TOTAL_COINS, 0);
    EXPECT_EQ(j.count("sounds/sfx/hurt"), 3);
    EXPECT_EQ(j.count("sounds/sfx/jump"), 0);
}

TEST(Jumper, JumpsComeBackAfterASplashWhenTheHurtSpinEnds) {
    Jumper j;
    j.removePlatforms();
    j.game().disableJump();  // both jumps spent on the way down
    j.pet().transform().setPosition({-6, -3.8f, 0});
    j.pet().setVelocity({0, -2});
    auto& clips = *j.w.get<engine::AnimationPlayer>("mascota/cos");
    // Steps frame by frame and stops at the first loss of life, so that the half second below is
    // measured from the splash itself. The limit of 60 frames keeps a missed splash from looping
    // forever.
    for (int f = 0; f < 60 && j.game().life->fillAmount() > 0.99f; ++f) j.w.frame();
    ASSERT_EQ(clips.currentClip(), "hurt");
    j.w.advance(0.5);
    EXPECT_TRUE(clips.isPlaying("hurt"));
    EXPECT_FALSE(j.game().jumps._CAN_JUMP) << "no jump back while the pet still spins";
    for (int f = 0; f < 60 && clips.isPlaying("hurt"); ++f) j.w.frame();
    ASSERT_FALSE(clips.isPlaying());
    // The pet has not landed since the splash, so it is the end of the hurt clip that gives the
    // jumps back.
    EXPECT_TRUE(j.game().jumps._CAN_JUMP);
    EXPECT_EQ(j.game().jumps._JUMPS, 0);
    j.w.tap(kAnywhere);
    EXPECT_EQ(j.count("sounds/sfx/jump"), 1);
}

TEST(Jumper, TheBestIsStoredOnlyWhenReachedAndThenShowsNew) {
    struct Case {
        int stored;  // -1: never played
        int coins;
        int best;
        bool isNew;
    };
    // Equalling the best counts as new (3 and 3), and so does a first run with no coins, which
    // stores 0. With 2 coins against 6, the 6 stays and no badge shows.
    const Case cases[] = {{-1, 0, 0, true}, {3, 3, 3, true}, {3, 5, 5, true}, {6, 2, 6, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.coins) + " coins, best " + std::to_string(c.stored));
        Jumper j;
        j.removePlatforms();
        // Written after the scene has loaded, so the game has to read the stored best later than
        // that.
        if (c.stored >= 0) j.w->prefs().setInt("GAME12_BEST_SCORE", c.stored);
        j.game().TOTAL_COINS = c.coins;
        for (int i = 0; i < 3; ++i) j.fall();
        ASSERT_TRUE(j.game()._STOP_GAME);
        // The default of -1 tells a stored 0 from nothing stored, which matters in the first case.
        EXPECT_EQ(j.w->prefs().getInt("GAME12_BEST_SCORE", -1), c.best);
        EXPECT_EQ(j.text("Canvas/FinishLayer/NumScore"), std::to_string(c.coins));
        EXPECT_EQ(j.text("Canvas/FinishLayer/NumBest"), std::to_string(c.best));
        EXPECT_EQ(j.w.find("Canvas/FinishLayer/New")->activeSelf(), c.isNew);
    }
}

TEST(Jumper, TheNewBestBadgeSpeaksTheChosenLanguage) {
    const std::pair<int, const char*> cases[] = {{1, "新纪录!"},  {2, "¡Récord!"}, {3, "Record !"}, {4, "Rekord!"},
                                                 {5, "Recorde!"}, {6, "Record!"},  {9, "Record!"}};
    for (const auto& [language, word] : cases) {
        Jumper j({.language = language});
        EXPECT_EQ(j.text("Canvas/FinishLayer/New/Text"), word) << "language " << language;
        // Languages 6 and 9 show the same word, so the log is what tells a known language from the
        // fallback.
        EXPECT_EQ(j.w.logged("Jumper: language 9 has no badge word"), language == 9);
    }
}

TEST(Jumper, ARunWithNoTapsEndsAndTheEndScreenLeadsToTheOverlay) {
    Jumper j;
    j.w.advance(60);
    ASSERT_TRUE(j.game()._STOP_GAME);
    EXPECT_EQ(j.count("sounds/sfx/hurt"), 3);
    // COUNT is remembered at the loss and must be the same ten seconds later.
    const int platforms = j.game().COUNT;
    EXPECT_GT(platforms, 2);
    j.w.advance(10);
    EXPECT_EQ(j.game().COUNT, platforms) << "no platform after the loss";

    ASSERT_TRUE(j.w.click("Canvas/FinishLayer/BtnNext"));
    j.w.frame();
    EXPECT_FALSE(j.w.find("Canvas/FinishLayer")->activeSelf());
    EXPECT_TRUE(j.w.find("Canvas/WinLayer")->activeSelf());
}

TEST(Jumper, TheCleanUpZoneTakesWholePlatformsButNeverThePet) {
    Jumper j;
    // The first platform's left end reaches the zone long before its slide ends.
    j.w.advance(4.6);
    // The lookup is for the platform's root, so clearing away just the part that touched the zone
    // would not pass.
    EXPECT_EQ(j.w.find("p1"), nullptr);
    EXPECT_NE(j.w.find("p2"), nullptr);

    j.pet().transform().setPosition({-18, 0, 0});
    j.w.advance(0.3);
    EXPECT_NE(j.w.find("mascota"), nullptr);
    EXPECT_NE(j.w.find("Water"), nullptr);
}

TEST(Jumper, PlatformsComeAtRandomHeightsWidthsAndBrightColoursWithACoinEach) {
    Jumper j;
    j.w.advance(12);
    int seen = 0;
    engine::SceneObject* zone = j.w.find("addPlatformsZone");
    // New platforms are children of this zone object. Those already being destroyed can still be
    // listed, so they are skipped.
    for (std::size_t i = 0; i < zone->childCount(); ++i) {
        engine::SceneObject* p = zone->child(i);
        if (p->isDestroying()) continue;
        ++seen;
        EXPECT_EQ(p->name(), "platform");
        const float y = p->transform().position().y;
        EXPECT_GE(y, -3.5f);
        EXPECT_LE(y, 2.5f);
        engine::SceneObject* suelo = p->findChild("suelo");
        const float w = suelo->transform().localScale().x;
        EXPECT_GE(w, 0.4f);
        EXPECT_LE(w, 1.5f);
        const glm::vec4 colour = suelo->getComponent<engine::SpriteRenderer>()->color;
        // The weakest channel decides: a colour of 0.9, 0.2, 0.9 would fail although two channels
        // are bright.
        EXPECT_GE(std::min({colour.r, colour.g, colour.b}), 0.35f) << "never a dark platform";
        // The coin may be missing, since the pet can have collected it. Its height is measured
        // from its own platform.
        if (engine::SceneObject* coin = p->findChild("coin")) {
            EXPECT_GE(coin->transform().localPosition().y, 1.0f);
            EXPECT_LE(coin->transform().localPosition().y, 5.0f);
        }
    }
    // Without this, the checks above would pass with no platforms at all.
    EXPECT_GE(seen, 3);
}

// A simple player, as a young child plays: jump when the platform ends
// under the pet, and jump again while falling with nothing below. The
// tuning must let such a player go on for minutes and gather coins.
TEST(Jumper, ASimplePlayerKeepsGoingForMinutes) {
    // Fixed seeds make each run repeatable.
    for (std::uint64_t seed : {1u, 5u, 6u}) {
        SCOPED_TRACE(seed);
        Jumper j({.seed = seed});
        double seconds = 0;
        bool fingerDown = false;
        // Stops at the loss or after 60 * 240 = 14400 frames, four minutes of play.
        for (int f = 0; f < 60 * 240 && !j.game()._STOP_GAME; ++f, seconds += 1.0 / 60) {
            // Lifts the finger put down in the previous frame, so each press lasts one frame and
            // the next one counts as a new tap.
            if (fingerDown) j.w.touchUp(0, kAnywhere);
            const glm::vec2 p = j.pet().position();
            const float feet = p.y - 0.7f;
            bool standingNearEnd = false, somethingBelow = false, standing = false;
            for (auto* surface : j.w->findObjectsOfType<engine::BoxCollider2D>()) {
                if (surface->object().name() != "suelo") continue;
                const engine::Bounds2D b = surface->bounds();
                // The 0.3 margin on both sides still counts a platform when the pet's middle is
                // just past its edge.
                if (p.x < b.min.x - 0.3f || p.x > b.max.x + 0.3f) continue;
                if (std::abs(feet - b.max.y) < 0.15f) {
                    standing = true;
                    // Platforms slide left, so the right end is the one that comes towards the
                    // pet. With the pet at -6, an end at -5.3 is 0.7 away and calls for a jump;
                    // one at -5 does not yet.
                    standingNearEnd = b.max.x - p.x < 0.8f;
                }
                if (b.max.y < feet - 0.1f) somethingBelow = true;
            }
            const Game12_Jump& game = j.game();
            // The first jump is taken from the platform's end. The other is kept for a real fall,
            // faster than 3 downwards with no platform underneath, so it is not wasted on the way
            // up.
            fingerDown = (game.jumps._JUMPS == 0 && standingNearEnd) ||
                         (game.jumps._CAN_JUMP && !standing && j.pet().velocity().y < -3 && !somethingBelow);
            if (fingerDown) j.w.touchDown(0, kAnywhere);
            j.w.frame();
        }
        EXPECT_GT(seconds, 75) << "with three lives";
        EXPECT_GE(j.game().TOTAL_COINS, 12);
    }
}

}  // namespace
}  // namespace tumbletop
