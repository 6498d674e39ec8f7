/*
 * Links an edge and its cell to each other and derives the edge's turn from its side, so East
 * gives 90 degrees.
 */
#include "minigames/maze/MazeCellEdge.h"

#include "minigames/maze/MazeCell.h"

void MazeCellEdge::Initialize(MazeCell& ownerCell, MazeCell* cellBeyond, MazeDirection side) {
    cell = &ownerCell;
    otherCell = cellBeyond;
    direction = side;
    ownerCell.SetEdge(side, this);
    localRotationDegrees = MazeDirections::ToRotation(side);
}
