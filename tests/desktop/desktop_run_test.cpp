// The desktop loop itself, on SDL's dummy video and audio drivers: frames run
// on the real clock, events reach the game, the overlay is drawn, quitting
// ends the loop; with no display the app says to use --headless and exits 1.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "engine/backend/sdl/DesktopBackend.h"
#include "engine/backend/sdl/SdlApp.h"
#include "engine/ui/Overlay.h"
#include "tests/desktop/DesktopFixtures.h"
#include "tests/support/TestWorld.h"

namespace {

using tumbletop::testing::EnvironmentVariable;
using tumbletop::testing::fixtureScene;
using tumbletop::testing::TestWorld;

// Presses the mouse and F12 on its second frame, looks at the touch on its third, quits on its fifth.
class Player : public engine::ComponentOf<Player> {
public:
    int frames = 0;
    int firstOverlayFrame = 0;  // 0 = never drawn
    bool overlayHadBackend = false;
    std::optional<engine::Touch> seen;

protected:
    void update() override {
        ++frames;
        if (frames == 2) {
            SDL_Event e{};
            e.type = SDL_MOUSEBUTTONDOWN;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = 100;
            e.button.y = 700;
            SDL_PushEvent(&e);
            SDL_Event key{};
            key.type = SDL_KEYDOWN;
            key.key.keysym.sym = SDLK_F12;
            SDL_PushEvent(&key);
        }
        if (frames == 3 && engine().input().touchCount() > 0) seen = engine().input().touch(0);
        if (frames == 5) engine().quit();
    }
    void onGUI() override {
        if (firstOverlayFrame == 0) firstOverlayFrame = frames;
        overlayHadBackend = engine::overlay::backend() != nullptr;
        engine::overlay::window(0, {1, 1, 200, 110}, "Debug Options", [] {
            engine::overlay::button({40, 30, 120, 50}, "Go");
        });
    }
};

TEST(Desktop, RunsFramesDeliversTheMouseShowsTheOverlayOnF12AndStopsOnQuit) {
    EnvironmentVariable video("SDL_VIDEODRIVER", "dummy"), audio("SDL_AUDIODRIVER", "dummy");
    TestWorld w(
        {.registerScenes = fixtureScene([](engine::Engine& e) { e.createObject("Player").addComponent<Player>(); })});
    w.load("Fixture");
    EXPECT_EQ(engine::sdl::runDesktop(w.engine(), {}), 0);
    auto* player = w.get<Player>("Player");
    EXPECT_EQ(player->frames, 5);
    // Hidden at first (a child never sees the debug windows), drawn once F12 was pressed.
    EXPECT_EQ(player->firstOverlayFrame, 3);
    EXPECT_TRUE(player->overlayHadBackend);
    EXPECT_TRUE(w->debugOverlay());
    ASSERT_TRUE(player->seen.has_value());
    EXPECT_EQ(player->seen->fingerId, 0);
    EXPECT_EQ(player->seen->phase, engine::TouchPhase::Began);
    EXPECT_EQ(player->seen->position, glm::vec2(100, 100));
    EXPECT_EQ(w->backend(), nullptr);  // the window's backend is gone with the window
}

// An empty scene in a window of SDL's dummy driver, its backend in place: the
// window's own event path, frame by frame.
class DesktopWindow : public ::testing::Test {
protected:
    void SetUp() override {
        w.load("Fixture");
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        window = SDL_CreateWindow("window", 0, 0, 640, 400, 0);
        renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE) : nullptr;
        ASSERT_NE(renderer, nullptr) << SDL_GetError();
        backend = std::make_unique<engine::sdl::DesktopBackend>(w.engine(), window, renderer);
        w->setBackend(backend.get());
    }
    void TearDown() override {
        w->setBackend(nullptr);
        backend.reset();
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    // Queues an event for the next frame's poll, then runs that frame.
    void frameAfter(SDL_Event e) {
        SDL_PushEvent(&e);
        w->frame(1.0 / 60.0);
    }

    EnvironmentVariable video{"SDL_VIDEODRIVER", "dummy"}, audio{"SDL_AUDIODRIVER", "dummy"};
    TestWorld w{{.registerScenes = fixtureScene([](engine::Engine&) {})}};
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<engine::sdl::DesktopBackend> backend;
};

TEST_F(DesktopWindow, F11SwitchesFullScreenOnAndOff) {
    auto f11 = [](bool repeat) {
        SDL_Event key{};
        key.type = SDL_KEYDOWN;
        key.key.keysym.sym = SDLK_F11;
        key.key.repeat = repeat ? 1 : 0;
        return key;
    };
    auto fullscreen = [this] { return (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0; };
    EXPECT_FALSE(fullscreen());
    frameAfter(f11(false));
    EXPECT_TRUE(fullscreen());
    frameAfter(f11(true));  // a held key does not flicker between the two
    EXPECT_TRUE(fullscreen());
    frameAfter(f11(false));
    EXPECT_FALSE(fullscreen());
}

TEST_F(DesktopWindow, AnAppSentToTheBackgroundCountsAsAHiddenWindow) {
    auto event = [](Uint32 type) {
        SDL_Event e{};
        e.type = type;
        return e;
    };
    w->frame(1.0 / 60.0);
    EXPECT_TRUE(w->platform().windowShown);
    frameAfter(event(SDL_APP_DIDENTERBACKGROUND));
    EXPECT_FALSE(w->platform().windowShown);
    frameAfter(event(SDL_APP_DIDENTERFOREGROUND));
    EXPECT_TRUE(w->platform().windowShown);
}

// Asks for a debug window once `shown` is set.
class DebugWindow : public engine::ComponentOf<DebugWindow> {
public:
    bool shown = false;

protected:
    void onGUI() override {
        if (shown) engine::overlay::window(0, {1, 1, 200, 110}, "Debug Options", [] {});
    }
};

TEST(Desktop, DearImGuiStartsOnlyWhenAComponentFirstAsksForAWindow) {
    EnvironmentVariable video("SDL_VIDEODRIVER", "dummy"), audio("SDL_AUDIODRIVER", "dummy");
    TestWorld w({.registerScenes =
                     fixtureScene([](engine::Engine& e) { e.createObject("Debug").addComponent<DebugWindow>(); })});
    w.load("Fixture");
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    SDL_Window* window = SDL_CreateWindow("overlay", 0, 0, 640, 400, 0);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE) : nullptr;
    ASSERT_NE(renderer, nullptr) << SDL_GetError();
    {
        engine::sdl::DesktopBackend backend(w.engine(), window, renderer);
        w->setBackend(&backend);
        w->setDebugOverlay(true);
        for (int i = 0; i < 3; ++i) w->frame(1.0 / 60.0);
        EXPECT_FALSE(backend.overlay().ready());
        w.get<DebugWindow>("Debug")->shown = true;
        w->frame(1.0 / 60.0);
        EXPECT_TRUE(backend.overlay().ready());
        EXPECT_TRUE(backend.frameChanged());  // the window is drawn on that very frame
        w->setBackend(nullptr);
    }
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// A still screen with one timer: quits a third of a second after its start.
class QuitLater : public engine::ComponentOf<QuitLater> {
public:
    int frames = 0;

protected:
    void start() override { startRoutine(quit()); }
    bool animating() const override { return false; }  // counting frames changes nothing
    void update() override { ++frames; }

private:
    engine::Routine quit() {
        co_await engine::wait::realSeconds(0.35);
        engine().quit();
    }
};

TEST(Desktop, StillWindowSleepsUntilItsTimerInsteadOfRunningFrames) {
    EnvironmentVariable video("SDL_VIDEODRIVER", "dummy"), audio("SDL_AUDIODRIVER", "dummy");
    TestWorld w(
        {.registerScenes = fixtureScene([](engine::Engine& e) { e.createObject("Q").addComponent<QuitLater>(); })});
    w.load("Fixture");
    EXPECT_EQ(engine::sdl::runDesktop(w.engine(), {}), 0);
    // At 60 frames a second the wait would have taken some twenty frames.
    EXPECT_LE(w.get<QuitLater>("Q")->frames, 4);
}

TEST(Desktop, WithNoDisplayItNamesHeadlessAndExitsOne) {
    struct Case {
        const char* what;
        const char* driver;
    };
    for (Case c : {Case{"an unknown video driver", "no-such-driver"}, Case{"no display at all", nullptr}}) {
        EnvironmentVariable video("SDL_VIDEODRIVER", c.driver), x11("DISPLAY", nullptr),
            wayland("WAYLAND_DISPLAY", nullptr);
        TestWorld w;
        ::testing::internal::CaptureStderr();
        const int code = engine::sdl::runDesktop(w.engine(), {});
        const std::string said = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(code, 1) << c.what;
        EXPECT_NE(said.find("--headless"), std::string::npos) << c.what << ": " << said;
    }
}

}  // namespace
