#include "engine/core/Random.h"

#include <chrono>

namespace engine {

int Random::range(int min, int max) {
    if (max <= min) return min;
    std::uniform_int_distribution<std::int64_t> dist(min, static_cast<std::int64_t>(max) - 1);
    return static_cast<int>(dist(rng_));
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
