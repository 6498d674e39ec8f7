#pragma once
// Colours are RGBA floats in 0..1.
#include <optional>
#include <string_view>

#include <glm/glm.hpp>

namespace engine {

using Color = glm::vec4;

namespace colors {
inline constexpr Color white{1, 1, 1, 1};
inline constexpr Color black{0, 0, 0, 1};
inline constexpr Color red{1, 0, 0, 1};
inline constexpr Color clear{0, 0, 0, 0};
}  // namespace colors

// From 8-bit channels, as art tools write them.
constexpr Color rgba8(int r, int g, int b, int a = 255) {
    return Color(static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f, static_cast<float>(b) / 255.0f,
                 static_cast<float>(a) / 255.0f);
}
// "#RRGGBB" or "#RRGGBBAA"; nullopt when the text is not a colour.
std::optional<Color> parseHtmlColor(std::string_view text);
// Equal within the precision of 8-bit channels.
bool sameColor(const Color& a, const Color& b);

}  // namespace engine
