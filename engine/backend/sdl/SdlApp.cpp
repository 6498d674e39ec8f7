#include "engine/backend/sdl/SdlApp.h"

#include <SDL.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <utility>

#include "engine/backend/sdl/ArtBook.h"
#include "engine/backend/sdl/DesktopBackend.h"
#include "engine/backend/sdl/FontBook.h"
#include "engine/backend/sdl/PagesAhead.h"
#include "engine/backend/sdl/SdlThread.h"
#include "engine/backend/sdl/WindowRenderer.h"
#include "engine/core/Engine.h"
#include "engine/platform/FrameLoop.h"

namespace engine::sdl {

namespace {
int noWindow(const std::string& why) {
    std::fprintf(stderr,
                 "Tumbletop cannot open a window (%s).\n"
                 "Run it with --headless to play scripts without a display.\n",
                 why.c_str());
    return 1;
}

// SDL falls back to drivers that draw nowhere when there is no display; those
// count as a window only when asked for by name (SDL_VIDEODRIVER).
bool drawsNowhere(std::string_view driver) {
    return driver == "offscreen" || driver == "dummy" || driver == "evdev";
}

// The frame loop's clock and event queue, from SDL.
class SdlLoopHost : public FrameLoop::Host {
public:
    explicit SdlLoopHost(const DesktopBackend& backend)
        : backend_(backend), frequency_(static_cast<double>(SDL_GetPerformanceFrequency())) {}
    double now() override { return static_cast<double>(SDL_GetPerformanceCounter()) / frequency_; }
    void waitForEvents(double seconds) override {
        // Events stay queued for the frame's input poll. Rounded up: waking early only to sleep again costs a frame.
        if (seconds < 0)
            SDL_WaitEvent(nullptr);
        else
            SDL_WaitEventTimeout(nullptr, static_cast<int>(std::ceil(std::min(seconds, 86400.0) * 1000)));
    }
    void waitForPress(double seconds) override {
        const double until = now() + seconds;
        for (;;) {
            SDL_PumpEvents();
            if (pressQueued()) return;
            const double left = until - now();
            if (left <= 0) return;
            // Other events (a moving pointer) stay queued for the frame's poll, so SDL's wait would
            // return at once: with one queued, or under a millisecond left, the wait goes on in naps.
            if (left < 0.001 || SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0)
                std::this_thread::sleep_for(std::chrono::duration<double>(std::min(left, 0.001)));
            else
                SDL_WaitEventTimeout(nullptr, static_cast<int>(left * 1000));  // rounded down: never past the frame
        }
    }
    bool closed() override { return backend_.closed(); }

private:
    // What ends a paced wait: a finger, a mouse button or a key going down or up, and quitting.
    static bool pressQueued() {
        auto queued = [](SDL_EventType first, SDL_EventType last) {
            return SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, first, last) > 0;
        };
        return queued(SDL_FINGERDOWN, SDL_FINGERUP) || queued(SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP) ||
               queued(SDL_KEYDOWN, SDL_KEYUP) || queued(SDL_QUIT, SDL_QUIT);
    }

    const DesktopBackend& backend_;
    double frequency_;
};
}  // namespace

struct DesktopWindow::Parts {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<FontBook> fonts;
    SDL_Thread* surfacePages = nullptr;  // populateSurfaceAhead, until a session takes it
};

DesktopWindow::DesktopWindow(std::unique_ptr<Parts> parts) : parts_(std::move(parts)) {}

DesktopWindow::~DesktopWindow() {
    joinThread(parts_->surfacePages, "surface-pages");
    parts_->fonts.reset();
    if (parts_->renderer) SDL_DestroyRenderer(parts_->renderer);
    if (parts_->window) SDL_DestroyWindow(parts_->window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

Screen DesktopWindow::pixels() const {
    Screen screen;
    SDL_GetRendererOutputSize(parts_->renderer, &screen.width, &screen.height);
    return screen;
}

std::unique_ptr<DesktopWindow> openDesktopWindow(Engine& engine, const DesktopOptions& options) {
    // Touches come as finger events; the mouse copies SDL makes of them are ignored.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    SDL_SetHint(SDL_HINT_ACCELEROMETER_AS_JOYSTICK, "0");
    // The software renderer draws into the window's own surface; left to itself SDL would
    // show that surface through a GL texture, loading a GL driver (and its threads) for nothing.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // The game takes no typed text, so the input method SDL opens on X11 needs no table of
    // compose sequences: left to itself it parses the locale's (half a megabyte, two thirds
    // of SDL_Init). Set before any thread starts, as setenv must be; a table the user chose
    // is still read, and the game starts no other program that would inherit the setting.
    SDL_setenv("XCOMPOSEFILE", "/dev/null", 0);
    // The text font opens while SDL reaches the display: the first frame needs it.
    auto fonts = std::make_unique<FontBook>(engine.log(), textFontOf(engine));
    fonts->openAhead();
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        noWindow(std::string("no display: ") + SDL_GetError());
        return nullptr;
    }
    // The mixer plays on the default device and follows no plugging in or out: these would only wake a still window.
    SDL_EventState(SDL_AUDIODEVICEADDED, SDL_IGNORE);
    SDL_EventState(SDL_AUDIODEVICEREMOVED, SDL_IGNORE);
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    if (driver && drawsNowhere(driver) && !(asked && std::string_view(asked) == driver)) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        noWindow("no display");
        return nullptr;
    }
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_Window* window = SDL_CreateWindow("Tumbletop", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                                          options.height, flags);
    if (!window) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        noWindow(std::string("no window: ") + SDL_GetError());
        return nullptr;
    }
    SDL_Renderer* renderer = createWindowRenderer(window);
    if (!renderer) {
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        noWindow(std::string("no renderer: ") + SDL_GetError());
        return nullptr;
    }
    auto parts = std::make_unique<DesktopWindow::Parts>();
    parts->window = window;
    parts->renderer = renderer;
    parts->fonts = std::move(fonts);
    parts->surfacePages = populateSurfaceAhead(renderer);
    return std::unique_ptr<DesktopWindow>(new DesktopWindow(std::move(parts)));
}

