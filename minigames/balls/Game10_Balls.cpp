/*
 * Runs the falling-balls game as a chain of timed rounds. llevarINIT starts the first one:
 * showBall colours the holes and lowers the dispenser, and serve then releases a ball in one of
 * their colours. While it is loose, fixedUpdate turns the device's tilt into velocity. The first
 * hole it meets ends the steering in tocadoObjeto, which scores the hole and starts the sinking;
 * ScaleOverTime then leads to the next showBall or to the win layer. STOP_GAME blocks the steering
 * between serves, and holeTaken lets just one hole count per ball.
 */
#include "minigames/balls/Game10_Balls.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/anim/Tweens.h"
#include "engine/art/WordTable.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "hub/GameHelper.h"
#include "hub/ProgressBar.h"
#include "minigames/balls/BallsRules.h"

namespace tumbletop {

namespace {
// Colours are spoken from folder 5 of the shared voices.
constexpr int kColourVoices = 5;
}  // namespace

void Game10_Balls::start() {
    audioSrc = getComponent<engine::AudioSource>();
    // Remembered before any round moves the ball; showBall puts it back here each time.
    if (ball) ballInitPos = ball->transform().localPosition();
    int language = GameHelper::IDIOMA;
    if (language < 1 || language > 6) {
        engine().log().warning("Game10_Balls: language " + std::to_string(language) + " has no voices; using 6");
        language = 6;
    }
    // One clip per colour in the order of listColors, so that CURRENT_COLOR can index both lists.
    arraySonidoColors.clear();
    for (std::size_t i = 0; i < listColors.size(); ++i) {
        arraySonidoColors.push_back(engine().resources().loadClip(
            engine::art::WordTable::resourcePath(kColourVoices, language, static_cast<int>(i))));
    }
}

void Game10_Balls::fixedUpdate() {
    if (!ball) return;
    auto* body = ball->getComponent<engine::Rigidbody2D>();
    if (!body) return;
    // The start layer holds the ball still, like serving and sinking do.
    if (STOP_GAME || (INIT && INIT->activeSelf()) || !ball->activeSelf()) {
        // Written on each held step, because the body would otherwise keep the velocity of its
        // last steered step.
        body->setVelocity(glm::vec2(0));
        return;
    }
    const glm::vec3 a = engine().input().acceleration();
    const glm::vec2 v = balls::steeringVelocity({a.x, a.y}, speed, engine().time().fixedDeltaTime());
    // Along the ball's own axes, in the board's units, then in the world's (screen pixels).
    engine::Transform& t = ball->transform();
    glm::vec3 local = t.localRotation() * glm::vec3(v, 0);
    glm::vec3 world = local;
    // The w of 0 marks a direction: the parent's scale and rotation apply, its position does not.
    // On a parent scaled by 1.5, 100 units a second become 150.
    if (engine::SceneObject* parent = ball->parent())
        world = glm::vec3(parent->transform().localToWorldMatrix() * glm::vec4(local, 0));
    body->setVelocity(glm::vec2(world));

    // The board's edges hold the ball on the screen.
    if (engine::SceneObject* parent = ball->parent()) {
        const glm::vec2 half = engine::rectOf(*parent).size() * 0.5f;
        const glm::vec2 p(t.localPosition());
        const glm::vec2 inside = balls::keepInside(p, half, kBallRadius);
        if (inside != p) {
            t.setLocalPosition({inside, t.localPosition().z});
            // Just the axis that ran over the edge is stopped, so the ball can still roll along
            // it.
            glm::vec2 held = glm::vec2(world);
            if (inside.x != p.x) held.x = 0;
            if (inside.y != p.y) held.y = 0;
            body->setVelocity(held);
        }
    }
}

void Game10_Balls::llevarINIT() {
    if (INIT) INIT->setActive(false);
    showBall();
}

int Game10_Balls::holeCount() const {
    // Capped at the size of array_random10, because showBall and serve index that array by hole
    // number. Without forats the count is 0.
    return forats ? static_cast<int>(std::min<std::size_t>(forats->childCount(), array_random10.size())) : 0;
}

engine::Image* Game10_Balls::ballImage() const {
    return ball ? ball->getComponent<engine::Image>() : nullptr;
}

void Game10_Balls::showBall() {
    STOP_GAME = true;
    if (!ball || !exitBall) return;
    // Hidden before it is moved back. The last round left it shrunk and turned, and fixedUpdate
    // steers along the ball's own axes, so a leftover turn would bend the steering.
    ball->setActive(false);
    ball->transform().setLocalPosition(ballInitPos);
    ball->transform().setLocalScale(glm::vec3(1));
    ball->transform().setLocalRotation(glm::quat(1, 0, 0, 0));

    // Hole k takes the colour numbered array_random10[k], and serve reads the same array, so it
    // must not change in between. If it begins 7, 2, hole 0 gets colour 7 and hole 1 gets colour
    // 2.
    for (int i = 0; i < 10; ++i) array_random10[static_cast<std::size_t>(i)] = i;
    GameHelper::RandomizeArray(array_random10);
    for (int k = 0; k < holeCount(); ++k) {
        const int colour = array_random10[static_cast<std::size_t>(k)];
        if (auto* image = forats->child(static_cast<std::size_t>(k))->getComponent<engine::Image>())
            if (colour < static_cast<int>(listColors.size()))
                image->color = listColors[static_cast<std::size_t>(colour)];
    }

    exitBall->transform().setLocalPosition({0, 360, 0});
    engine::Tweens& tweens = engine().system<engine::Tweens>();
    // The callback holds a Ref and tests it, as the game may be gone when the two seconds are
    // over.
    engine::Ref<Game10_Balls> self = *this;
    tweens.tweenPosition(*exitBall, "MoveObjectOut", {0, 220, 0}, 2, engine::Ease::Linear, [self] {
        if (self) self->serve();
    });
}

void Game10_Balls::serve() {
    engine().system<engine::Tweens>().tweenPosition(*exitBall, "MoveObjectReturn", {0, 360, 0}, 1,
                                                    engine::Ease::Linear);
    // Drawing from the holes' own entries means that some hole matches the ball. With no holes,
    // entry 0 is used.
    const int served = balls::holesServed(holeCount());
    const int r = served > 0 ? engine().random().range(0, served) : 0;
    CURRENT_COLOR = array_random10[static_cast<std::size_t>(r)];
    if (engine::Image* image = ballImage())
        if (CURRENT_COLOR < static_cast<int>(listColors.size()))
            image->color = listColors[static_cast<std::size_t>(CURRENT_COLOR)];
    ball->setActive(true);
    // Without this reset tocadoObjeto would turn away each hole after the first round.
    holeTaken = nullptr;
    STOP_GAME = false;
    if (audioSrc && CURRENT_COLOR < static_cast<int>(arraySonidoColors.size()))
        audioSrc->playOneShot(arraySonidoColors[static_cast<std::size_t>(CURRENT_COLOR)]);
}

void Game10_Balls::tocadoObjeto(engine::SceneObject& gobj) {
    // Only a hole takes the ball, and only the first one it meets.
    if (!forats || gobj.parent() != forats.get() || holeTaken || !ball) return;
    holeTaken = gobj;
    STOP_GAME = true;
    startRoutine(playSoundDelayed(soundIn, 0.5f));

    auto* hole = gobj.getComponent<engine::Image>();
    engine::Image* image = ballImage();
    // Compares the colours on screen, which showBall and serve both take from listColors.
    const bool right = hole && image && engine::sameColor(hole->color, image->color);
    startRoutine(playSoundDelayed(right ? soundBien : soundMal, 2.0f));
    // A right hole steps the bar by 0.2 and a wrong one by -0.05, so four mistakes weigh as much
    // as one right answer.
    stepBar(progress.get(), right ? balls::kRightStep : balls::kWrongStep);

    engine::Tweens& tweens = engine().system<engine::Tweens>();
    // The move takes 0.5 seconds, the same as the wait at the start of ScaleOverTime, so the ball
    // shrinks once it is over the hole.
    tweens.tweenPosition(*ball, "MoveObjectOut", gobj.transform().localPosition(), 0.5f, engine::Ease::Linear);
    const float q = ball->transform().localRotation().z;
    const engine::Camera* camera = engine::Camera::main(engine());
    const glm::vec3 axis = camera ? camera->forward() : glm::vec3(0, 0, 1);
    engine::Ref<engine::SceneObject> turning = ball;
    tweens.tweenFloat(*ball, "RotateIn", q, q + 360, 2, engine::Ease::Linear, [turning, axis](float degrees) {
        if (turning) turning->transform().setLocalRotation(glm::angleAxis(glm::radians(degrees), axis));
    });
    startRoutine(ScaleOverTime(1.5f, ball, glm::vec3(0), false));
}

engine::Routine Game10_Balls::playSoundDelayed(engine::AudioClip clip, float delay) {
    co_await engine::wait::seconds(delay);
    if (audioSrc) audioSrc->playOneShot(clip);
}

// Shrinks or grows obj over time seconds, which must be above 0 because t is divided by it. With
// active false it also ends the round: it hides obj and chooses what comes next.
engine::Routine Game10_Balls::ScaleOverTime(float time, engine::Ref<engine::SceneObject> obj,
                                            glm::vec3 destinationScale, bool active) {
    co_await engine::wait::seconds(0.5);
    if (!obj) co_return;
    const glm::vec3 start = obj->transform().localScale();
    for (float t = 0; t <= time; t += engine().time().deltaTime()) {
        // Tested again after each wait, since the object can disappear between frames.
        if (!obj) co_return;
        obj->transform().setLocalScale(start + (destinationScale - start) * (t / time));
        co_await engine::wait::nextFrame();
    }
    if (active || !obj) co_return;
    obj->setActive(false);
    if (barIsFull(progress ? progress->fillAmount() : 0)) {
        STOP_GAME = true;
        startRoutine("openWinLayer", 2.0f);
    } else {
        // The next round begins about 0.5 + 1.5 + 1 = 3 seconds after the hole was met, when the
        // 2-second turn started there has ended and no longer sets the rotation.
        invoke("showBall", 1);
    }
}

engine::Routine Game10_Balls::openWinLayer(float time) {
    if (audioSrc) audioSrc->playOneShot(soundComplete);
    co_await engine::wait::seconds(time);
    if (WinLayer) WinLayer->setActive(true);
}

// showBall and openWinLayer are started by these names above, and the play button calls llevarINIT
// by name, so a renamed method needs its strings changed too.
void Game10_Balls::describe(engine::TypeBuilder<Game10_Balls>& t) {
    t.op("llevarINIT", &Game10_Balls::llevarINIT);
    t.op("showBall", &Game10_Balls::showBall);
    t.op("openWinLayer", &Game10_Balls::openWinLayer);
    t.field("STOP_GAME", &Game10_Balls::STOP_GAME);
    t.field("speed", &Game10_Balls::speed);
    t.field("CURRENT_COLOR", &Game10_Balls::CURRENT_COLOR);
    t.property("array_random10", [](const Game10_Balls& g) {
        return std::vector<int>(g.array_random10.begin(), g.array_random10.end());
    });
    t.property("progress", [](const Game10_Balls& g) { return g.progress ? g.progress->fillAmount() : 0.0f; });
    t.property("hole", [](const Game10_Balls& g) { return g.holeTaken ? g.holeTaken->name() : std::string(); });
    t.property("ballColour", [](const Game10_Balls& g) {
        // A negative CURRENT_COLOR becomes a huge unsigned number, fails the range test and gives
        // the clear colour.
        const std::size_t i = static_cast<std::size_t>(g.CURRENT_COLOR);
        return i < g.listColors.size() ? g.listColors[i] : engine::colors::clear;
    });
}

}  // namespace tumbletop
