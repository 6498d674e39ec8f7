/*
 * Checks that the maze generator builds perfect mazes, and that it draws its random numbers in a
 * fixed order. The generator takes its randomness as a function, so a test can hand it a seeded
 * engine for broad runs or a script that replays chosen values and records the ranges asked for.
 * Finished mazes pass through two helpers: one walks every cell and side and counts passages, the
 * other follows passages from a corner and counts cells. Together they prove a tree. The remaining
 * tests step the generator by hand or exercise single cells, edges and the direction tables.
 */
#include "minigames/maze/Maze.h"

#include <gtest/gtest.h>

#include <deque>
#include <random>
#include <string>
#include <vector>

namespace {

// The engine sits behind a shared pointer so that copies of the returned function draw from one
// sequence; an engine held by value would restart the sequence in each copy.
MazeRandom SeededRandom(unsigned seed) {
    auto engine = std::make_shared<std::mt19937>(seed);
    return [engine](int lo, int hi) {
        // The upper bound is exclusive, while the standard distribution includes both ends and
        // needs them in order. A range of 0 to 4 therefore becomes 0 to 3, and an empty range
        // would be undefined behaviour, so it is reported first.
        EXPECT_LT(lo, hi) << "the generator asked for an empty range";
        return std::uniform_int_distribution<int>(lo, hi - 1)(*engine);
    };
}

// Hands out scripted values and records every range asked for.
struct ScriptedRandom {
    std::deque<int> values;
    std::vector<std::pair<int, int>> ranges;

