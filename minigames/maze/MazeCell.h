#pragma once

#include "minigames/maze/IntVector2.h"
#include "minigames/maze/MazeDirections.h"
#include "minigames/maze/MazeRandom.h"

#include <array>
#include <stdexcept>
#include <string>

class MazeCellEdge;

// Raised when a full cell is asked for an unset side; the generator never does that.
class MazeInvalidOperation : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

struct MazeLocalPosition {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
};

class MazeCell {
public:
    IntVector2 coordinates;
    std::string name = "Maze Cell(Clone)";
    MazeLocalPosition localPosition;  // relative to the maze's centre

    bool IsFullyInitialized() const { return initializedEdgeCount_ == MazeDirections::Count; }
    int InitializedEdgeCount() const { return initializedEdgeCount_; }

    MazeCellEdge* GetEdge(MazeDirection direction) const { return edges_[MazeDirections::Index(direction)]; }
    void SetEdge(MazeDirection direction, MazeCellEdge* edge);

    // One draw n in [0, unset sides), then the n-th unset side in the order North, East, South, West.
    MazeDirection RandomUninitializedDirection(const MazeRandom& random) const;

    // The game's wall test on one side; an unset side counts as open.
    bool IsWallAt(MazeDirection direction) const;

private:
    std::array<MazeCellEdge*, MazeDirections::Count> edges_{};
    int initializedEdgeCount_ = 0;
};
