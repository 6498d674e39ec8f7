/*
 * Reads HTML colour text into RGBA floats and compares two colours with a tolerance of half an
 * 8-bit step.
 */
#include "engine/render/Color.h"

#include <cmath>

namespace engine {

std::optional<Color> parseHtmlColor(std::string_view text) {
    if (text.empty() || text[0] != '#') return std::nullopt;
    text.remove_prefix(1);
    if (text.size() != 6 && text.size() != 8) return std::nullopt;
    // Alpha starts at 255, so the six-digit form comes out opaque.
    int channels[4] = {0, 0, 0, 255};
    for (std::size_t i = 0; i < text.size() / 2; ++i) {
        int value = 0;
        for (int k = 0; k < 2; ++k) {
            char c = text[i * 2 + static_cast<std::size_t>(k)];
            int d = (c >= '0' && c <= '9') ? c - '0' : (c >= 'a' && c <= 'f') ? c - 'a' + 10
                                                     : (c >= 'A' && c <= 'F') ? c - 'A' + 10 : -1;
            if (d < 0) return std::nullopt;
            // The first digit ends up counting sixteens: "8C" gives 8, then 8 * 16 + 12 = 140.
            value = value * 16 + d;
        }
        channels[i] = value;
    }
    return rgba8(channels[0], channels[1], channels[2], channels[3]);
}

bool sameColor(const Color& a, const Color& b) {
    for (int i = 0; i < 4; ++i)
        if (std::abs(a[i] - b[i]) > 0.5f / 255.0f) return false;
    return true;
}

}  // namespace engine
