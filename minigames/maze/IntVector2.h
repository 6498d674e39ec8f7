#pragma once

#include <cstdint>

// A cell position in the maze: column x, row z.
struct IntVector2 {
    std::int32_t x = 0;
    std::int32_t z = 0;

    constexpr IntVector2() = default;
    constexpr IntVector2(std::int32_t columnX, std::int32_t rowZ) : x(columnX), z(rowZ) {}

    friend constexpr IntVector2 operator+(IntVector2 a, IntVector2 b) { return {a.x + b.x, a.z + b.z}; }
    friend constexpr bool operator==(IntVector2 a, IntVector2 b) = default;
};