    // The returned function keeps a pointer to this object, so the script must stay in place and
    // outlive every maze that draws from it. Draws consume the values from the front.
    MazeRandom source() {
        return [this](int lo, int hi) {
            ranges.emplace_back(lo, hi);
            if (values.empty()) {
                ADD_FAILURE() << "more draws than scripted";
                // Falling back to the low bound keeps the generator running after the failure is
                // recorded, since reading the front of an empty deque would be undefined.
                return lo;
            }
            const int value = values.front();
            values.pop_front();
            return value;
        };
    }
};

// Clockwise from North, the same order in which a cell counts its unset sides when a draw picks
// one of them.
constexpr MazeDirection kAllDirections[] = {MazeDirection::North, MazeDirection::East, MazeDirection::South,
                                            MazeDirection::West};

// Checks every property of a perfect maze and returns the number of passage pairs.
int ExpectPerfectMaze(const Maze& maze) {
    // Failures are recorded without stopping, because gtest's fatal assertions can only be used in
    // functions that return void. Each null pointer is therefore reported and skipped by hand
    // before it could be followed.
    const int width = maze.size.x;
    const int height = maze.size.z;
    int passageEdges = 0;
    for (int x = 0; x < width; ++x) {
        for (int z = 0; z < height; ++z) {
            const MazeCell* cell = maze.GetCell({x, z});
            if (cell == nullptr) {
                ADD_FAILURE() << "cell " << x << ", " << z << " missing";
                continue;
            }
            EXPECT_EQ(cell->coordinates, (IntVector2{x, z}));
            EXPECT_EQ(cell->name, "Maze Cell " + std::to_string(x) + ", " + std::to_string(z));
            EXPECT_TRUE(cell->IsFullyInitialized());
            for (MazeDirection side : kAllDirections) {
                const MazeCellEdge* edge = cell->GetEdge(side);
                if (edge == nullptr) {
                    ADD_FAILURE() << "unset side on cell " << x << ", " << z;
                    continue;
                }
                EXPECT_EQ(edge->cell, cell);
                EXPECT_EQ(edge->direction, side);
                EXPECT_EQ(edge->localRotationDegrees, MazeDirections::ToRotation(side));
                // The virtual answer and the real type must agree, as the rest of this check
                // relies on isWall alone.
                EXPECT_EQ(edge->isWall(), dynamic_cast<const MazeWall*>(edge) != nullptr);
                const IntVector2 beyond = cell->coordinates + MazeDirections::ToIntVector2(side);
                // A side that faces off the board has no neighbour to compare with, so it must be
                // a wall with no other cell, and the pair checks below are skipped.
                if (!maze.ContainsCoordinates(beyond)) {
                    EXPECT_TRUE(edge->isWall()) << "open boundary at " << x << ", " << z;
                    EXPECT_EQ(edge->otherCell, nullptr);
                    continue;
                }
                // Inner edges come in pairs of the same kind, pointing at each other's cells.
                EXPECT_EQ(edge->otherCell, maze.GetCell(beyond));
                const MazeCellEdge* back =
                    edge->otherCell ? edge->otherCell->GetEdge(MazeDirections::GetOpposite(side)) : nullptr;
                if (back == nullptr) {
                    ADD_FAILURE() << "one-sided edge at " << x << ", " << z;
                    continue;
                }
                EXPECT_EQ(back->otherCell, cell);
                EXPECT_EQ(back->isWall(), edge->isWall());
                // An inner passage is met twice, once from each of its cells, which is why the
                // total is halved at the end. Two cells joined by one passage count 2 here and
                // return 1.
                passageEdges += edge->isWall() ? 0 : 1;
            }
        }
    }
    return passageEdges / 2;
}

// Depth-first walk through the open edges. It needs a maze that has a cell at (0, 0) and passages
// that lead to real cells, since neither is checked for null here.
int ReachableCells(const Maze& maze) {
    std::vector<const MazeCell*> stack{maze.GetCell({0, 0})};
    std::vector<bool> seen(static_cast<std::size_t>(maze.size.x * maze.size.z), false);
    int reached = 0;
    while (!stack.empty()) {
        const MazeCell* cell = stack.back();
        stack.pop_back();
        // Cells are numbered column by column: with 5 rows, cell (2, 3) gets 2 * 5 + 3 = 13.
        const auto index = static_cast<std::size_t>(cell->coordinates.x * maze.size.z + cell->coordinates.z);
        // A cell can be pushed by several neighbours before it is popped, so the test belongs at
        // the pop; without it, walking back through a passage would never end.
        if (seen[index]) {
            continue;
        }
        seen[index] = true;
        ++reached;
        for (MazeDirection side : kAllDirections) {
            const MazeCellEdge* edge = cell->GetEdge(side);
            if (edge != nullptr && !edge->isWall()) {
                stack.push_back(edge->otherCell);
            }
        }
    }
    return reached;
}

class PerfectMaze : public ::testing::TestWithParam<IntVector2> {};

// One passage fewer than cells, with every cell reachable, is exactly a tree: a loop would need an
// extra passage and leave some cell cut off. An 8 by 5 board must have 39 passages and reach 40
// cells; the 1 by 1 board has none and reaches itself.
TEST_P(PerfectMaze, EverySeedGivesATreeOfPassagesInsideClosedWalls) {
    const IntVector2 size = GetParam();
    for (unsigned seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        Maze maze(size, SeededRandom(seed));
        maze.Generate();
        EXPECT_EQ(ExpectPerfectMaze(maze), size.x * size.z - 1);
        EXPECT_EQ(ReachableCells(maze), size.x * size.z);
    }
}

// Columns x rows of each difficulty on 16:9 and 4:3 screens.
INSTANTIATE_TEST_SUITE_P(BoardSizes, PerfectMaze,
                         ::testing::Values(IntVector2{8, 5}, IntVector2{12, 7}, IntVector2{26, 15}, IntVector2{6, 5},
                                           IntVector2{9, 7}, IntVector2{20, 15}, IntVector2{1, 1}));

TEST(MazeGenerate, FollowsTheWalkDrawByDraw) {
    // Two columns, one row: start at (0, 0), open east, then close every side that is left.
    ScriptedRandom script;
    // The draw is an index among the sides still unset. On (0, 0) a 1 picks East; on (1, 0) West
    // is already set by that passage, so three zeros take North, East and South. Back on (0, 0), 2
    // among North, South and West picks West.
    script.values = {0, 0, 1, 0, 0, 0, 2, 0, 0};
    Maze maze({2, 1}, script.source());
    maze.Generate();

    const std::vector<std::pair<int, int>> expectedRanges = {
        {0, 2}, {0, 1},          // column, then row
        {0, 4},                  // (0, 0): East of N, E, S, W
        {0, 3}, {0, 2}, {0, 1},  // (1, 0): North, East, South of the sides left
        {0, 3}, {0, 2}, {0, 1},  // back on (0, 0): West, North, South
    };
    // Comparing the recorded ranges also fixes the number of draws, so popping a full cell must
    // not ask for a random number.
    EXPECT_EQ(script.ranges, expectedRanges);

    const MazeCell& west = *maze.GetCell({0, 0});
    const MazeCell& east = *maze.GetCell({1, 0});
    EXPECT_EQ(west.GetEdge(MazeDirection::East)->name, "Maze Passage(Clone)");
    EXPECT_EQ(east.GetEdge(MazeDirection::West)->name, "Maze Passage(Clone)");
    EXPECT_EQ(east.GetEdge(MazeDirection::North)->name, "Maze Wall(Clone)");
    // Board order: South, North, West, East.
    EXPECT_EQ(BoardWallArray(west), (std::array<int, 4>{1, 1, 1, 0}));
    EXPECT_EQ(BoardWallArray(east), (std::array<int, 4>{1, 1, 0, 1}));
    // Cells sit around the maze's centre.
    EXPECT_FLOAT_EQ(west.localPosition.x, -0.5f);
    EXPECT_FLOAT_EQ(east.localPosition.x, 0.5f);
    EXPECT_FLOAT_EQ(east.localPosition.z, 0.0f);
}

// Drives the generator one step at a time, as Generate would hide the states in between. The list
// of active cells belongs to the caller and must be passed to every step; the walk is over once it
// is empty.
TEST(MazeGenerate, EdgesBetweenTwoCellsAreSetOnBothAfterEveryStep) {
    Maze maze({9, 7}, SeededRandom(11));
    std::vector<MazeCell*> active;
    maze.DoFirstGenerationStep(active);
    int steps = 0;
    while (!active.empty()) {
        maze.DoNextGenerationStep(active);
        ++steps;
        for (int x = 0; x < maze.size.x; ++x) {
            for (int z = 0; z < maze.size.z; ++z) {
                const MazeCell* cell = maze.GetCell({x, z});
                // North and East are enough, since each inner pair is then seen once, from its
                // southern or western cell.
                for (MazeDirection side : {MazeDirection::North, MazeDirection::East}) {
                    // A cell not created yet asks for (-1, -1), which lies off the board and gives
                    // null, so both cases end in the same skip.
                    const MazeCell* neighbour = maze.GetCell(cell ? cell->coordinates + MazeDirections::ToIntVector2(side)
                                                                  : IntVector2{-1, -1});
                    if (cell == nullptr || neighbour == nullptr) {
                        continue;
                    }
                    const bool here = cell->GetEdge(side) != nullptr;
                    const bool there = neighbour->GetEdge(MazeDirections::GetOpposite(side)) != nullptr;
                    ASSERT_EQ(here, there) << "after step " << steps << " between " << x << ", " << z << " and "
                                           << neighbour->coordinates.x << ", " << neighbour->coordinates.z;
                }
            }
        }
    }
    // Every step does one thing: pops a full cell, closes a boundary side, or sets an inner pair.
    const int cells = 9 * 7;
    const int boundarySides = 2 * (9 + 7);
    // Four sides per cell, less those on the rim, count each inner pair twice: (252 - 32) / 2 =
    // 110. The walk thus takes 63 + 32 + 110 = 205 steps.
    const int innerPairs = (cells * 4 - boundarySides) / 2;
    EXPECT_EQ(steps, cells + boundarySides + innerPairs);
}

TEST(MazeGenerate, StartsAtTheDrawnColumnAndRow) {
    ScriptedRandom script;
    script.values = {3, 1};
    Maze maze({5, 2}, script.source());
    std::vector<MazeCell*> active;
    maze.DoFirstGenerationStep(active);
    ASSERT_EQ(active.size(), 1u);
    EXPECT_EQ(active.front()->coordinates, (IntVector2{3, 1}));
    EXPECT_EQ(active.front(), maze.GetCell({3, 1}));
    // Had column and row been swapped, the start would be (1, 3), which a board with only two rows
    // does not contain.
    EXPECT_EQ(maze.GetCell({1, 3}), nullptr);
}

// With no values scripted, even a single draw would fail the test. A zero or negative side must be
// caught before the start cell is drawn, because its range would be empty.
TEST(MazeGenerate, SizeWithoutCellsGivesAnEmptyMazeWithoutDraws) {
    for (const IntVector2 size : {IntVector2{0, 5}, IntVector2{7, 0}, IntVector2{-2, 3}}) {
        ScriptedRandom script;
        Maze maze(size, script.source());
        maze.Generate();
        EXPECT_TRUE(script.ranges.empty());
        EXPECT_EQ(maze.GetCell({0, 0}), nullptr);
    }
}

TEST(MazeGenerate, AgainReplacesTheWholeMaze) {
    Maze maze({6, 4}, SeededRandom(3));
    maze.Generate();
    maze.size = {3, 2};
    maze.Generate();
    EXPECT_EQ(ExpectPerfectMaze(maze), 5);
    // This was the far corner of the first, larger maze; finding it would mean that old cells
    // survived the second run.
    EXPECT_EQ(maze.GetCell({5, 3}), nullptr);
    maze.Delete();
    EXPECT_EQ(maze.GetCell({0, 0}), nullptr);
}

// Marks the given sides of a fresh cell as boundary walls.
struct CellWithWalls {
    MazeCell cell;
    std::vector<MazeWall> walls;

