/*
 * Builds the maze game's objects in code and hands them to the Game9_Maze component, which runs
 * the game. The board holds the grid for the cells, while a second object of the same size carries
 * the component, its audio source, both triggers, the markers and the ball. References are filled
 * in at the end, once the objects they point to exist. Walls are not built here: the component
 * receives a template for one cell.
 */
#include "minigames/maze/MazeScene.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/physics2d/TargetJoint2D.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "hub/SceneKit.h"
#include "minigames/maze/Game9_Maze.h"

namespace tumbletop {

namespace {

constexpr engine::Color kBackground = engine::rgba8(120, 205, 160);
constexpr engine::Color kFloor = engine::rgba8(255, 248, 220);
constexpr engine::Color kWall = engine::rgba8(120, 80, 200);
constexpr engine::Color kBall = engine::rgba8(255, 90, 60);

// One board cell: four sides, each a rounded bar with its collider. The game
// sizes and places them for the board's cell size.
engine::Prefab field2dTemplate() {
    return engine::Prefab{"Field2D", [](engine::SceneObject& root) {
                              engine::rectOf(root);
                              // The game's cell layout relies on these four names, so they must
                              // stay as they are.
                              for (const char* side : {"N", "S", "E", "W"}) {
                                  engine::SceneObject& o = root.engine().createObject(side, &root);
                                  engine::rectOf(o);
                                  auto& bar = o.addComponent<engine::Image>();
                                  bar.color = kWall;
                                  bar.raycastTarget = false;
                                  o.addComponent<engine::BoxCollider2D>();
                              }
                          }};
}

engine::SceneObject& makeBall(engine::SceneObject& parent) {
    engine::SceneObject& ball = makeElement(parent, "ball", glm::vec2(40));
    auto& look = ball.addComponent<engine::Image>();
    look.color = kBall;
    look.raycastTarget = false;
    auto& body = ball.addComponent<engine::Rigidbody2D>();
    body.gravityScale = 0;  // the board lies flat
    // The body may be pushed about by walls but does not spin, so its picture stays upright.
    body.freezeRotation = true;
    body.linearDrag = 1;
    ball.addComponent<engine::CircleCollider2D>().friction = 0;  // slides along walls
    // The ball is pulled by a force instead of being placed at the finger, so walls can still stop
    // it.
    auto& spring = ball.addComponent<engine::TargetJoint2D>();
    spring.frequency = 5;
    // A ratio of 1 is critical damping: the ball settles on its target without swinging past it.
    spring.dampingRatio = 1;
    // The cap limits how hard a distant finger can press the ball against a wall.
    spring.maxForce = 400;
    return ball;
}

}  // namespace

void buildMazeScene(engine::Engine& engine) {
    engine::SceneObject& canvas = createGameCanvas(engine, kBackground);

    engine::SceneObject& board = makeElement(canvas, "Board", glm::vec2(Game9_Maze::kBoardHeight));
    auto& floor = board.addComponent<engine::Image>();
    floor.color = kFloor;
    floor.cornerRadius = 10;
    floor.raycastTarget = false;
    board.addComponent<engine::GridLayoutGroup>();

    engine::SceneObject& mazeObject = makeElement(canvas, "Maze", glm::vec2(Game9_Maze::kBoardHeight));
    auto& game = mazeObject.addComponent<Game9_Maze>();
    mazeObject.addComponent<engine::AudioSource>();
    // Both triggers sit on the object that carries the game component, where its onTriggerEnter2D
    // can receive their contacts. As triggers they report the ball without blocking it.
    auto& keyTrigger = mazeObject.addComponent<engine::CircleCollider2D>();
    keyTrigger.isTrigger = true;
    auto& exitTrigger = mazeObject.addComponent<engine::BoxCollider2D>();
    exitTrigger.isTrigger = true;
    // The exit starts off so that a ball crossing it before the key is taken does not win.
    exitTrigger.setEnabled(false);

    engine::Image& in = makePicture(mazeObject, "IN", "object/door", glm::vec2(60));
    engine::Image& out =
        makePanel(mazeObject, "OUT", glm::vec2(60), glm::vec2(0), engine::rgba8(255, 220, 120, 160), 12);
    engine::Image& house = makePicture(out.object(), "house", "object/house_garden", glm::vec2(0));
    engine::RectTransform& houseRect = engine::rectOf(house.object());
    // The house fills OUT, so it follows whatever size OUT is given.
    houseRect.stretchToParent();
    engine::Image& key = makePicture(mazeObject, "KEY", "object/key", glm::vec2(60));
    engine::SceneObject& ball = makeBall(mazeObject);

    engine::Button& exit = addExitButton(canvas);

    game.board = board;
    // The exit button has to exist by now: the board is placed so that it keeps clear of the
    // objects in this list.
    game.keepClearOf.push_back(exit.object());
    game.field2d = field2dTemplate();
    game.IN = in.object();
    game.OUT = out.object();
    game.KEY = key.object();
    game.ball = ball;
    game.keyTrigger = keyTrigger;
    game.exitTrigger = exitTrigger;
    game.soundAcierto = engine.resources().loadClip("sounds/sfx/coin");
    game.soundComplete = engine.resources().loadClip("sounds/sfx/goal");
    game.WinLayer = createResultOverlay(engine, canvas, true, "WinLayer");
}

}  // namespace tumbletop
