#include "engine/core/Random.h"

#include <chrono>
#include <cstdint>

namespace engine {

int Random::range(int min, int max) {
    if (max <= min) return min;
    // Rejection sampling on the raw 64-bit output rather than a standard
    // distribution: the engine is specified, the distributions are not, so
    // the same seed gives the same game on every platform's library.
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    const std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    std::uint64_t r;
    do {
        r = rng_();
    } while (r >= limit);
    return static_cast<int>(min + static_cast<std::int64_t>(r % span));
}

float Random::range(float min, float max) {
    // 24 random bits over 2^24 - 1 steps, so 0 and 1 are both reachable.
    constexpr std::uint32_t kSteps = (1u << 24) - 1;
    float unit = static_cast<float>(rng_() & kSteps) / static_cast<float>(kSteps);
    return min + (max - min) * unit;
}

std::uint64_t Random::clockSeed() {
    return static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
           std::random_device{}();
}

}  // namespace engine
