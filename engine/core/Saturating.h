#pragma once
// Counters that are stored or published (a start count, a score, notes
// played) stop at the ends of int instead of overflowing: a store that has
// counted for years, or a damaged one holding the largest int, must not turn
// the next start into undefined behaviour.
#include <limits>

namespace engine {

constexpr int addSaturated(int value, int amount) {
    int sum = 0;
    if (!__builtin_add_overflow(value, amount, &sum)) return sum;
    return amount > 0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
}

// A float as an int, stopping at the ends of int (and 0 for NaN) where a
// bare cast would be undefined.
constexpr int saturatedInt(double value) {
    if (!(value == value)) return 0;
    if (value >= 2147483647.0) return std::numeric_limits<int>::max();
    if (value <= -2147483648.0) return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

}  // namespace engine