    // All walls are created before the first one is attached, because the cell keeps pointers to
    // them and a growing vector would move them. For the same reason a fixture should not be
    // copied.
    explicit CellWithWalls(std::vector<MazeDirection> sides) : walls(sides.size()) {
        for (std::size_t i = 0; i < sides.size(); ++i) {
            walls[i].Initialize(cell, nullptr, sides[i]);
        }
    }
};

TEST(MazeCellRandomUninitializedDirection, ReturnsTheNthUnsetSide) {
    using D = MazeDirection;
    struct Case {
        std::vector<D> setSides;
        int draw;
        D expected;
    };
    const Case cases[] = {
        {{}, 0, D::North},         {{}, 3, D::West},          {{D::North}, 0, D::East},
        {{D::North}, 2, D::West},  {{D::East, D::South}, 0, D::North}, {{D::East, D::South}, 1, D::West},
        {{D::North, D::East, D::South}, 0, D::West},           {{D::South, D::West, D::North}, 0, D::East},
    };
    // Each case gets a new script, so the recorded ranges hold just its own draw. With East and
    // South set, draw 1 skips North and lands on West, and the range asked for is 0 to 2.
    for (const Case& c : cases) {
        CellWithWalls fixture(c.setSides);
        ScriptedRandom script;
        script.values = {c.draw};
        EXPECT_EQ(fixture.cell.RandomUninitializedDirection(script.source()), c.expected)
            << c.setSides.size() << " sides set, draw " << c.draw;
        const int unset = 4 - static_cast<int>(c.setSides.size());
        EXPECT_EQ(script.ranges, (std::vector<std::pair<int, int>>{{0, unset}}));
    }
}

TEST(MazeCellRandomUninitializedDirection, FullCellRaisesTheInvalidOperation) {
    CellWithWalls fixture({MazeDirection::North, MazeDirection::East, MazeDirection::South, MazeDirection::West});
    ASSERT_TRUE(fixture.cell.IsFullyInitialized());
    ScriptedRandom script;
    try {
        fixture.cell.RandomUninitializedDirection(script.source());
        FAIL() << "no error raised";
    } catch (const std::logic_error& error) {
        EXPECT_STREQ(error.what(), "MazeCell has no uninitialized directions left.");
    }
    // The cell must notice that it is full before it draws, as the range would be 0 to 0.
    EXPECT_TRUE(script.ranges.empty());
}

// Setting a side again replaces its edge without raising the count, and setting null lowers it. A
// counter that went up on each call would declare a cell full while sides were still unset.
TEST(MazeCellSetEdge, CountsSidesNotCalls) {
    MazeCell cell;
    MazeWall first;
    MazeWall second;
    first.Initialize(cell, nullptr, MazeDirection::North);
    second.Initialize(cell, nullptr, MazeDirection::North);
    EXPECT_EQ(cell.InitializedEdgeCount(), 1);
    EXPECT_EQ(cell.GetEdge(MazeDirection::North), &second);
    cell.SetEdge(MazeDirection::North, nullptr);
    EXPECT_EQ(cell.InitializedEdgeCount(), 0);
}

TEST(MazeDirections, TablesAgree) {
    for (MazeDirection side : kAllDirections) {
        const MazeDirection opposite = MazeDirections::GetOpposite(side);
        EXPECT_EQ(MazeDirections::GetOpposite(opposite), side);
        // Stepping one way and then the opposite way must return to the same cell, or the two
        // halves of an inner edge would land on different cells.
        EXPECT_EQ(MazeDirections::ToIntVector2(side) + MazeDirections::ToIntVector2(opposite), (IntVector2{0, 0}));
    }
    EXPECT_EQ(MazeDirections::ToIntVector2(MazeDirection::North), (IntVector2{0, 1}));
    EXPECT_EQ(MazeDirections::ToIntVector2(MazeDirection::East), (IntVector2{1, 0}));
    EXPECT_EQ(MazeDirections::ToRotation(MazeDirection::West), 270.0f);
}

}  // namespace
