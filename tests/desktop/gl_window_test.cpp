// The window with SDL's GL renderer (Mesa's llvmpipe over EGL here, no display
// needed; skipped where there is no GL): its kept frame, repainted only where the
// scene changed, is each frame what a whole repaint gives, and it shows what the
// software renderer shows, within what their different filtering and blending allow.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <vector>

#include "app/GameRegistry.h"
#include "engine/backend/sdl/DesktopBackend.h"
#include "engine/backend/sdl/Sampling.h"
#include "engine/render/SceneDraw.h"
#include "tests/desktop/SoftwareTarget.h"
#include "tests/support/GlWindow.h"
#include "tests/support/TestWorld.h"

namespace {

using tumbletop::testing::GlWindow;
using tumbletop::testing::TestWorld;

constexpr int kWidth = 1280, kHeight = 800;

// The renderer's current target (the window when none is set) as ARGB8888 pixels.
std::vector<Uint32> readPixels(SDL_Renderer* renderer) {
    std::vector<Uint32> pixels(static_cast<std::size_t>(kWidth) * kHeight);
    SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), kWidth * 4);
    return pixels;
}

// Paints a list whole into a texture of its own on the same renderer, with a painter of its own.
class WholeRepaint {
public:
    WholeRepaint(SDL_Renderer* renderer, engine::Engine& e)
        : renderer_(renderer),
          target_(SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, kWidth, kHeight)),
          painter_(renderer, e) {}
    ~WholeRepaint() { SDL_DestroyTexture(target_); }
    std::vector<Uint32> paint(const engine::DrawList& list) {
        SDL_SetRenderTarget(renderer_, target_);
        painter_.paint(list);
        std::vector<Uint32> pixels = readPixels(renderer_);
        SDL_SetRenderTarget(renderer_, nullptr);
        return pixels;
    }

private:
    SDL_Renderer* renderer_;
    SDL_Texture* target_;
    engine::sdl::SdlPainter painter_;
};

struct Play {
    const char* name;
    const char* scene;
    void (*each)(TestWorld&, engine::sdl::DesktopBackend&, int frame);
    friend void PrintTo(const Play& p, std::ostream* os) { *os << p.name; }
};

// A finger painting round the middle of the canvas, lifted now and then.
void paintInCircles(TestWorld& w, engine::sdl::DesktopBackend&, int frame) {
    const float a = 0.2f * static_cast<float>(frame);
    const glm::vec2 at(640 + 250 * std::cos(a), 400 + 200 * std::sin(a));
    if (frame % 20 == 0)
        w.touchDown(0, at);
    else if (frame % 20 == 19)
        w.touchUp(0, at);
    else
        w.touchMove(0, at);
}

// The still menu, its window uncovered now and then (shown again from the kept frame).
void uncoverNowAndThen(TestWorld&, engine::sdl::DesktopBackend& backend, int frame) {
    if (frame % 3 == 0) backend.showAgain();
}

void playsOnItsOwn(TestWorld&, engine::sdl::DesktopBackend&, int) {}

class GlWindowPlays : public ::testing::TestWithParam<Play> {
protected:
    void SetUp() override {
        window_.emplace(kWidth, kHeight);
        if (!window_->ok()) GTEST_SKIP() << window_->why();
    }
    std::optional<GlWindow> window_;
};

