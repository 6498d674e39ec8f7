#pragma once
// A saved screenshot read back for pixel checks, addressed in the engine's
// screen coordinates (origin at the bottom-left corner).
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <glm/glm.hpp>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "engine/backend/sdl/SdlApp.h"
#include "engine/core/Engine.h"
#include "engine/resources/Png.h"
#include "engine/ui/RectTransform.h"

namespace tumbletop::testing {

class ShotPicture {
public:
    explicit ShotPicture(const std::filesystem::path& png) {
        std::ifstream in(png, std::ios::binary);
        const std::vector<std::uint8_t> file{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        if (!file.empty()) image_ = engine::decodePng(file);
    }

    bool loaded() const { return image_.has_value(); }
    int width() const { return image_ ? image_->width : 0; }
    int height() const { return image_ ? image_->height : 0; }

    glm::ivec3 at(glm::vec2 screen) const {
        int x = static_cast<int>(screen.x), y = height() - 1 - static_cast<int>(screen.y);
        if (!image_ || x < 0 || y < 0 || x >= width() || y >= height()) return glm::ivec3(-1);
        const std::uint8_t* p = image_->pixels.data() + (static_cast<std::size_t>(y) * width() + x) * 4;
        return {p[0], p[1], p[2]};
    }
    // Pixels of the screen rectangle within `tolerance` (per channel) of the colour.
    int count(glm::vec2 min, glm::vec2 max, glm::ivec3 colour, int tolerance) const {
        int n = 0;
        for (int y = static_cast<int>(min.y); y < static_cast<int>(max.y); ++y)
            for (int x = static_cast<int>(min.x); x < static_cast<int>(max.x); ++x) {
                glm::ivec3 d = glm::abs(at({x, y}) - colour);
                n += d.r <= tolerance && d.g <= tolerance && d.b <= tolerance;
            }
        return n;
    }

private:
    std::optional<engine::RgbaImage> image_;
};

inline bool near(glm::ivec3 a, glm::ivec3 b, int tolerance) {
    glm::ivec3 d = glm::abs(a - b);
    return d.r <= tolerance && d.g <= tolerance && d.b <= tolerance;
}

// The screen rectangle of an interface element: bottom-left and top-right corners.
inline std::pair<glm::vec2, glm::vec2> screenRect(engine::SceneObject& o) {
    auto c = engine::rectOf(o).worldCorners();
    return {glm::vec2(c[0]), glm::vec2(c[2])};
}

// A fresh file name in the test's temporary folder.
inline std::filesystem::path shotFile(const std::string& name) {
    return std::filesystem::path(::testing::TempDir()) /
           ("tumbletop-" + std::to_string(::getpid()) + "-" + name + ".png");
}

}  // namespace tumbletop::testing
