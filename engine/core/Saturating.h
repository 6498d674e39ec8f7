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

}  // namespace engine
