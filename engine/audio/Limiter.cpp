#include "engine/audio/Limiter.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Limiter::process(float* stereo, int frames) {
    for (int f = 0; f < frames; ++f) {
        float& left = stereo[2 * f];
        float& right = stereo[2 * f + 1];
        const float peak = std::max(std::fabs(left), std::fabs(right));
        gain_ += (1.0f - gain_) * kRelease;
        if (peak * gain_ > kCeiling) gain_ = kCeiling / peak;
        // The clamp takes off only the rounding of gain times peak.
        left = std::clamp(left * gain_, -kCeiling, kCeiling);
        right = std::clamp(right * gain_, -kCeiling, kCeiling);
    }
}

}  // namespace engine
