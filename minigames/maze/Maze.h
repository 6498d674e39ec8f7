#pragma once

#include "minigames/maze/IntVector2.h"
#include "minigames/maze/MazeCell.h"
#include "minigames/maze/MazeCellEdge.h"
#include "minigames/maze/MazeDirections.h"
#include "minigames/maze/MazeRandom.h"

#include <array>
#include <memory>
#include <optional>
#include <vector>

// A perfect maze grown as a depth-first walk with backtracking: every side of every cell
// becomes a passage or a wall, and the passages form a tree over all cells.
// The maze owns its cells and edges, as a scene object owns its children.
class Maze {
public:
    // x = number of columns, z = number of rows.
    Maze(IntVector2 mazeSize, MazeRandom random);

    Maze(const Maze&) = delete;
    Maze& operator=(const Maze&) = delete;
    Maze(Maze&&) = default;
    Maze& operator=(Maze&&) = default;

    IntVector2 size;

    // Builds a new maze, all in one step. A size without cells gives an empty maze.
    void Generate();

    // None when outside the maze or not created yet.
    MazeCell* GetCell(IntVector2 coordinates) const;
    bool ContainsCoordinates(IntVector2 coordinates) const;
    // Two draws: the column first, then the row.
    IntVector2 RandomCoordinates() const;

    // The steps of Generate, public so that the walk can be followed one step at a time.
    void DoFirstGenerationStep(std::vector<MazeCell*>& activeCells);
    void DoNextGenerationStep(std::vector<MazeCell*>& activeCells);
    // None when the coordinates lie outside the maze.
    MazeCell* CreateCell(IntVector2 coordinates);
    void CreatePassage(MazeCell& cell, MazeCell& otherCell, MazeDirection direction);
    void CreateWall(MazeCell& cell, MazeCell* otherCell, MazeDirection direction);

    // Drops every cell and edge.
    void Delete();

private:
    template <typename Edge>
    MazeCellEdge& CreateEdge();

    void AllocateCells();
    // The slot of a cell, or none outside the grid as allocated (size may change after Generate).
    std::optional<std::size_t> SlotOf(IntVector2 coordinates) const;

    MazeRandom random_;
    IntVector2 gridSize_;
    std::vector<std::unique_ptr<MazeCell>> cells_;  // column-major, [x * gridSize_.z + z]; empty = not created
    std::vector<std::unique_ptr<MazeCellEdge>> edges_;
};

// One board cell's walls in the order the board builder reads them:
// 0 = South, 1 = North, 2 = West, 3 = East; 1 = wall, 0 = passage.
std::array<int, 4> BoardWallArray(const MazeCell& cell);
