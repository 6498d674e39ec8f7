/*
 * Grows the maze with an explicit stack of cells instead of recursion. Each step looks at the
 * newest cell and either settles one unset side or, once all four are set, pops the cell and so
 * backtracks. Cells and edges are held through owning pointers, so the raw pointers between them
 * and on the stack stay valid while the vectors grow, until Delete runs; AllocateCells calls it
 * first.
 */
#include "minigames/maze/Maze.h"

#include <algorithm>
#include <string>

namespace {

// A faulty source must not index outside the maze.
int DrawInRange(const MazeRandom& random, int lo, int hi) {
    // An empty range costs no draw, and std::clamp needs an upper bound that is not below the
    // lower one.
    if (hi <= lo) {
        return lo;
    }
    return std::clamp(random(lo, hi), lo, hi - 1);
}

}  // namespace

Maze::Maze(IntVector2 mazeSize, MazeRandom random) : size(mazeSize), random_(std::move(random)) {}

void Maze::Generate() {
    AllocateCells();
    std::vector<MazeCell*> activeCells;
    // A cell is pushed once, when it is created, so the stack never outgrows this.
    activeCells.reserve(cells_.size());
    DoFirstGenerationStep(activeCells);
    while (!activeCells.empty()) {
        DoNextGenerationStep(activeCells);
    }
}

MazeCell* Maze::GetCell(IntVector2 coordinates) const {
    const auto slot = SlotOf(coordinates);
    return slot ? cells_[*slot].get() : nullptr;
}

bool Maze::ContainsCoordinates(IntVector2 coordinates) const {
    return coordinates.x >= 0 && coordinates.x < size.x && coordinates.z >= 0 && coordinates.z < size.z;
}

IntVector2 Maze::RandomCoordinates() const {
    // Two statements: the column must be drawn before the row, and argument order is unspecified.
    const int column = DrawInRange(random_, 0, size.x);
    const int row = DrawInRange(random_, 0, size.z);
    return {column, row};
}

void Maze::DoFirstGenerationStep(std::vector<MazeCell*>& activeCells) {
    if (cells_.empty()) {
        AllocateCells();
    }
    if (cells_.empty()) {
        return;  // no cells to start from, so nothing is drawn
    }
    if (MazeCell* first = CreateCell(RandomCoordinates())) {
        activeCells.push_back(first);
    }
}

void Maze::DoNextGenerationStep(std::vector<MazeCell*>& activeCells) {
    if (activeCells.empty()) {
        return;
    }
    MazeCell& current = *activeCells.back();
    if (current.IsFullyInitialized()) {
        activeCells.pop_back();
        return;
    }
    const MazeDirection direction = current.RandomUninitializedDirection(random_);
    const IntVector2 target = current.coordinates + MazeDirections::ToIntVector2(direction);
    if (!ContainsCoordinates(target)) {
        CreateWall(current, nullptr, direction);
    } else if (MazeCell* neighbour = GetCell(target)) {
        // The neighbour was reached earlier, so a passage would close a loop; a wall keeps the
        // passages a tree.
        CreateWall(current, neighbour, direction);
    } else if (MazeCell* newCell = CreateCell(target)) {
        CreatePassage(current, *newCell, direction);
        activeCells.push_back(newCell);
    }
}

MazeCell* Maze::CreateCell(IntVector2 coordinates) {
    const auto slot = SlotOf(coordinates);
    if (!slot || !ContainsCoordinates(coordinates)) {
        return nullptr;
    }
    cells_[*slot] = std::make_unique<MazeCell>();
    MazeCell& cell = *cells_[*slot];
    cell.coordinates = coordinates;
    cell.name = "Maze Cell " + std::to_string(coordinates.x) + ", " + std::to_string(coordinates.z);
    // One unit per cell, centred on zero: with 7 columns, column 0 lies at 0 - 3.5 + 0.5 = -3 and
    // column 6 at 3.
    cell.localPosition = {static_cast<float>(coordinates.x) - static_cast<float>(size.x) * 0.5f + 0.5f, 0.0f,
                          static_cast<float>(coordinates.z) - static_cast<float>(size.z) * 0.5f + 0.5f};
    return &cell;
}

void Maze::CreatePassage(MazeCell& cell, MazeCell& otherCell, MazeDirection direction) {
    CreateEdge<MazePassage>().Initialize(cell, &otherCell, direction);
    CreateEdge<MazePassage>().Initialize(otherCell, &cell, MazeDirections::GetOpposite(direction));
}

void Maze::CreateWall(MazeCell& cell, MazeCell* otherCell, MazeDirection direction) {
    CreateEdge<MazeWall>().Initialize(cell, otherCell, direction);
    if (otherCell != nullptr) {
        // Closing the neighbour's side too keeps both cells in step, so an unset side is unset
        // from both cells.
        CreateEdge<MazeWall>().Initialize(*otherCell, &cell, MazeDirections::GetOpposite(direction));
    }
}

void Maze::Delete() {
    edges_.clear();
    cells_.clear();
    // With a zero grid SlotOf finds no slot, so GetCell returns null instead of indexing the
    // emptied vector.
    gridSize_ = {};
}

void Maze::AllocateCells() {
    Delete();
    if (size.x <= 0 || size.z <= 0) {
        return;  // an empty maze: no cells, no draws
    }
    gridSize_ = size;
    cells_.resize(static_cast<std::size_t>(size.x) * static_cast<std::size_t>(size.z));
    // Each side of each cell gets one edge of its own, so a finished maze holds exactly this many.
    edges_.reserve(cells_.size() * MazeDirections::Count);
}

template <typename Edge>
MazeCellEdge& Maze::CreateEdge() {
    edges_.push_back(std::make_unique<Edge>());
    return *edges_.back();
}

std::optional<std::size_t> Maze::SlotOf(IntVector2 coordinates) const {
    if (coordinates.x < 0 || coordinates.x >= gridSize_.x || coordinates.z < 0 || coordinates.z >= gridSize_.z) {
        return std::nullopt;
    }
    // With 7 rows, cell (2, 3) is in slot 2 * 7 + 3 = 17.
    return static_cast<std::size_t>(coordinates.x) * static_cast<std::size_t>(gridSize_.z) +
           static_cast<std::size_t>(coordinates.z);
}

std::array<int, 4> BoardWallArray(const MazeCell& cell) {
    const auto wall = [&cell](MazeDirection side) { return cell.IsWallAt(side) ? 1 : 0; };
    // A cell walled only on South and East gives {1, 0, 0, 1}.
    return {wall(MazeDirection::South), wall(MazeDirection::North), wall(MazeDirection::West),
            wall(MazeDirection::East)};
}
