#pragma once
// The engine's shared random generator. Integer ranges exclude the upper
// bound; float ranges include both bounds.
#include <cstdint>
#include <random>

namespace engine {

class Random {
public:
    explicit Random(std::uint64_t seed = 0) : rng_(seed) {}
    void seed(std::uint64_t seed) { rng_.seed(seed); }

    // Uniform in [min, max); returns min when max <= min.
    int range(int min, int max);
    // Uniform in [min, max], both bounds reachable.
    float range(float min, float max);
    // Uniform in [0, 1].
    float value() { return range(0.0f, 1.0f); }
    std::uint32_t next() { return static_cast<std::uint32_t>(rng_()); }

    static std::uint64_t clockSeed();

private:
    std::mt19937_64 rng_;
};

}  // namespace engine
