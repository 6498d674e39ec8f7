/*
 * Builds a random maze fitted to the screen's shape and lets one finger drag a ball through it,
 * first to the key and then to the exit. start() calls sizeBoard(), buildBoard() and CreateInOut()
 * in that order, since the later steps read the width, height and sizeCell set by the first.
 * Touches do not move the ball directly; they move the target of its joint, and physics does the
 * rest. Trigger contacts drive the progress through DOOR_OPEN and _WIN_GAME, while _STOP_GAME
 * makes the touch handlers ignore input.
 */
#include "minigames/maze/Game9_Maze.h"

#include <algorithm>
#include <limits>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/TargetJoint2D.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "hub/GameHelper.h"
#include "minigames/maze/MazeLayout.h"

namespace tumbletop {

using engine::SceneObject;

namespace {
// The key's column is drawn from [1, width - 1), so narrower boards cannot
// keep it off the first and last columns.
constexpr int kNarrowestBoard = 3;
// This order is shared by the wall array, the places in layoutSides() and the k < 2 tests: indices
// 0 and 1 are horizontal walls, 2 and 3 vertical ones.
constexpr const char* kSides[4] = {"N", "S", "E", "W"};
}  // namespace

// Each handler added here is removed in onDisable(), so the two lists must be kept alike or a
// disabled maze would still receive touches.
void Game9_Maze::onEnable() {
    TouchScript::OnTouchBegin.add(this, &Game9_Maze::OnTouchBegin);
    TouchScript::OnTouchMove.add(this, &Game9_Maze::OnTouchMove);
    TouchScript::OnTouchEnd.add(this, &Game9_Maze::OnTouchEnd);
}

void Game9_Maze::onDisable() {
    TouchScript::OnTouchBegin.remove(this, &Game9_Maze::OnTouchBegin);
    TouchScript::OnTouchMove.remove(this, &Game9_Maze::OnTouchMove);
    TouchScript::OnTouchEnd.remove(this, &Game9_Maze::OnTouchEnd);
}

void Game9_Maze::start() {
    audioSrc = getComponent<engine::AudioSource>();
    // The parts tested here are used without further checks later on. The audio source, the ball's
    // joint and the win layer are optional and tested at each use.
    if (!board || !ball || !IN || !OUT || !KEY || !keyTrigger || !exitTrigger || !field2d.valid()) {
        engine().log().error(
            "Game9_Maze: the scene lacks its board, ball, markers, triggers or cell template; "
            "the maze stays locked");
        return;
    }
    ballTarget = ball->getComponent<engine::TargetJoint2D>();
    sizeBoard();
    buildBoard();
    CreateInOut();
    // Unlocked last, once the ball and its target have their starting place.
    _STOP_GAME = false;
}

// Difficulty picks the rows, the screen's aspect the columns. On a 16:9 screen with 7 rows, 1.78 *
// 7 = 12.4 is cut to 12 columns.
void Game9_Maze::sizeBoard() {
    const engine::Screen& screen = engine().screen();
    switch (GameHelper::DIFICULTAD) {
        case 1:
            height = 5;
            break;
        case 2:
            height = 7;
            break;
        case 3:
            height = 15;
            break;
        default:
            break;  // keeps the configured rows
    }
    // Must precede the division by height below; a configured value can arrive here through the
    // default case.
    if (height < 1) {
        engine().log().warning("Game9_Maze: " + std::to_string(height) + " rows cannot be drawn; using 7");
        height = 7;
    }
    const float aspect =
        screen.height > 0 ? static_cast<float>(screen.width) / static_cast<float>(screen.height) : 16.0f / 9.0f;
    width = static_cast<int>(aspect * static_cast<float>(height));
    // A 400x800 screen with 5 rows gives 0.5 * 5, cut to 2 columns, and is raised to 3.
    if (width < kNarrowestBoard) {
        engine().log().warning("Game9_Maze: a " + std::to_string(screen.width) + "x" + std::to_string(screen.height) +
                               " screen gives " + std::to_string(width) + " columns; using " +
                               std::to_string(kNarrowestBoard));
        width = kNarrowestBoard;
    }
    // Rows alone decide the cell size, so the board keeps the same height at every difficulty and
    // more rows mean smaller cells.
    sizeCell = kBoardHeight / static_cast<float>(height);

    if (auto* grid = board->getComponent<engine::GridLayoutGroup>()) {
        // Fixed rows and zero spacing make the cells touch, which columnCentre() and rowCentre()
        // count on when they place things by cell.
        grid->constraint = engine::GridLayoutGroup::Constraint::FixedRowCount;
        grid->constraintCount = height;
        grid->cellSize = glm::vec2(sizeCell);
        grid->spacing = glm::vec2(0);
    }
    engine::rectOf(*board).setSize({sizeCell * static_cast<float>(width), sizeCell * static_cast<float>(height)});
    // Comes after setSize(), because the free spot is searched for with the board's new size.
    placeBoardClearOfButtons();
}

// The board and this object (the markers' and triggers' parent) share one
// centre, so both move together.
void Game9_Maze::placeBoardClearOfButtons() {
    SceneObject* canvas = board->parent();
    // The position found is in the canvas's space and is set as a local position on both objects,
    // so it fits only if both are direct children of that canvas.
    if (!canvas || canvas != object().parent()) return;
    const engine::Transform& space = canvas->transform();
    auto inCanvas = [&space](SceneObject& o) {
        // Starts inverted, with min at the largest float and max at the lowest, so the first
        // corner replaces both.
        LayoutRect r{glm::vec2(std::numeric_limits<float>::max()), glm::vec2(std::numeric_limits<float>::lowest())};
        for (const glm::vec3& corner : engine::rectOf(o).worldCorners()) {
            const glm::vec2 p(space.inverseTransformPoint(corner));
            r.min = glm::min(r.min, p);
            r.max = glm::max(r.max, p);
        }
        return r;
    };
    std::vector<LayoutRect> avoid;
    for (const auto& button : keepClearOf)
        if (button && button->activeInHierarchy()) avoid.push_back(inCanvas(*button));
    const glm::vec2 centre = placeBoard(inCanvas(*canvas), engine::rectOf(*board).size(), avoid, kButtonGap);
    board->transform().setLocalPosition(glm::vec3(centre, 0));
    transform().setLocalPosition(glm::vec3(centre, 0));
}

// The maze exists just long enough to be copied into scene objects. Cells are created row by row,
// and the random source is the engine's own, passed in as a function.
void Game9_Maze::buildBoard() {
    engine::Random& random = engine().random();
    mazeInstance =
        std::make_unique<Maze>(IntVector2{width, height}, [&random](int lo, int hi) { return random.range(lo, hi); });
    mazeInstance->Generate();
    for (int i = 0; i < height; ++i) {
        for (int j = 0; j < width; ++j) {
            // GetCell() takes column first, then row. A missing cell is drawn with all four walls
            // closed.
            const MazeCell* cell = mazeInstance->GetCell({j, i});
            // BoardWallArray reads South, North, West, East: the sides N, S, E, W of the board cell.
            std::array<int, 4> arrayPareds = cell ? BoardWallArray(*cell) : std::array<int, 4>{1, 1, 1, 1};
            CreateMazeField(arrayPareds, i, j);
        }
    }
    mazeInstance->Delete();
    mazeInstance.reset();
    // Place the cells now: the first physics step comes before the layout pass.
    if (auto* grid = board->getComponent<engine::GridLayoutGroup>()) grid->layoutNow();
}

// Copies the template for row i, column j. A 0 in arrayPareds means an open side: its image is
// switched off and its collider becomes a trigger, which lets the ball pass.
void Game9_Maze::CreateMazeField(const std::array<int, 4>& arrayPareds, int i, int j) {
    SceneObject& cell = engine().instantiate(field2d);
    cell.setParent(board.get(), true);
    cell.transform().setLocalScale(glm::vec3(1));
    engine::rectOf(cell).setSize(glm::vec2(sizeCell));
    layoutSides(cell);
    for (int k = 0; k < 4; ++k) {
        SceneObject* side = cell.findChild(kSides[k]);
        if (!side) continue;
        auto* collider = side->getComponent<engine::BoxCollider2D>();
        if (arrayPareds[static_cast<std::size_t>(k)] == 0) {
            if (auto* image = side->getComponent<engine::Image>()) image->setEnabled(false);
            if (collider) collider->isTrigger = true;
        }
        // The collider is sized apart from the drawn wall. In a cell of 100 it is 110 long and 5
        // thick, reaching 5 units past each corner so that neighbouring walls overlap.
        if (collider) collider->size = k < 2 ? glm::vec2(sizeCell + 10, 5) : glm::vec2(5, sizeCell + 10);
    }
    cell.setName(std::to_string(i) + "," + std::to_string(j));
}

// "N" towards the row above, "S" the row below, "E" the previous column
// (to the left) and "W" the next one: each on the boundary it stands for.
void Game9_Maze::layoutSides(SceneObject& cell) const {
    const float half = sizeCell * 0.5f;
    // Wall thickness follows the cell within limits: a cell of 100 gives 12, one of 40 gives 4.8,
    // raised to 6, and one of 200 gives 24, cut to 14.
    const float thickness = std::clamp(sizeCell * 0.12f, 6.0f, 14.0f);
    const glm::vec2 places[4] = {{0, half}, {0, -half}, {-half, 0}, {half, 0}};
    for (int k = 0; k < 4; ++k) {
        SceneObject* side = cell.findChild(kSides[k]);
        if (!side) continue;
        side->transform().setLocalPosition(glm::vec3(places[k], 0));
        glm::vec2 size =
            k < 2 ? glm::vec2(sizeCell + thickness, thickness) : glm::vec2(thickness, sizeCell + thickness);
        engine::rectOf(*side).setSize(size);
        if (auto* image = side->getComponent<engine::Image>()) image->cornerRadius = thickness * 0.5f;
    }
}

// Gives x relative to the board's centre. With 5 columns, column 2 lies at 0; with 12, the
// half-cell shift puts column 0 at -5.5 cells and column 11 at 5.5.
float Game9_Maze::columnCentre(int c) const {
    const float shift = width % 2 == 1 ? 0.0f : 0.5f;
    return sizeCell * (static_cast<float>(c - width / 2) + shift);
}

// Negated because rows count downwards while y grows upwards: of 7 rows, row 0 lies 3 cells above
// the centre.
float Game9_Maze::rowCentre(int r) const {
    const float shift = height % 2 == 1 ? 0.0f : 0.5f;
    return -sizeCell * (static_cast<float>(r - height / 2) + shift);
}

// Entrance and exit rows are drawn independently, in the first and last columns. Positions and
// trigger offsets use the same cell centres, which holds because this object shares the board's
// centre.
void Game9_Maze::CreateInOut() {
    engine::Random& random = engine().random();
    const float s = sizeCell;
    const int a = random.range(0, height);
    const int b = random.range(0, height);
    const glm::vec2 marker(s - 10);

    engine::rectOf(*IN).setSize(marker);
    IN->transform().setLocalPosition({columnCentre(0) + 10, rowCentre(a), 0});
    engine::rectOf(*OUT).setSize(marker);
    OUT->transform().setLocalPosition({columnCentre(width - 1) - 10, rowCentre(b), 0});
    // The trigger is a full cell moved 10 units outwards, so it begins 10 units inside the exit
    // cell's inner boundary.
    exitTrigger->size = glm::vec2(s);
    exitTrigger->offset = {columnCentre(width - 1) + 10, rowCentre(b)};

    // In a cell of 100 the ball is 85.5 across. Half of that goes to both the image's corners and
    // the collider, so the drawn circle and the physical one agree.
    const float d = (s - 10) * 0.95f;
    engine::rectOf(*ball).setSize(glm::vec2(d));
    if (auto* image = ball->getComponent<engine::Image>()) image->cornerRadius = d * 0.5f;
    if (auto* circle = ball->getComponent<engine::CircleCollider2D>()) circle->radius = d * 0.5f;
    // The ball starts in the middle of the entrance cell, clear of its walls
    // (at the entrance marker's 10 units off centre it would touch the side).
    ball->transform().setLocalPosition({columnCentre(0), rowCentre(a), 0});
    // Without this the joint would pull the ball towards an old target before the first touch. The
    // target is in world space, hence position() and not localPosition().
    if (ballTarget) ballTarget->target = glm::vec2(ball->transform().position());

    if (SceneObject* house = OUT->findChild("house")) house->setActive(false);
    keyTrigger->setEnabled(true);
    KEY->setActive(true);

    // Keeps the key out of the entrance and exit columns; with 3 columns the range [1, 2) leaves
    // just column 1.
    const int k = random.range(1, width - 1);
    const int r = random.range(0, height);
    engine::rectOf(*KEY).setSize(marker);
    KEY->transform().setLocalPosition({columnCentre(k), rowCentre(r), 0});
    // Slightly less than half a cell, 45.5 in a cell of 100, so the trigger stays within the key's
    // own cell.
    keyTrigger->radius = s / 2.2f;
    keyTrigger->offset = {columnCentre(k), rowCentre(r)};
}

// A fingerID of -1 means that no finger holds the ball. The first finger down takes it, and others
// are ignored until that one lifts.
void Game9_Maze::OnTouchBegin(const TouchData& sendObject) {
    if (_STOP_GAME) return;
    const int finger = sendObject.fingerId;
    if (fingerID != -1 && fingerID != finger) return;
    if (ballTarget) ballTarget->target = sendObject.position;
    fingerID = finger;
}

void Game9_Maze::OnTouchMove(const TouchData& sendObject) {
    if (_STOP_GAME || sendObject.fingerId != fingerID) return;
    if (ballTarget) ballTarget->target = sendObject.position;
}

void Game9_Maze::OnTouchEnd(const TouchData& sendObject) {
    if (_STOP_GAME) return;
    // The target stays: the ball settles where it was last pulled to.
    if (sendObject.fingerId == fingerID) fingerID = -1;
}

// The first accepted contact opens the door: the key goes, the house appears and the exit trigger
// is enabled. The next one wins. Other colliders are filtered out, as open maze sides are triggers
// too.
void Game9_Maze::onTriggerEnter2D(const engine::Contact2D& contact) {
    if (contact.collider != keyTrigger.get() && contact.collider != exitTrigger.get()) return;
    if (_WIN_GAME) return;
    if (!DOOR_OPEN) {
        DOOR_OPEN = true;
        if (audioSrc) audioSrc->playOneShot(soundAcierto);
        keyTrigger->setEnabled(false);
        KEY->setActive(false);
        if (SceneObject* house = OUT->findChild("house")) house->setActive(true);
        exitTrigger->setEnabled(true);
        return;
    }
    if (audioSrc) audioSrc->playOneShot(soundComplete);
    // Set before the delay, so neither touches nor a repeated contact can act while the win layer
    // is pending.
    _STOP_GAME = true;
    _WIN_GAME = true;
    startRoutine("openWinLayer", 1.5f);
}

engine::Routine Game9_Maze::openWinLayer(float time) {
    co_await engine::wait::seconds(time);
    _STOP_GAME = true;
    if (WinLayer) WinLayer->setActive(true);
}

// startRoutine() finds openWinLayer by the name registered here, so the two strings must match.
void Game9_Maze::describe(engine::TypeBuilder<Game9_Maze>& t) {
    t.op("openWinLayer", &Game9_Maze::openWinLayer);
    t.field("_STOP_GAME", &Game9_Maze::_STOP_GAME);
    t.field("_WIN_GAME", &Game9_Maze::_WIN_GAME);
    t.field("width", &Game9_Maze::width);
    t.field("height", &Game9_Maze::height);
    t.field("sizeCell", &Game9_Maze::sizeCell);
    t.field("DOOR_OPEN", &Game9_Maze::DOOR_OPEN);
    t.field("fingerID", &Game9_Maze::fingerID);
    t.field("WinLayer", &Game9_Maze::WinLayer);
    t.field("IN", &Game9_Maze::IN);
    t.field("OUT", &Game9_Maze::OUT);
    t.field("KEY", &Game9_Maze::KEY);
    t.field("ball", &Game9_Maze::ball);
}

}  // namespace tumbletop
