#include "minigames/balls/BallsScene.h"

#include <array>
#include <string>
#include <utility>

#include "engine/anim/AnimationPlayer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/ui/RectTransform.h"
#include "hub/ProgressBar.h"
#include "hub/SafeMargin.h"
#include "hub/SceneKit.h"
#include "minigames/balls/G10_contact_objects.h"
#include "minigames/balls/Game10_Balls.h"
#include "minigames/balls/TiltHowTo.h"

namespace tumbletop {

namespace {

constexpr engine::Color kBoard = engine::rgba8(46, 70, 140);
constexpr engine::Color kRim = engine::rgba8(225, 230, 245);
constexpr engine::Color kPipe = engine::rgba8(170, 180, 200);

// In the order of the spoken colour words: blue, orange, yellow, pink,
// brown, grey, black, white, red, green.
constexpr std::array<engine::Color, 10> kColours = {engine::rgba8(40, 110, 240), engine::rgba8(255, 140, 20),
                                                    engine::rgba8(255, 220, 30), engine::rgba8(255, 130, 190),
                                                    engine::rgba8(140, 85, 40),  engine::rgba8(150, 150, 155),
                                                    engine::rgba8(20, 20, 25),   engine::rgba8(255, 255, 255),
                                                    engine::rgba8(230, 30, 40),  engine::rgba8(40, 180, 60)};

constexpr float kHole = 140;
constexpr std::array<glm::vec2, 6> kHoles = {{{-340, -76}, {0, -76}, {340, -76}, {-340, -250}, {0, -250}, {340, -250}}};

// A round picture in one colour: drawn from the picture cache, far cheaper
// on a software screen than a rounded panel of the same size.
engine::Image& disc(engine::SceneObject& parent, std::string name, float size, glm::vec2 at, engine::Color color) {
    engine::Image& image = makePicture(parent, std::move(name), "circle/white", glm::vec2(size), at);
    image.sprite = engine::silhouetteOf("circle/white");
    image.color = color;
    return image;
}

// The holes "forats" on the board, each over a light rim that keeps black
// and blue holes visible.
engine::SceneObject& holes(engine::SceneObject& board) {
    for (std::size_t k = 0; k < kHoles.size(); ++k) {
        disc(board, "Rim" + std::to_string(k), kHole + 16, kHoles[k], kRim);
    }
    engine::SceneObject& forats = makeFilling(board, "forats");
    for (std::size_t k = 0; k < kHoles.size(); ++k) {
        engine::Image& hole = disc(forats, "Hole" + std::to_string(k), kHole, kHoles[k], engine::colors::white);
        // The ball drops in once it is well over the hole, not when it brushes its edge.
        auto& mouth = hole.object().addComponent<engine::CircleCollider2D>();
        mouth.radius = kHole * 0.3f;
        mouth.isTrigger = true;
    }
    return forats;
}

// Tips from side to side, as a hand tilts a phone.
void rock(engine::SceneObject& o) {
    auto& clips = o.addComponent<engine::AnimationPlayer>();
    clips.clips = {{"rock", 2.0f, true, {}, {}, {{0, {0, 0, 18}}, {1.0f, {0, 0, -18}}, {2.0f, {0, 0, 18}}}, {}}};
    clips.playAutomatically = true;
}

// Slides one way and back, a finger dragging the mouse held down.
void drag(engine::SceneObject& o) {
    const glm::vec3 at = o.transform().localPosition();
    auto& clips = o.addComponent<engine::AnimationPlayer>();
    clips.clips = {
        {"drag",
         2.0f,
         true,
         {{0, at + glm::vec3(-60, 30, 0)}, {1.0f, at + glm::vec3(60, -30, 0)}, {2.0f, at + glm::vec3(-60, 30, 0)}},
         {},
         {},
         {}}};
    clips.playAutomatically = true;
}

engine::SceneObject& startLayer(engine::SceneObject& canvas, Game10_Balls& game) {
    engine::SceneObject& layer = makeFilling(canvas, "INIT");
    layer.addComponent<engine::Image>().color = palette::backdrop;
    makePanel(layer, "Card", {680, 440}, {0, -4}, palette::card, 48).raycastTarget = false;  // clear of the home button on 4:3
    // How to roll the ball, in pictures: a phone rocking where there is a
    // motion sensor; elsewhere the four arrow keys and a hand dragging.
    engine::SceneObject& bySensor = makeElement(layer, "BySensor", {600, 240}, {0, 96});
    makePicture(bySensor, "Ball", "object/ball", {90, 90}, {-150, 0});
    engine::Image& phone = makePicture(bySensor, "Phone", "object/phone", {170, 170}, {90, 0});
    rock(phone.object());

    engine::SceneObject& byHand = makeElement(layer, "ByHand", {600, 240}, {0, 96});
    makePicture(byHand, "Ball", "object/ball", {90, 90}, {-150, 0});
    const std::pair<const char*, glm::vec2> arrows[] = {
        {"left", {-1, 0}}, {"right", {1, 0}}, {"up", {0, 1}}, {"down", {0, -1}}};
    for (auto [name, way] : arrows)
        makePicture(byHand, std::string("Arrow_") + name, std::string("arrow/") + name, {64, 64},
                    glm::vec2(-150, 0) + way * 84.0f);
    // A finger pulling a ball along: the mouse held down and dragged.
    engine::SceneObject& pull = makeElement(byHand, "Drag", {160, 160}, {150, 0});
    makePicture(pull, "Ball", "object/ball", {70, 70}, {0, 0}).color.a = 0.8f;
    makePicture(pull, "Hand", "body/finger", {110, 110}, {30, -55});
    drag(pull);

    auto& howTo = layer.addComponent<TiltHowTo>();
    howTo.bySensor = bySensor;
    howTo.byHand = byHand;
    bySensor.setActive(false);

    engine::Button& play = makeButton(layer, "BtnPlay", "ui/play", {240, 170}, {0, -110}, palette::go);
    play.onClick.addCall(game, "llevarINIT");
    return layer;
}

}  // namespace

void buildBallsScene(engine::Engine& engine) {
    engine::SceneObject& canvas = createGameCanvas(engine, kBoard);
    // A plain board: the sky's sun and hills would look like holes. The
    // camera clears the screen in the board's colour, so nothing need cover it.
    if (engine::SceneObject* back = canvas.findChild("Background")) back->setActive(false);
    // The ball, the holes and the board share the canvas's units.
    engine::SceneObject& board = makeFilling(canvas, "Board");

    engine::SceneObject& forats = holes(board);

    engine::Image& pipe = makePanel(board, "exitBall", {180, 160}, {0, 360}, kPipe, 30);
    pipe.raycastTarget = false;
    makePanel(pipe.object(), "Mouth", {120, 30}, {0, -70}, engine::rgba8(60, 60, 80), 15).raycastTarget = false;

    engine::Image& ball = disc(board, "ball", Game10_Balls::kBallRadius * 2, {0, 90}, engine::colors::white);
    makePicture(ball.object(), "Shine", "nature/sparkles", {36, 36}, {-16, 16});
    auto& body = ball.object().addComponent<engine::Rigidbody2D>();
    body.gravityScale = 0;
    body.freezeRotation = true;
    body.neverSleep = true;  // it waits still over the dispenser, then meets the holes
    auto& trigger = ball.object().addComponent<engine::CircleCollider2D>();
    trigger.radius = Game10_Balls::kBallRadius * 0.66f;
    trigger.isTrigger = true;
    ball.object().setActive(false);

    engine::SceneObject& gameObject = makeElement(canvas, "Balls", {10, 10});
    gameObject.addComponent<engine::AudioSource>();
    auto& game = gameObject.addComponent<Game10_Balls>();
    ball.object().addComponent<G10_contact_objects>().scripGame = game;
    game.ball = ball.object();
    game.exitBall = pipe.object();
    game.forats = forats;
    game.listColors.assign(kColours.begin(), kColours.end());
    game.soundIn = engine.resources().loadClip("sounds/sfx/dropin");
    game.soundBien = engine.resources().loadClip("sounds/sfx/right");
    game.soundMal = engine.resources().loadClip("sounds/sfx/wrong");
    game.soundComplete = engine.resources().loadClip("sounds/sfx/goal");

    addExitButton(canvas);
    // In the top-right corner, clear of the dispenser on 4:3 screens too.
    engine::SceneObject& corner = makeElement(canvas, "ProgressCorner", {320, 64}, {-kSafeMargin, -kSafeMargin - 20}, anchor::topRight);
    game.progress = makeProgressBar(corner, "Progress", {320, 64}, {0, 0}, anchor::center, engine::rgba8(255, 200, 40));
    game.INIT = startLayer(canvas, game);
    game.WinLayer = createResultOverlay(engine, canvas, true, "WinLayer");
}

}  // namespace tumbletop
