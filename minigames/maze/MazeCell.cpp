#include "minigames/maze/MazeCell.h"

#include "minigames/maze/MazeCellEdge.h"

#include <algorithm>

void MazeCell::SetEdge(MazeDirection direction, MazeCellEdge* edge) {
    MazeCellEdge*& slot = edges_[MazeDirections::Index(direction)];
    // Count sides, not calls: replacing an edge must not push the count past four,
    // or the walk would never see this cell as full.
    initializedEdgeCount_ += static_cast<int>(edge != nullptr) - static_cast<int>(slot != nullptr);
    slot = edge;
}

MazeDirection MazeCell::RandomUninitializedDirection(const MazeRandom& random) const {
    const int unsetCount = MazeDirections::Count - initializedEdgeCount_;
    if (unsetCount <= 0) {
        throw MazeInvalidOperation("MazeCell has no uninitialized directions left.");
    }
    // Clamped so that a faulty source cannot walk past the last unset side.
    int skips = std::clamp(random(0, unsetCount), 0, unsetCount - 1);
    for (int i = 0; i < MazeDirections::Count; ++i) {
        if (edges_[static_cast<std::size_t>(i)] != nullptr) {
            continue;
        }
        if (skips == 0) {
            return static_cast<MazeDirection>(i);
        }
        --skips;
    }
    // Unreachable: the count of unset sides matches the empty slots.
    throw MazeInvalidOperation("MazeCell has no uninitialized directions left.");
}

bool MazeCell::IsWallAt(MazeDirection direction) const {
    const MazeCellEdge* edge = GetEdge(direction);
    return edge != nullptr && edge->isWall();
}
