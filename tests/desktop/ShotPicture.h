#pragma once
// A saved screenshot read back for pixel checks, addressed in the engine's
// screen coordinates (origin at the bottom-left corner).
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <glm/glm.hpp>

#include "engine/backend/sdl/SdlApp.h"
#include "engine/core/Engine.h"
#include "engine/ui/RectTransform.h"

namespace tumbletop::testing {

class ShotPicture {
public:
    explicit ShotPicture(const std::filesystem::path& png) {
        if (SDL_Surface* s = IMG_Load(png.c_str())) {
            rgba_ = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
            SDL_FreeSurface(s);
        }
    }
    ~ShotPicture() {
        if (rgba_) SDL_FreeSurface(rgba_);
    }
    ShotPicture(const ShotPicture&) = delete;
    ShotPicture& operator=(const ShotPicture&) = delete;

    bool loaded() const { return rgba_ != nullptr; }
    int width() const { return rgba_ ? rgba_->w : 0; }
    int height() const { return rgba_ ? rgba_->h : 0; }

    glm::ivec3 at(glm::vec2 screen) const {
        int x = static_cast<int>(screen.x), y = height() - 1 - static_cast<int>(screen.y);
        if (!rgba_ || x < 0 || y < 0 || x >= width() || y >= height()) return glm::ivec3(-1);
        const auto* p = static_cast<const Uint8*>(rgba_->pixels) + y * rgba_->pitch + x * 4;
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
    SDL_Surface* rgba_ = nullptr;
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
    return std::filesystem::path(::testing::TempDir()) / ("tumbletop-" + std::to_string(::getpid()) + "-" + name + ".png");
}

}  // namespace tumbletop::testing
