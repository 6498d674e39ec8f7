// Painting in the desktop window with the mouse, on SDL's dummy video driver:
// the window's own events, input and renderer, as a person uses them.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/backend/sdl/SdlApp.h"
#include "minigames/paint/PaintCanvas.h"
#include "minigames/paint/PaintScene.h"
#include "tests/desktop/DesktopFixtures.h"
#include "tests/support/TestWorld.h"

namespace {

using tumbletop::testing::TestWorld;

// Drags the mouse across the canvas in big steps, then quits.
class MouseHand : public engine::ComponentOf<MouseHand> {
public:
    int frames = 0;

protected:
    void update() override {
        ++frames;
        SDL_Event e{};
        if (frames == 2) {
            e.type = SDL_MOUSEBUTTONDOWN;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = 400;
            e.button.y = 400;
        } else if (frames >= 3 && frames <= 5) {
            e.type = SDL_MOUSEMOTION;
            e.motion.x = 400 + (frames - 2) * 150;  // 150 pixels a frame
            e.motion.y = 400;
        } else if (frames == 6) {
            e.type = SDL_MOUSEBUTTONUP;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = 850;
            e.button.y = 400;
        } else if (frames == 8) {
            engine().quit();
            return;
        } else {
            return;
        }
        SDL_PushEvent(&e);
    }
};

TEST(PaintWindow, TheMousePaintsALineWithoutGaps) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    TestWorld w({.registerScenes = tumbletop::testing::fixtureScene([](engine::Engine& e) {
                     tumbletop::buildPaintScene(e);
                     e.createObject("Hand").addComponent<MouseHand>();
                 })});
    w.load("Fixture");
    EXPECT_EQ(engine::sdl::runDesktop(w.engine(), {}), 0);
    unsetenv("SDL_VIDEODRIVER");
    unsetenv("SDL_AUDIODRIVER");
    tumbletop::PaintCanvas* canvas = tumbletop::PaintCanvas::instance();
    ASSERT_NE(canvas, nullptr);
    // Window y 400 is screen y 400 (800 high); every pixel along the drag is painted.
    const glm::vec2 from = canvas->toCanvas({400, 400}), to = canvas->toCanvas({850, 400});
    const engine::Raster& paint = *canvas->surface().paintLayer();
    int gaps = 0;
    for (int x = static_cast<int>(from.x); x <= static_cast<int>(to.x); ++x)
        if (paint.at(x, static_cast<int>(from.y)) == tumbletop::paint::kPaper) ++gaps;
    EXPECT_EQ(gaps, 0);
    EXPECT_EQ(canvas->surface().undoDepth(), 1u);
}

}  // namespace
