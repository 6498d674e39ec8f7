#pragma once

#include "minigames/maze/IntVector2.h"
#include "minigames/maze/MazeRandom.h"

#include <array>
#include <cstddef>
#include <cstdint>

// Arrays of edges are indexed by this value.
enum class MazeDirection : std::int32_t { North = 0, East = 1, South = 2, West = 3 };

struct MazeDirections {
    static constexpr int Count = 4;

    static constexpr std::array<IntVector2, Count> vectors{
        IntVector2{0, 1}, IntVector2{1, 0}, IntVector2{0, -1}, IntVector2{-1, 0}};

    static constexpr std::array<MazeDirection, Count> opposites{
        MazeDirection::South, MazeDirection::West, MazeDirection::North, MazeDirection::East};

    // Turn about the vertical axis, in degrees, that points an edge made for North at this side.
    static constexpr std::array<float, Count> rotations{0.0f, 90.0f, 180.0f, 270.0f};

    static constexpr std::size_t Index(MazeDirection direction) { return static_cast<std::size_t>(direction); }

    static constexpr IntVector2 ToIntVector2(MazeDirection direction) { return vectors[Index(direction)]; }
    static constexpr MazeDirection GetOpposite(MazeDirection direction) { return opposites[Index(direction)]; }
    static constexpr float ToRotation(MazeDirection direction) { return rotations[Index(direction)]; }

    // Not used by the generator; kept for games that want a random heading.
    static MazeDirection RandomValue(const MazeRandom& random) {
        return static_cast<MazeDirection>(random(0, Count));
    }
};