TEST_P(GlWindowPlays, EachFrameIsTheWholeRepaintAndWithinToleranceOfTheSoftwareOne) {
    const Play& play = GetParam();
    TestWorld w({.seed = 3, .registerScenes = tumbletop::registerAllScenes});
    w.load(play.scene);
    engine::sdl::DesktopBackend backend(w.engine(), window_->window, window_->renderer);
    WholeRepaint whole(window_->renderer, w.engine());
    tumbletop::testing::SoftwareTarget software(w.engine(), kWidth, kHeight);
    w.engine().setBackend(&backend);
    for (int i = 0; i < 40; ++i) {
        play.each(w, backend, i);
        w.frame();
        const engine::DrawList list = engine::buildDrawList(w.engine());
        const std::vector<Uint32> shown = readPixels(window_->renderer);
        const std::vector<Uint32> repainted = whole.paint(list);
        int differ = 0;
        for (std::size_t p = 0; p < shown.size(); ++p) differ += (shown[p] & 0xFFFFFF) != (repainted[p] & 0xFFFFFF);
        ASSERT_EQ(differ, 0) << "frame " << i << ": the window differs from a whole repaint";
        if (i % 10 != 9) continue;
        // Against the software renderer: its own rounding of blends, masks for rounded
        // corners and its own edges of text and turned pieces move many pixels by a few
        // levels, a few hundred by more.
        software.paint(list);
        long long sum = 0;
        int far = 0, some = 0;
        for (int y = 0; y < kHeight; ++y) {
            const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(software.surface->pixels) +
                                                              y * software.surface->pitch);
            for (int x = 0; x < kWidth; ++x) {
                const Uint32 a = row[x], b = shown[static_cast<std::size_t>(y * kWidth + x)];
                int largest = 0;
                for (int shift : {0, 8, 16}) {
                    const int d = std::abs(static_cast<int>(a >> shift & 0xFF) - static_cast<int>(b >> shift & 0xFF));
                    sum += d;
                    largest = std::max(largest, d);
                }
                far += largest > 48;
                some += largest > 8;
            }
        }
        const double meanLevels = static_cast<double>(sum) / (3.0 * kWidth * kHeight);
        EXPECT_LT(meanLevels, 0.6) << "frame " << i;
        EXPECT_LT(some, kWidth * kHeight / 500) << "frame " << i << ": pixels more than 8 levels off";
        EXPECT_LT(far, kWidth * kHeight / 1000) << "frame " << i << ": pixels more than 48 levels off";
    }
    w.engine().setBackend(nullptr);
}

INSTANTIATE_TEST_SUITE_P(Scenes, GlWindowPlays,
                         ::testing::Values(Play{"Menu", "MainMenu", uncoverNowAndThen},
                                           // A slider, tweens, confetti and a bar: changes large and small.
                                           Play{"WidgetGallery", "WidgetGallery", playsOnItsOwn},
                                           Play{"Painting", "Game11_Paint", paintInCircles}),
                         [](const ::testing::TestParamInfo<Play>& param) { return std::string(param.param.name); });

// Stripes of black and white a texel wide: a copy at their own size shows them sharp,
// a copy three times as wide shows greys between them, even when it waits in SDL's queue
// while the texture is switched to sharp sampling for the next copy.
TEST(GlSampling, OneToOneCopiesStaySharpAndScaledOnesFilteredInOneQueue) {
    GlWindow window(kWidth, kHeight);
    if (!window.ok()) GTEST_SKIP() << window.why();
    SDL_Texture* stripes = SDL_CreateTexture(window.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 8, 1);
    ASSERT_NE(stripes, nullptr);
    const Uint32 texels[8] = {0xFF000000, 0xFFFFFFFF, 0xFF000000, 0xFFFFFFFF,
                              0xFF000000, 0xFFFFFFFF, 0xFF000000, 0xFFFFFFFF};
    SDL_UpdateTexture(stripes, nullptr, texels, sizeof texels);
    const SDL_Rect src{0, 0, 8, 1};
    const SDL_FRect sharp{10, 10, 8, 1}, wide{10, 20, 24, 1};
    ASSERT_TRUE(engine::sdl::copiesOneToOne(src, sharp));
    ASSERT_FALSE(engine::sdl::copiesOneToOne(src, wide));
    ASSERT_FALSE(engine::sdl::copiesOneToOne(src, SDL_FRect{10.5f, 10, 8, 1}));
    SDL_SetTextureScaleMode(stripes, SDL_ScaleModeNearest);
    engine::sdl::sampleForCopy(window.renderer, stripes, false);
    SDL_RenderCopyF(window.renderer, stripes, &src, &wide);
    engine::sdl::sampleForCopy(window.renderer, stripes, true);
    SDL_RenderCopyF(window.renderer, stripes, &src, &sharp);
    const std::vector<Uint32> pixels = readPixels(window.renderer);
    for (int x = 0; x < 8; ++x)
        EXPECT_EQ(pixels[static_cast<std::size_t>(10 * kWidth + 10 + x)] & 0xFFFFFF, texels[x] & 0xFFFFFF) << x;
    int greys = 0;
    for (int x = 0; x < 24; ++x) {
        const Uint32 level = pixels[static_cast<std::size_t>(20 * kWidth + 10 + x)] & 0xFF;
        greys += level > 20 && level < 235;
    }
    EXPECT_GE(greys, 8) << "a stretched copy is filtered";
    SDL_DestroyTexture(stripes);
}

}  // namespace
