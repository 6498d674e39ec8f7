#pragma once

#include "minigames/maze/MazeDirections.h"

#include <string_view>

class MazeCell;

// One side of a cell: a passage to the neighbour or a wall. It sits at its cell's origin,
// turned towards its side.
class MazeCellEdge {
public:
    // Copies of the templates carry the engine's clone names; the game tells walls by this name.
    static constexpr std::string_view PassageName = "Maze Passage(Clone)";
    static constexpr std::string_view WallName = "Maze Wall(Clone)";

    virtual ~MazeCellEdge() = default;

    MazeCell* cell = nullptr;
    MazeCell* otherCell = nullptr;  // none on the outer boundary
    MazeDirection direction = MazeDirection::North;

    std::string_view name;  // always one of the two clone names above
    float localRotationDegrees = 0.0f;  // about the vertical axis

    // Stores the fields, registers the edge on its cell and turns it towards its side.
    void Initialize(MazeCell& ownerCell, MazeCell* cellBeyond, MazeDirection side);

    bool isWall() const { return name == WallName; }

protected:
    explicit MazeCellEdge(std::string_view cloneName) : name(cloneName) {}
};

class MazePassage final : public MazeCellEdge {
public:
    MazePassage() : MazeCellEdge(PassageName) {}
};

class MazeWall final : public MazeCellEdge {
public:
    MazeWall() : MazeCellEdge(WallName) {}
};