int runDesktop(Engine& engine, const DesktopOptions& options) {
    auto window = openDesktopWindow(engine, options);
    if (!window) return 1;
    return runDesktop(engine, *window);
}

struct DesktopSession::State {
    Engine& engine;
    std::unique_ptr<DesktopBackend> backend;
    Backend* previous = nullptr;
    std::unique_ptr<FrameLoop::Host> host;  // an SdlLoopHost
    std::unique_ptr<FrameLoop> loop;
    SDL_Thread* surfacePages = nullptr;  // joined once the first frame is shown
};

DesktopSession::DesktopSession(Engine& engine, DesktopWindow& desktop) : s_(std::make_unique<State>(State{engine})) {
    SDL_Renderer* renderer = desktop.parts_->renderer;
    SDL_Window* window = desktop.parts_->window;
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer, &info);
    const bool vsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;

    // The screen takes the window's pixels when no scene has been built yet (a scene lays
    // itself out for the screen it is built on); otherwise, and after any resize, the
    // same picture is letterboxed into the window.
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer, &w, &h);
    if (engine.activeSceneName().empty()) {
        engine.screen().width = w;
        engine.screen().height = h;
    }
    engine.log().info("Desktop window " + std::to_string(w) + "x" + std::to_string(h) + ", screen " +
                      std::to_string(engine.screen().width) + "x" + std::to_string(engine.screen().height) + " (" +
                      info.name + (vsync ? ", vsync)" : ")"));

    s_->backend = std::make_unique<DesktopBackend>(engine, window, renderer, std::move(desktop.parts_->fonts));
    s_->previous = engine.backend();
    engine.setBackend(s_->backend.get());
    engine.audio().setOutput(s_->backend->audioOutput());
    s_->host = std::make_unique<SdlLoopHost>(*s_->backend);
    // A message from the host (another thread on a device) wakes a sleeping window.
    const Uint32 wakeEvent = SDL_RegisterEvents(1);
    engine.hostMessages().setWakeUp([wakeEvent] {
        SDL_Event e{};
        e.type = wakeEvent;
        SDL_PushEvent(&e);
    });
    s_->loop = std::make_unique<FrameLoop>(engine, *s_->host);
    std::swap(s_->surfacePages, desktop.parts_->surfacePages);
}

DesktopSession::~DesktopSession() {
    joinThread(s_->surfacePages, "surface-pages");
    s_->engine.hostMessages().setWakeUp({});
    s_->engine.audio().setOutput(nullptr);
    s_->engine.setBackend(s_->previous);
}

FrameLoop& DesktopSession::loop() { return *s_->loop; }

bool DesktopSession::inputQueued() const {
    return SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0;
}

void DesktopSession::reportFirstFrame() const {
    // The launch benchmarks (bench/desktop.sh, bench/web.sh) time the start-up to this line.
    if (SDL_getenv("TUMBLETOP_MARK_FIRST_FRAME")) std::fprintf(stderr, "first frame shown\n");
    // Long done by now; the window's surface is replaced when it is resized.
    joinThread(s_->surfacePages, "surface-pages");
    auto megabytes = [](std::size_t bytes) {
        char text[32];
        std::snprintf(text, sizeof text, "%.1f", static_cast<double>(bytes) / 1e6);
        return std::string(text);
    };
    s_->engine.log().info("First frame: pictures " + megabytes(s_->backend->painter().pictures().bytes()) +
                          " MB, texts " + megabytes(s_->backend->painter().texts().bytes()) + " MB");
}

int runDesktop(Engine& engine, DesktopWindow& window) {
    DesktopSession session(engine, window);
    session.loop().step();
    session.reportFirstFrame();
    session.loop().run();
    return 0;
}

}  // namespace engine::sdl
