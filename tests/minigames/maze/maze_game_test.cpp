// The maze scene: the board the generator's walls become, the markers, the
// ball on its spring, the key and the exit, played with fingers.
#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/TargetJoint2D.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "minigames/maze/Game9_Maze.h"
#include "tests/minigames/MinigameWorld.h"

namespace tumbletop {
namespace {

using testing::MinigameSettings;
using testing::MinigameWorld;

// Loads the maze scene over many seeds, screens and difficulties, and compares the game's fields
// with what its scene objects show. readBoard turns the side colliders into a Board of open flags;
// expectPerfect judges that board, and solve finds a route through it for dragAlong to follow with
// a simulated finger. Three kinds of coordinates meet here: rows and columns counted from the top
// left, board units with the origin at the board's centre and y upwards, and screen pixels for
// touches, world positions and the spring's target. A frame must run after loading before the
// board is read, because the maze is made in it.
constexpr const char* kSides[4] = {"N", "S", "E", "W"};
// The values index both kSides and the arrays in Board::open, so the two lists must keep the same
// order. Unlike on a map, E is the left side of a cell and W the right.
enum Side { N, S, E, W };

// What the board shows: which sides of which cells are open, read from the
// board cells' colliders and images.
struct Board {
    int width = 0, height = 0;
    std::vector<std::array<bool, 4>> open;  // [row * width + column]
    // Row and column must lie on the board, as the index is not checked. On a board 8 wide, row 2,
    // column 3 is entry 2 * 8 + 3 = 19.
    bool isOpen(int row, int column, Side side) const {
        return open[static_cast<std::size_t>(row * width + column)][side];
    }
};

Game9_Maze& gameOf(MinigameWorld& w) {
    auto* game = w.get<Game9_Maze>("Canvas/Maze");
    EXPECT_NE(game, nullptr);
    return *game;
}

// Cells are found by name: "3,4" is row 3, column 4.
engine::SceneObject& cellAt(MinigameWorld& w, int row, int column) {
    engine::SceneObject* cell = w.find("Canvas/Board")->findChild(std::to_string(row) + "," + std::to_string(column));
    EXPECT_NE(cell, nullptr) << row << "," << column;
    return *cell;
}

Board readBoard(MinigameWorld& w) {
    Game9_Maze& game = gameOf(w);
    Board b{game.width, game.height, {}};
    // The cells are looked up by name below, so surplus children would go unnoticed without this
    // count.
    EXPECT_EQ(w.find("Canvas/Board")->childCount(), static_cast<std::size_t>(b.width * b.height));
    for (int i = 0; i < b.height; ++i) {
        for (int j = 0; j < b.width; ++j) {
            std::array<bool, 4> sides{};
            for (int k = 0; k < 4; ++k) {
                engine::SceneObject* side = cellAt(w, i, j).findChild(kSides[k]);
                auto* collider = side->getComponent<engine::BoxCollider2D>();
                // A trigger collider reports contact but does not block, so a trigger is an open
                // side and a solid collider is a wall.
                sides[static_cast<std::size_t>(k)] = collider->isTrigger;
                // The drawn wall and the solid collider go together.
                EXPECT_EQ(side->getComponent<engine::Image>()->enabled(), !collider->isTrigger);
            }
            // Cells are added row by row, the order that Board::isOpen counts on.
            b.open.push_back(sides);
        }
    }
    return b;
}

// The maze is perfect: a closed boundary, every inner wall seen alike from
// both sides, width × height − 1 passages, every cell reachable.
void expectPerfect(const Board& b) {
    for (int j = 0; j < b.width; ++j) {
        EXPECT_FALSE(b.isOpen(0, j, N));
        EXPECT_FALSE(b.isOpen(b.height - 1, j, S));
    }
    // E faces the previous column, so it is the outer side of column 0, and W is the outer side of
    // the last column.
    for (int i = 0; i < b.height; ++i) {
        EXPECT_FALSE(b.isOpen(i, 0, E));
        EXPECT_FALSE(b.isOpen(i, b.width - 1, W));
    }
    int passages = 0;
    for (int i = 0; i < b.height; ++i) {
        for (int j = 0; j < b.width; ++j) {
            if (i > 0) {
                EXPECT_EQ(b.isOpen(i, j, N), b.isOpen(i - 1, j, S));
            }
            if (j > 0) {
                EXPECT_EQ(b.isOpen(i, j, E), b.isOpen(i, j - 1, W));
            }
            // Counting only S and W takes each inner passage once, from the cell above it or to
            // its left. The matching N and E sides were compared above and would count it twice.
            passages += b.isOpen(i, j, S) + b.isOpen(i, j, W);
        }
    }
    // This count together with full reachability rules out loops: 8 by 5 cells need 39 passages.
    // One more would close a ring, and one fewer would cut some cell off.
    EXPECT_EQ(passages, b.width * b.height - 1);
    std::vector<bool> seen(static_cast<std::size_t>(b.width * b.height), false);
    std::deque<std::pair<int, int>> queue{{0, 0}};
    seen[0] = true;
    int reached = 0;
    while (!queue.empty()) {
        auto [i, j] = queue.front();
        queue.pop_front();
        ++reached;
        const std::pair<Side, std::pair<int, int>> steps[] = {
            {N, {i - 1, j}}, {S, {i + 1, j}}, {E, {i, j - 1}}, {W, {i, j + 1}}};
        for (auto& [side, next] : steps) {
            // A closed side is skipped before its neighbour's index is formed, since beyond the
            // boundary there is no cell to index.
            if (!b.isOpen(i, j, side)) continue;
            const auto index = static_cast<std::size_t>(next.first * b.width + next.second);
            if (seen[index]) continue;
            // Marked when queued rather than when taken out, so a cell enters the queue once and
            // reached counts cells, not visits.
            seen[index] = true;
            queue.push_back(next);
        }
    }
    EXPECT_EQ(reached, b.width * b.height);
}

// Rows by difficulty, columns by the screen's shape, every time a perfect maze.
TEST(MazeBoard, SizedByDifficultyAndScreenAndAlwaysPerfect) {
    struct Case {
        glm::ivec2 screen;
        int difficulty;
        int rows, columns;
        float cell;
    };
    // The board is 570 units tall at each difficulty, so a cell is 570 / rows: 5 rows give 114 and
    // 15 give 38. The width follows from the columns, as in 26 * 38 = 988.
    for (Case k :
         {Case{{1280, 720}, 1, 5, 8, 114}, Case{{1280, 720}, 2, 7, 12, 570.0f / 7}, Case{{1280, 720}, 3, 15, 26, 38},
          Case{{1024, 768}, 1, 5, 6, 114}, Case{{1024, 768}, 2, 7, 9, 570.0f / 7}, Case{{1024, 768}, 3, 15, 20, 38}}) {
        for (std::uint64_t seed : {1u, 2u, 3u, 40u, 99u}) {
            SCOPED_TRACE(::testing::Message()
                         << k.screen.x << "x" << k.screen.y << " difficulty " << k.difficulty << " seed " << seed);
            MinigameWorld w({.screen = k.screen, .seed = seed, .difficulty = k.difficulty});
            w.load("Game9_Maze");
            w.frame();
            Game9_Maze& game = gameOf(w);
            ASSERT_EQ(game.height, k.rows);
            ASSERT_EQ(game.width, k.columns);
            EXPECT_FLOAT_EQ(game.sizeCell, k.cell);
            EXPECT_FALSE(game._STOP_GAME);
            glm::vec2 boardSize = engine::rectOf(*w.find("Canvas/Board")).size();
            EXPECT_NEAR(boardSize.y, 570, 1e-3);
            EXPECT_NEAR(boardSize.x, k.cell * static_cast<float>(k.columns), 1e-3);
            // The ball is ten units smaller than a cell, then cut to 95%: a cell of 38 gives 28 *
            // 0.95 = 26.6 across, a radius of 13.3.
            const float ball = (k.cell - 10) * 0.95f;
            EXPECT_NEAR(engine::rectOf(*game.ball).size().x, ball, 1e-3);
            EXPECT_NEAR(game.ball->getComponent<engine::CircleCollider2D>()->radius, ball / 2, 1e-3);
            expectPerfect(readBoard(w));
        }
    }
}

// Each side lies on the boundary it stands for, with the collider the game
// gives it: "N" the row above, "S" below, "E" the previous column, "W" the next.
TEST(MazeBoard, SidesSitOnTheirBoundariesWithTheirColliders) {
    MinigameWorld w({.difficulty = 2});
    w.load("Game9_Maze");
    w.frame();
    const float s = gameOf(w).sizeCell;
    engine::SceneObject& here = cellAt(w, 3, 4);
    const glm::vec2 centre(here.transform().position());
    const glm::vec2 above(cellAt(w, 2, 4).transform().position());
    const glm::vec2 before(cellAt(w, 3, 3).transform().position());
    const float pixels = glm::distance(centre, above) / s;  // screen pixels per board unit
    // The same scale sideways as upwards shows that the cells are square.
    EXPECT_NEAR(glm::distance(centre, before) / s, pixels, 1e-3);
    EXPECT_GT(above.y, centre.y);
    EXPECT_LT(before.x, centre.x);
    // In the order of kSides. N and E are midpoints towards a measured neighbour; S and W mirror
    // them through the centre, so the cells below and to the right need not be looked up.
    const glm::vec2 expected[4] = {(centre + above) * 0.5f,
                                   {centre.x, centre.y - (above.y - centre.y) / 2},
                                   (centre + before) * 0.5f,
                                   {centre.x + (centre.x - before.x) / 2, centre.y}};
    for (int k = 0; k < 4; ++k) {
        engine::SceneObject* side = here.findChild(kSides[k]);
        auto* collider = side->getComponent<engine::BoxCollider2D>();
        engine::Bounds2D bounds = collider->bounds();
        EXPECT_NEAR(bounds.center().x, expected[k].x, 0.01) << kSides[k];
        EXPECT_NEAR(bounds.center().y, expected[k].y, 0.01) << kSides[k];
        // The first two sides, N and S, lie flat and the other two stand upright. A length of s +
        // 10 on a boundary s long passes each corner by 5 units, so walls that meet there overlap
        // and leave no gap.
        glm::vec2 size = k < 2 ? glm::vec2(s + 10, 5) : glm::vec2(5, s + 10);
        EXPECT_EQ(collider->size, size) << kSides[k];
    }
}

// With the shared generator seeded just before the game starts, the board
// shows the walls that the generator grows from the same draws, and the
// entrance, exit and key take the next draws in their order.
TEST(MazeBoard, WallsAreTheGeneratorsAndTheMarkersTakeTheNextDraws) {
    for (std::uint64_t seed : {5u, 6u, 7u}) {
        SCOPED_TRACE(seed);
        MinigameWorld w({.difficulty = 2});
        w.load("Game9_Maze");
        // The seed is set after loading and before the frame in which the game makes its maze, so
        // the maze takes the first draws. One extra draw in between would shift all the later
        // ones.
        w->random().seed(seed);
        w.frame();
        Game9_Maze& game = gameOf(w);

        // A second generator with the same seed repeats the game's draws without touching the
        // shared one.
        engine::Random replay(seed);
        Maze maze({game.width, game.height}, [&replay](int lo, int hi) { return replay.range(lo, hi); });
        maze.Generate();
        Board board = readBoard(w);
        for (int i = 0; i < game.height; ++i)
            for (int j = 0; j < game.width; ++j) {
                // The generator's cells are addressed as column, row and the board's as row,
                // column, hence j before i. A 0 in the wall array stands for an open side.
                std::array<int, 4> walls = BoardWallArray(*maze.GetCell({j, i}));
                for (int k = 0; k < 4; ++k)
                    EXPECT_EQ(board.isOpen(i, j, static_cast<Side>(k)), walls[static_cast<std::size_t>(k)] == 0)
                        << i << "," << j << " " << kSides[k];
            }
        // The order of these draws is part of the check: entrance row, exit row, key column, key
        // row. Initialisers in one declaration run from left to right, so a is drawn before b and
        // k before r.
        const int a = replay.range(0, game.height), b = replay.range(0, game.height);
        const int k = replay.range(1, game.width - 1), r = replay.range(0, game.height);
        EXPECT_FLOAT_EQ(game.IN->transform().localPosition().y, game.rowCentre(a));
        EXPECT_FLOAT_EQ(game.OUT->transform().localPosition().y, game.rowCentre(b));
        EXPECT_FLOAT_EQ(game.KEY->transform().localPosition().x, game.columnCentre(k));
        EXPECT_FLOAT_EQ(game.KEY->transform().localPosition().y, game.rowCentre(r));
    }
}

TEST(MazeMarkers, EntranceLeftExitRightAndTheKeyNeverInTheirColumns) {
    for (std::uint64_t seed = 1; seed <= 60; ++seed) {
        MinigameWorld w({.seed = seed, .difficulty = 1});
        w.load("Game9_Maze");
        w.frame();
        Game9_Maze& game = gameOf(w);
        const float s = game.sizeCell;
        EXPECT_FLOAT_EQ(game.IN->transform().localPosition().x, game.columnCentre(0) + 10);
        EXPECT_FLOAT_EQ(game.OUT->transform().localPosition().x, game.columnCentre(game.width - 1) - 10);
        EXPECT_NEAR(engine::rectOf(*game.KEY).size().x, s - 10, 1e-4);
        const float keyX = game.KEY->transform().localPosition().x;
        EXPECT_GE(keyX, game.columnCentre(1) - 1e-3) << seed;
        EXPECT_LE(keyX, game.columnCentre(game.width - 2) + 1e-3) << seed;
        // The trigger's offset and the marker's local position are both measured from the board's
        // centre, so they compare directly.
        EXPECT_EQ(game.keyTrigger->offset, glm::vec2(game.KEY->transform().localPosition()));
        // For a cell of 114 the radius is about 51.8, under the half cell of 57, so the circle
        // itself stays inside the key's cell.
        EXPECT_FLOAT_EQ(game.keyTrigger->radius, s / 2.2f);
        // The exit's picture sits 10 units left of its column's centre and its trigger 10 units
        // right of it, so their centres are 20 units apart.
        EXPECT_EQ(game.exitTrigger->offset,
                  glm::vec2(game.columnCentre(game.width - 1) + 10, game.OUT->transform().localPosition().y));
        EXPECT_FALSE(game.OUT->findChild("house")->activeSelf());
        EXPECT_FALSE(game.exitTrigger->enabled());
        EXPECT_EQ(game.ball->transform().localPosition(),
                  glm::vec3(game.columnCentre(0), game.IN->transform().localPosition().y, 0));
    }
}

// The world rectangle of an interface element (screen pixels).
engine::Rect worldRect(engine::SceneObject& o) {
    // Both start far outside screen coordinates, the wrong way round, so the first corner replaces
    // them. The result is the upright box around all the corners.
    glm::vec2 lo(1e9f), hi(-1e9f);
    for (const glm::vec3& c : engine::rectOf(o).worldCorners()) {
        lo = glm::min(lo, glm::vec2(c));
        hi = glm::max(hi, glm::vec2(c));
    }
    // A Rect is built from its lowest corner and its size, not from two corners.
    return {lo, hi - lo};
}

bool overlap(const engine::Rect& a, const engine::Rect& b) {
    // The comparisons are strict, so rectangles that only share an edge do not overlap: 0 to 10
    // and 10 to 20 are apart.
    return a.min.x < b.max().x && b.min.x < a.max().x && a.min.y < b.max().y && b.min.y < a.max().y;
}

// On every screen shape, in landscape and portrait: no button lies over the
// board, the board stays on the screen, and the ball starts inside its cell
// without touching a wall.
TEST(MazeLayout, NoButtonCoversTheBoardAndTheBallStartsClearOfItsWalls) {
    const glm::ivec2 screens[] = {{1024, 768}, {1280, 800}, {1280, 720}, {2520, 1080}, {720, 1280}, {768, 1024}};
    for (const glm::ivec2 screen : screens) {
        for (int difficulty = 1; difficulty <= 3; ++difficulty) {
            SCOPED_TRACE(::testing::Message() << screen.x << "x" << screen.y << " difficulty " << difficulty);
            MinigameWorld w({.screen = screen, .difficulty = difficulty});
            w.load("Game9_Maze");
            w.frame();
            Game9_Maze& game = gameOf(w);
            engine::SceneObject& board = *w.find("Canvas/Board");
            const engine::Rect boardRect = worldRect(board);
            // Half a pixel of slack on each edge allows for rounding in the layout.
            EXPECT_GE(boardRect.min.x, -0.5f);
            EXPECT_GE(boardRect.min.y, -0.5f);
            EXPECT_LE(boardRect.max().x, static_cast<float>(screen.x) + 0.5f);
            EXPECT_LE(boardRect.max().y, static_cast<float>(screen.y) + 0.5f);
            int buttons = 0;
            for (engine::Button* button : w->findObjectsOfType<engine::Button>()) {
                // Inactive buttons are not shown, so they may lie over the board.
                if (!button->object().activeInHierarchy()) continue;
                ++buttons;
                EXPECT_FALSE(overlap(worldRect(button->object()), boardRect)) << button->object().name();
            }
            // With no active button the loop above would pass without having compared anything.
            EXPECT_GE(buttons, 1);

            // The ball's circle against the entrance cell's four sides.
            const float pixels = static_cast<float>(screen.y) / 720.0f;
            const glm::vec2 ballCentre(game.ball->transform().position());
            // Radii and collider sizes are in canvas units but positions are in pixels, so sizes
            // are scaled by the screen's height over 720: at 1080 high, a radius of 10 becomes 15
            // pixels.
            const float radius = game.ball->getComponent<engine::CircleCollider2D>()->radius * pixels;
            int inCells = 0;
            for (std::size_t i = 0; i < board.childCount(); ++i) {
                engine::SceneObject& cell = *board.child(i);
                if (!worldRect(cell).contains(ballCentre)) continue;
                ++inCells;
                for (const char* side : kSides) {
                    engine::SceneObject& wall = *cell.findChild(side);
                    const auto* collider = wall.getComponent<engine::BoxCollider2D>();
                    const glm::vec2 c(wall.transform().position());
                    const glm::vec2 half = collider->size * 0.5f * pixels;
                    // Clamping the ball's centre into the side's box gives the nearest point of
                    // that box, and a distance above the radius means no contact. Open sides are
                    // held to this as well as walls.
                    const glm::vec2 nearest = glm::clamp(ballCentre, c - half, c + half);
                    EXPECT_GT(glm::distance(nearest, ballCentre), radius) << cell.name() << " " << side;
                }
            }
            // Zero would mean that no side was compared; more than one would mean that the ball
            // starts on a shared edge.
            EXPECT_EQ(inCells, 1);
        }
    }
}

// Puts the ball (and its spring's target) somewhere on the board at once.
void placeBall(MinigameWorld& w, Game9_Maze& game, glm::vec2 boardPoint) {
    game.ball->transform().setLocalPosition(glm::vec3(boardPoint, 0));
    // Without a new target the spring would pull the ball back towards the old one. The target is
    // in world space, so it is read from the transform after the local move.
    game.ballTarget->target = glm::vec2(game.ball->transform().position());
    // The triggers respond during physics steps, so some frames must pass before a caller looks at
    // the result.
    w.frames(6);
}

TEST(MazeKeyAndExit, TheExitDoesNothingBeforeTheKeyThenWins) {
    MinigameWorld w({.difficulty = 1});
    w.load("Game9_Maze");
    w.frame();
    Game9_Maze& game = gameOf(w);

    // The exit's trigger is still disabled, so resting on it has no effect. The ball is set down
    // directly here, which leaves the walls out of the test.
    placeBall(w, game, game.exitTrigger->offset);
    EXPECT_FALSE(game.DOOR_OPEN);
    EXPECT_FALSE(game._WIN_GAME);
    EXPECT_TRUE(w.soundNames().empty());

    placeBall(w, game, game.keyTrigger->offset);
    EXPECT_TRUE(game.DOOR_OPEN);
    EXPECT_FALSE(game.KEY->activeSelf());
    EXPECT_FALSE(game.keyTrigger->enabled());
    EXPECT_TRUE(game.OUT->findChild("house")->activeSelf());
    EXPECT_TRUE(game.exitTrigger->enabled());
    EXPECT_FALSE(game._WIN_GAME);

    // The ball left for the key and now comes back, so it enters a trigger that has been enabled
    // in the meantime.
    placeBall(w, game, game.exitTrigger->offset);
    EXPECT_TRUE(game._WIN_GAME);
    EXPECT_TRUE(game._STOP_GAME);
    // Comparing the whole list also shows that neither sound was played twice.
    EXPECT_EQ(w.soundNames(), (std::vector<std::string>{"sounds/sfx/coin", "sounds/sfx/goal"}));

    // Once won, nothing more happens: the ball can go back to the key's place.
    placeBall(w, game, game.keyTrigger->offset);
    EXPECT_EQ(w.soundNames().size(), 2u);
}

TEST(MazeFingers, OnlyTheFingerThatTookTheBallMovesItUntilItLifts) {
    MinigameWorld w({.difficulty = 1});
    w.load("Game9_Maze");
    w.frame();
    Game9_Maze& game = gameOf(w);
    // A call rather than a stored value, so each check reads the target as it is at that moment.
    auto target = [&] { return game.ballTarget->target; };

    w.touchDown(0, {300, 300});
    w.frame();
    EXPECT_EQ(game.fingerID, 0);
    EXPECT_EQ(target(), glm::vec2(300, 300));
    // Finger 1 lands and slides while finger 0 holds the ball; neither event may change the target
    // or the owner.
    w.touchDown(1, {900, 500});
    w.frame();
    w.touchMove(1, {800, 400});
    w.frame();
    EXPECT_EQ(target(), glm::vec2(300, 300));
    EXPECT_EQ(game.fingerID, 0);
    w.touchMove(0, {320, 310});
    w.frame();
    EXPECT_EQ(target(), glm::vec2(320, 310));

    w.touchUp(0, {320, 310});
    w.frame();
    // The value -1 means that no finger holds the ball.
    EXPECT_EQ(game.fingerID, -1);
    EXPECT_EQ(target(), glm::vec2(320, 310));  // the ball still settles there
    w.touchMove(1, {700, 300});                // began while another finger drove: still ignored
    w.frame();
    EXPECT_EQ(target(), glm::vec2(320, 310));
    w.touchDown(2, {500, 200});  // any new touch takes over
    w.frame();
    EXPECT_EQ(game.fingerID, 2);
    EXPECT_EQ(target(), glm::vec2(500, 200));
}

// The cells from one cell to another along the maze's one path.
std::vector<std::pair<int, int>> solve(const Board& b, std::pair<int, int> from, std::pair<int, int> to) {
    // Each entry holds the cell from which that cell was first reached, and {-1, -1} means not
    // reached yet.
    std::vector<std::pair<int, int>> previous(static_cast<std::size_t>(b.width * b.height), {-1, -1});
    std::deque<std::pair<int, int>> queue{from};
    // The start points to itself, which marks it as reached and keeps it from being queued again.
    previous[static_cast<std::size_t>(from.first * b.width + from.second)] = from;
    while (!queue.empty()) {
        auto [i, j] = queue.front();
        queue.pop_front();
        const std::pair<Side, std::pair<int, int>> steps[] = {
            {N, {i - 1, j}}, {S, {i + 1, j}}, {E, {i, j - 1}}, {W, {i, j + 1}}};
        for (auto& [side, next] : steps) {
            auto& p = previous[static_cast<std::size_t>(next.first * b.width + next.second)];
            // The comma puts both steps under the one condition, so a cell is recorded and queued
            // together, and only the first time.
            if (b.isOpen(i, j, side) && p.first < 0) p = {i, j}, queue.push_back(next);
        }
    }
    // Walks back from the goal to the start, then reverses the list. The goal must be reachable,
    // which a perfect maze ensures. When both ends are the same cell, the path is that one cell.
    std::vector<std::pair<int, int>> path{to};
    while (path.back() != from)
        path.push_back(previous[static_cast<std::size_t>(path.back().first * b.width + path.back().second)]);
    return {path.rbegin(), path.rend()};
}

// Which cell of the board a point in the game's (board-centred) units lies in.
std::pair<int, int> cellOf(const Game9_Maze& game, glm::vec2 p) {
    const float s = game.sizeCell;
    // The origin is the board's centre, so half the width is added; below, y is negated because
    // rows count downwards. With 8 by 5 cells of 114, (-399, 228) gives floor(-3.5 + 4) = 0 and
    // floor(-2 + 2.5) = 0, the top left cell. Dividing by 2.0f keeps the half of an odd count.
    int column = static_cast<int>(std::floor(p.x / s + game.width / 2.0f));
    int row = static_cast<int>(std::floor(-p.y / s + game.height / 2.0f));
    return {row, column};
}

// A finger that slides from cell to cell along the path, a little per frame,
// and lifts once `done` holds (or the ball has had time to settle at the end).
bool dragAlong(MinigameWorld& w, const std::vector<glm::vec2>& points, float stepPixels,
               const std::function<bool()>& done) {
    // Ends the touch so that a later drag can start with the same finger. It returns true so that
    // the success paths can return its result directly.
    auto lift = [&](glm::vec2 at) {
        w.touchUp(0, at);
        w.frame();
        return true;
    };
    w.touchDown(0, points.front());
    w.frame();
    for (std::size_t i = 1; i < points.size(); ++i) {
        glm::vec2 from = points[i - 1], to = points[i];
        // Rounding up keeps each step within stepPixels: 100 pixels at 15 a step take 7 steps. The
        // minimum of one covers two equal points, which would otherwise give no step and a
        // division by zero.
        int steps = std::max(1, static_cast<int>(std::ceil(glm::distance(from, to) / stepPixels)));
        for (int s = 1; s <= steps; ++s) {
            // The fraction reaches 1 on the last step, so the finger arrives exactly at each
            // corner of the path before it turns.
            glm::vec2 at = glm::mix(from, to, static_cast<float>(s) / static_cast<float>(steps));
            w.touchMove(0, at);
            w.frame();
            if (done()) return lift(at);
        }
    }
    // The ball trails the finger on its spring, so up to 60 more frames pass with the finger held
    // still at the end.
    for (int f = 0; f < 60; ++f) {
        w.frame();
        if (done()) return lift(points.back());
    }
    // The finger is lifted on failure as well, but the result is false.
    lift(points.back());
    return false;
}

TEST(MazeScenario, DragTheBallToTheKeyThenToTheExitAndTheOverlayOpens) {
    // The largest and the smallest cells, so the drag is tried in both wide and narrow passages.
    for (int difficulty : {1, 3}) {
        SCOPED_TRACE(difficulty);
        MinigameWorld w({.screen = {1280, 800}, .seed = 11, .difficulty = difficulty});
        w.load("Game9_Maze");
        w.frame();
        Game9_Maze& game = gameOf(w);
        Board board = readBoard(w);
        // The markers sit 10 units off their column centres, less than half of even a 38 unit
        // cell, so cellOf still finds the right column.
        auto in = cellOf(game, glm::vec2(game.IN->transform().localPosition()));
        auto key = cellOf(game, game.keyTrigger->offset);
        auto out = cellOf(game, glm::vec2(game.OUT->transform().localPosition()));
        ASSERT_EQ(in.second, 0);
        ASSERT_EQ(out.second, game.width - 1);
        auto screenPoints = [&](const std::vector<std::pair<int, int>>& cells) {
            std::vector<glm::vec2> points;
            // A cell's world position is in screen pixels, which is what the touch calls take.
            for (auto [i, j] : cells) points.emplace_back(cellAt(w, i, j).transform().position());
            return points;
        };
        // An eighth of a cell per frame, in pixels: a cell of 38 on a screen 800 high gives 38 *
        // 800 / 720 / 8, about 5.3. Short steps keep the target near the ball, so the spring pulls
        // along the passage rather than across a wall.
        const float step = game.sizeCell * static_cast<float>(w->screen().height) / 720.0f / 8;

        ASSERT_TRUE(dragAlong(w, screenPoints(solve(board, in, key)), step, [&] { return game.DOOR_OPEN; }));
        EXPECT_FALSE(game.KEY->activeSelf());
        EXPECT_TRUE(game.OUT->findChild("house")->activeSelf());
        ASSERT_FALSE(game._WIN_GAME);

        // Starts from the key's cell, near which the first drag ended. The board read earlier
        // still serves for the route, since taking the key changes the exit and not the walls.
        ASSERT_TRUE(dragAlong(w, screenPoints(solve(board, key, out)), step, [&] { return game._WIN_GAME; }));
        engine::SceneObject* overlay = w.find("Canvas/WinLayer");
        ASSERT_NE(overlay, nullptr);
        // The overlay is still closed 1.4 s after the drag ends and open at 1.55 s.
        w.advance(1.4);
        EXPECT_FALSE(overlay->activeSelf());
        w.advance(0.15);
        EXPECT_TRUE(overlay->activeSelf());
        EXPECT_EQ(w.soundNames(), (std::vector<std::string>{"sounds/sfx/coin", "sounds/sfx/goal", "sounds/sfx/win"}));
    }
}

}  // namespace
}  // namespace tumbletop
