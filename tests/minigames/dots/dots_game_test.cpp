// Connect the dots played with fingers: the dots in order with their spoken
// numbers, the line, the finished pictures, the help and the stored level.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/anim/Tweens.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/render/Renderers.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "minigames/dots/DotLevels.h"
#include "minigames/dots/DotTemplates.h"
#include "minigames/dots/Game6_Dots.h"
#include "tests/minigames/MinigameWorld.h"

namespace tumbletop {
namespace {

using testing::MinigameSettings;
using testing::MinigameWorld;

// Joins dots by simulated touches in world after world and reads the outcome from the line, the
// spoken clips, the dot colours and the stored level. startAt stores a level, loads the scene and
// runs one frame, after which the dots exist as children of zona_crear_puntos and their positions
// can be asked for. Those positions feed taps, or one long slide in joinAll, and NEXT_POINT tells
// how many dots have been joined. Finishing a picture locks the game through STOP_GAME while the
// picture fades in and out, so tests that go on wait about four seconds. The last test plays
// nothing and measures the layout of the dots.
Game6_Dots& gameOf(MinigameWorld& w) {
    auto* game = w.get<Game6_Dots>("Canvas/Dots");
    EXPECT_NE(game, nullptr);
    return *game;
}

// Screen position of dot k (1-based) of the current picture.
glm::vec2 dotAt(MinigameWorld& w, int k) {
    // Dot numbers start at 1 and children at 0, so k must lie in 1..POINTS_TO_WIN. Canvas
    // positions serve as screen positions here, which lets them be used as touch points directly.
    engine::SceneObject* d = gameOf(w).zona_crear_puntos->child(static_cast<std::size_t>(k - 1));
    return glm::vec2(d->transform().position());
}

// Starts a visit at `level` (stored beforehand, as an earlier visit would).
void startAt(MinigameWorld& w, int level) {
    w->prefs().setInt(Game6_Dots::kLevelKey, level);
    w.load("Game6_Dots");
    // The first frame lets the game read the level and lay out its dots; dotAt would find no
    // children before it.
    w.frame();
}

// Joins every dot of the current picture with one finger sliding from dot to dot.
void joinAll(MinigameWorld& w) {
    const int n = gameOf(w).POINTS_TO_WIN;
    std::vector<glm::vec2> path;
    // All positions are gathered before the finger moves, because joining the last dot starts the
    // change to the next picture.
    for (int k = 1; k <= n; ++k) path.push_back(dotAt(w, k));
    w.drag(path);
}

// Keeps the order and any repeats, so comparing the list also shows a number spoken twice or out
// of turn. Other sounds are left out.
std::vector<std::string> numbersSpoken(MinigameWorld& w) {
    std::vector<std::string> out;
    for (const std::string& clip : w.soundNames())
        if (clip.find("translate_tts.") != std::string::npos) out.push_back(clip);
    return out;
}

TEST(DotsGame, DotsInOrderSpeakTheirNumbersInTheLanguageAndCloseTheLine) {
    // Pairs of language and sound folder. Language 9 has no numbers of its own: it must use folder
    // 6 and log that, while the other three log nothing.
    for (auto [language, folder] : std::vector<std::pair<int, int>>{{1, 1}, {2, 2}, {6, 6}, {9, 6}}) {
        SCOPED_TRACE(language);
        MinigameWorld w({.difficulty = 3, .language = language});
        startAt(w, 2);
        Game6_Dots& game = gameOf(w);
        const int n = game.POINTS_TO_WIN;
        // Levels count from 1, so stored level 2 is entry 1 of the table.
        ASSERT_EQ(n, static_cast<int>(dotLevels()[1].dots.size()));
        joinAll(w);

        std::vector<std::string> expected;
        for (int k = 1; k <= n; ++k)
            expected.push_back("sounds/4/" + std::to_string(folder) + "/translate_tts." + std::to_string(k));
        EXPECT_EQ(numbersSpoken(w), expected);
        EXPECT_EQ(game.NEXT_POINT, n);
        EXPECT_TRUE(game.STOP_GAME);
        engine::LineRenderer& line = *game.lineRenderer;
        EXPECT_TRUE(line.loop);
        // Exactly n points: the free end is gone once the last dot is joined, and loop draws the
        // closing stretch without repeating dot 1.
        ASSERT_EQ(line.positionCount(), n);
        // The line runs through every dot, in order, where the child sees it.
        for (int k = 1; k <= n; ++k) {
            EXPECT_NEAR(line.positions[static_cast<std::size_t>(k - 1)].x, dotAt(w, k).x, 0.01f);
            EXPECT_NEAR(line.positions[static_cast<std::size_t>(k - 1)].y, dotAt(w, k).y, 0.01f);
        }
        EXPECT_EQ(w.logged("has no numbers"), language == 9);
    }
}

TEST(DotsGame, OnlyTheNextDotReactsAndTheFreeEndFollowsTheFinger) {
    MinigameWorld w({.difficulty = 3});
    startAt(w, 1);
    Game6_Dots& game = gameOf(w);
    // Dot 1 is the topmost of its picture, so a point 300 above it is clear of the other dots.
    const glm::vec2 empty = dotAt(w, 1) + glm::vec2(0, 300);  // inside the card, away from every dot

    // A touch away from dot 1 draws nothing, even on dot 3.
    w.tap(dotAt(w, 3));
    EXPECT_EQ(game.NEXT_POINT, 0);
    // Before dot 1 the line already has its two points, start and free end, lying on each other so
    // that nothing is visible.
    EXPECT_EQ(game.lineRenderer->positionCount(), 2);
    EXPECT_EQ(game.lineRenderer->positions[1], game.lineRenderer->positions[0]);

    w.tap(dotAt(w, 1));
    ASSERT_EQ(game.NEXT_POINT, 1);
    // Dot 3 while dot 2 is next: only the free end moves there.
    w.tap(dotAt(w, 3));
    EXPECT_EQ(game.NEXT_POINT, 1);
    // Point 1 is the free end, since one joined dot takes up point 0. It moves to the finger even
    // on a dot that is not due, without joining it.
    EXPECT_NEAR(game.lineRenderer->positions[1].x, dotAt(w, 3).x, 0.01f);
    EXPECT_EQ(numbersSpoken(w).size(), 1u);
    auto* third = game.zona_crear_puntos->child(2)->getComponent<engine::Image>();
    EXPECT_EQ(third->color, Game6_Dots::kWaiting);
    w.tap(empty);
    EXPECT_NEAR(game.lineRenderer->positions[1].y, empty.y, 0.01f);
    // The reached dot fades out and shrinks.
    engine::SceneObject* first = game.zona_crear_puntos->child(0);
    EXPECT_EQ(first->getComponent<engine::Image>()->color, Game6_Dots::kReached);
    EXPECT_FLOAT_EQ(first->transform().localScale().x, 0.6f);
}

TEST(DotsGame, AFastSlidePastADotStillJoinsIt) {
    MinigameWorld w({.difficulty = 3});
    startAt(w, 1);
    Game6_Dots& game = gameOf(w);
    const glm::vec2 a = dotAt(w, 1), b = dotAt(w, 2);
    // One move from dot 1 to well beyond dot 2, in one frame.
    const glm::vec2 beyond = b + glm::normalize(b - a) * 90.0f;
    // Guards the test itself: if the end point lay within dot 2's reach, a plain touch there would
    // join it and the slide would prove nothing.
    ASSERT_FALSE(game.zona_crear_puntos->child(1)->getComponent<engine::CircleCollider2D>()->boundsContain(beyond));
    w.touchDown(0, a);
    w.frame();
    w.touchMove(0, beyond);
    w.frame();
    // At least 2, because the stretch beyond dot 2 may also cross the next dot.
    EXPECT_GE(game.NEXT_POINT, 2);
    EXPECT_EQ(numbersSpoken(w).front(), "sounds/4/1/translate_tts.1");
}

TEST(DotsGame, AMoveToAPointFarOffTheScreenStillJoinsTheDotsOnItsWay) {
    // Straight to the component, as a device that skipped the engine's bounds would give it.
    for (float far : {1e5f, 1e12f, 3e38f}) {
        SCOPED_TRACE(far);
        MinigameWorld w({.difficulty = 3});
        startAt(w, 1);
        Game6_Dots& game = gameOf(w);
        const glm::vec2 a = dotAt(w, 1), b = dotAt(w, 2);
        const glm::vec2 away = a + glm::normalize(b - a) * far;
        game.OnTouchBegin({a, 0});
        game.OnTouchMove({away, 0});
        EXPECT_GE(game.NEXT_POINT, 2);
        EXPECT_TRUE(std::isfinite(game.lineRenderer->positions[static_cast<std::size_t>(game.NEXT_POINT)].x));
    }
}

TEST(DotsGame, TheWayBetweenTwoFingersIsNoSlide) {
    MinigameWorld w({.difficulty = 3});
    startAt(w, 1);
    Game6_Dots& game = gameOf(w);
    const glm::vec2 a = dotAt(w, 1), b = dotAt(w, 2);
    w.touchDown(0, a);
    w.frame();
    // A second finger beyond dot 2, then moving: dot 2 lies between the fingers, not on a slide.
    const glm::vec2 beyond = b + glm::normalize(b - a) * 90.0f;
    w.touchDown(1, beyond);
    w.frame();
    // A move of one pixel makes finger 0 report again. If the game linked consecutive touches
    // without regard to the finger, the way from the second finger back to dot 1 would cross dot 2
    // and NEXT_POINT would be 2.
    w.touchMove(0, a + glm::vec2(1, 0));
    w.frame();
    EXPECT_EQ(game.NEXT_POINT, 1);
}

TEST(DotsGame, TouchesAnywhereOnTheHelpButtonAsDrawnNeverDraw) {
    MinigameWorld w({.difficulty = 2});
    startAt(w, 1);
    Game6_Dots& game = gameOf(w);
    w.tap(dotAt(w, 1));
    const glm::vec2 before(game.lineRenderer->positions[1]);
    // Its drawn corners: bottom-left and top-right; points near each corner and the middle.
    const auto corners = engine::rectOf(*game.btnHelp).worldCorners();
    const glm::vec2 low(corners[0]), high(corners[2]);
    for (glm::vec2 at : {glm::vec2(0.1f, 0.9f), glm::vec2(0.9f, 0.9f), glm::vec2(0.1f, 0.1f), glm::vec2(0.9f, 0.1f),
                         glm::vec2(0.5f)}) {
        const glm::vec2 p = glm::mix(low, high, at);
        EXPECT_TRUE(game.btnHelpCollider->boundsContain(p)) << at.x << ", " << at.y;
        w.tap(p);
        EXPECT_EQ(glm::vec2(game.lineRenderer->positions[1]), before) << at.x << ", " << at.y;
    }
}

// The free end's way along a slide starts where the finger was on this picture, never on the last one's dots.
TEST(DotsGame, ANewPictureStartsEveryFingersPathAfresh) {
    for (bool lifted : {false, true}) {
        SCOPED_TRACE(lifted ? "put down again during the fade" : "held down across pictures");
        MinigameWorld w({.difficulty = 3});
        startAt(w, 1);
        Game6_Dots& game = gameOf(w);
        const int n = game.POINTS_TO_WIN;
        w.touchDown(0, dotAt(w, 1));
        w.frame();
        for (int k = 2; k <= n; ++k) {
            w.touchMove(0, dotAt(w, k));
            w.frame();
        }
        const glm::vec2 last = dotAt(w, n);
        ASSERT_TRUE(game.STOP_GAME);
        if (lifted) {
            w.touchUp(0, last);
            w.frame();
            w.advance(2.0);
            w.touchDown(0, last);  // ids are reused: the same finger id
            w.frame();
        }
        w.advance(4.1);
        ASSERT_FALSE(game.STOP_GAME);
        ASSERT_EQ(game.LEVEL, 2);
        // Past the new dot 1, on the far side from the old last dot: a walk from there would cross it.
        const glm::vec2 first = dotAt(w, 1);
        ASSERT_GT(glm::distance(first, last), 1.0f);
        const glm::vec2 beyond = first + glm::normalize(first - last) * 90.0f;
        ASSERT_FALSE(game.zona_crear_puntos->child(0)->getComponent<engine::CircleCollider2D>()->boundsContain(beyond));
        w.touchMove(0, beyond);
        w.frame();
        EXPECT_EQ(game.NEXT_POINT, 0);
        // The same finger's slides on the new picture still join.
        w.touchMove(0, first);
        w.frame();
        EXPECT_EQ(game.NEXT_POINT, 1);
    }
}

TEST(DotsGame, EachPictureFadesInAndOutThenTheNextFollowsAndTheThirdWins) {
    MinigameWorld w({.difficulty = 3});
    const int total = static_cast<int>(dotLevels().size());
    startAt(w, total - 1);  // the stored level wraps round to the first picture
    Game6_Dots& game = gameOf(w);
    engine::Image& picture = *game.imatge;
    // With nine pictures, for example, this would be 8, 9, 1: the second change passes the end of
    // the table.
    const std::vector<int> pictures = {total - 1, total, 1};
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        SCOPED_TRACE(i);
        ASSERT_EQ(game.LEVEL, pictures[i]);
        EXPECT_EQ(picture.sprite.name, dotLevels()[static_cast<std::size_t>(pictures[i] - 1)].picture);
        EXPECT_EQ(picture.color.a, 0);
        joinAll(w);
        // The checks fall 2.9, 3.5 and 4.1 s after the slide: almost fully in, fading out, and
        // over with the next picture ready. Changing the fade times means moving all three.
        w.advance(2.9);
        EXPECT_GT(picture.color.a, 0.9f);  // nearly in after 3 s
        EXPECT_TRUE(game.STOP_GAME);
        w.advance(0.6);
        EXPECT_LT(picture.color.a, 0.9f);  // on its way out
        w.advance(0.6);
        if (i + 1 < pictures.size()) {
            EXPECT_FALSE(game.STOP_GAME);
            EXPECT_FALSE(game.lineRenderer->loop);
            EXPECT_EQ(w->prefs().getInt(Game6_Dots::kLevelKey), pictures[i + 1]);
        }
    }
    EXPECT_NEAR(game.progress->fillAmount(), 1.0f, 1e-4f);
    EXPECT_TRUE(w.find("WinLayer")->activeSelf());
    // The third picture played is number 1, and winning stores the one after it, so the next visit
    // starts at 2.
    EXPECT_EQ(w->prefs().getInt(Game6_Dots::kLevelKey), 2);
}

TEST(DotsGame, LeavingBeforeTheNextPictureKeepsTheStoredLevel) {
    MinigameWorld w({.difficulty = 3});
    startAt(w, 4);
    joinAll(w);
    // Two seconds is in the middle of the fade. The level is stored when the next picture comes,
    // at about 4 s, so the reload must find 4 again.
    w.advance(2.0);
    w.load("Game6_Dots");
    w.frame();
    EXPECT_EQ(gameOf(w).LEVEL, 4);
}

TEST(DotsGame, HelpByDifficulty) {
    struct Case {
        int difficulty;
        bool buttonShown;
        bool blinks;
    };
    // Difficulty 1 blinks unasked, 2 blinks after the button is pressed, and 3 gives no help.
    for (Case c : {Case{1, false, true}, Case{2, true, false}, Case{3, false, false}}) {
        SCOPED_TRACE(c.difficulty);
        MinigameWorld w({.difficulty = c.difficulty});
        startAt(w, 1);
        Game6_Dots& game = gameOf(w);
        EXPECT_EQ(game.btnHelp->activeSelf(), c.buttonShown);
        w.advance(0.15);
        auto* first = game.zona_crear_puntos->child(0)->getComponent<engine::Image>();
        // Compared with the waiting colour and not with a blink colour, since the moment of the
        // check falls somewhere within a blink.
        EXPECT_EQ(first->color != Game6_Dots::kWaiting, c.blinks);
        if (c.buttonShown) {
            ASSERT_TRUE(w.click("btnHelp"));
            EXPECT_FALSE(game.btnHelp->activeSelf());
            w.advance(0.15);
            EXPECT_NE(first->color, Game6_Dots::kWaiting);
        }
    }
}

TEST(DotsGame, TheBlinkMovesToTheNextDotAndTheHelpButtonReturnsWithEachPicture) {
    MinigameWorld w({.difficulty = 2});
    startAt(w, 1);
    Game6_Dots& game = gameOf(w);
    ASSERT_TRUE(w.click("btnHelp"));
    w.tap(dotAt(w, 1));
    w.advance(0.45);
    auto* second = game.zona_crear_puntos->child(1)->getComponent<engine::Image>();
    EXPECT_NE(second->color, Game6_Dots::kWaiting);
    // The blink must let go of a joined dot, or it would paint over the reached colour.
    EXPECT_EQ(game.zona_crear_puntos->child(0)->getComponent<engine::Image>()->color, Game6_Dots::kReached);
    // The slide starts on dot 1, which is already joined. It does not react again, and the finger
    // goes on to dot 2 as usual.
    joinAll(w);
    w.advance(4.2);
    EXPECT_TRUE(game.btnHelp->activeSelf());
}

TEST(DotsGame, AStoredLevelOutsideThePicturesPlaysTheFirst) {
    // Levels start at 1, so 0 is out of range too. The game falls back to the first picture and
    // stays playable.
    for (int stored : {0, -3, 99}) {
        SCOPED_TRACE(stored);
        MinigameWorld w({.difficulty = 3});
        startAt(w, stored);
        EXPECT_EQ(gameOf(w).LEVEL, 1);
        EXPECT_FALSE(gameOf(w).STOP_GAME);
        EXPECT_TRUE(w.logged("stored level " + std::to_string(stored)));
    }
}

TEST(DotsGame, AMissingTemplateKeepsTheGameLocked) {
    MinigameWorld w({.difficulty = 3});
    const int missing = static_cast<int>(dotLevels().size()) + 1;
    // One past the table is normally out of range. It is accepted here because a picture is added
    // before the first frame, when the game checks the level.
    w->prefs().setInt(Game6_Dots::kLevelKey, missing);
    w.load("Game6_Dots");
    // One more picture than there are templates.
    gameOf(w)._imatges.push_back(engine::picture("nature/cloud"));
    w.frame();
    Game6_Dots& game = gameOf(w);
    // The level passes the range check and fails later, at the template, so there is no fallback
    // to 1.
    EXPECT_EQ(game.LEVEL, missing);
    EXPECT_TRUE(game.STOP_GAME);
    EXPECT_TRUE(w.logged("no dot template 'Level" + std::to_string(missing) + "'"));
    w.tap({640, 360});
    EXPECT_EQ(game.NEXT_POINT, 0);
}

// Every picture's dots lie on the screen, clear of the buttons and the bar,
// and far enough apart that one fingertip never reaches two.
TEST(DotsContent, EveryLevelsDotsFitTheScreenAtEveryShape) {
    for (glm::ivec2 screen : {glm::ivec2(1280, 720), glm::ivec2(1280, 800), glm::ivec2(1024, 768)}) {
        for (int level = 1; level <= static_cast<int>(dotLevels().size()); ++level) {
            SCOPED_TRACE(::testing::Message() << screen.x << "x" << screen.y << " level " << level);
            // A new world for each level and shape, with difficulty 2 so that the help button is
            // there to be measured.
            MinigameWorld w({.screen = screen, .difficulty = 2});
            startAt(w, level);
            Game6_Dots& game = gameOf(w);
            ASSERT_GE(game.POINTS_TO_WIN, 1);
            ASSERT_LE(game.POINTS_TO_WIN, kMaxDots);
            std::vector<engine::Bounds2D> reach;
            for (int k = 0; k < game.POINTS_TO_WIN; ++k)
                reach.push_back(game.zona_crear_puntos->child(static_cast<std::size_t>(k))
                                    ->getComponent<engine::CircleCollider2D>()
                                    ->bounds());
            const engine::Bounds2D help = game.btnHelpCollider->bounds();
            const glm::vec2 exit(w.find("ExitButton")->transform().position());
            for (std::size_t i = 0; i < reach.size(); ++i) {
                EXPECT_GE(reach[i].min.x, 0);
                EXPECT_GE(reach[i].min.y, 0);
                EXPECT_LE(reach[i].max.x, static_cast<float>(screen.x));
                EXPECT_LE(reach[i].max.y, static_cast<float>(screen.y));
                EXPECT_FALSE(help.contains(reach[i].center()));
                EXPECT_GT(glm::distance(reach[i].center(), exit), 150.0f);
                // Compares each pair once. size().x is the full width of a dot's collider: at a
                // width of 60, centres must be more than 60 apart, and two circles of that size
                // then share no point.
                for (std::size_t j = i + 1; j < reach.size(); ++j)
                    EXPECT_GT(glm::distance(reach[i].center(), reach[j].center()), reach[i].size().x)
                        << "dots " << i + 1 << " and " << j + 1;
            }
        }
    }
}

}  // namespace
}  // namespace tumbletop
