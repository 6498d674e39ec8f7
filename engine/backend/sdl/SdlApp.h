#pragma once
// The desktop front end: a window with SDL's renderer, SDL_ttf text, sound on SDL's audio device and real
// input; and the same drawing offscreen through SDL's software renderer for screenshots.
#include <memory>
#include <string>

#include "engine/platform/Platform.h"

namespace engine {
class Engine;
class FrameLoop;
class ScriptDriver;
}  // namespace engine

namespace engine::sdl {

struct DesktopOptions {
    bool fullscreen = false;
    int width = 1280, height = 800;
};

// SDL's display, a window and its renderer, open until destroyed.
class DesktopWindow {
public:
    struct Parts;
    explicit DesktopWindow(std::unique_ptr<Parts> parts);
    ~DesktopWindow();
    DesktopWindow(const DesktopWindow&) = delete;
    DesktopWindow& operator=(const DesktopWindow&) = delete;

    // What the window really got, in pixels (a phone's whole screen, whatever was asked).
    Screen pixels() const;

private:
    friend class DesktopSession;
    std::unique_ptr<Parts> parts_;
};

// The game running in an open window: its backend, clock and frame loop. A
// front end that must not block (the browser) steps the loop itself, once per
// display frame; destroying the session gives the engine back its previous backend.
class DesktopSession {
public:
    DesktopSession(Engine& engine, DesktopWindow& window);
    ~DesktopSession();
    DesktopSession(const DesktopSession&) = delete;
    DesktopSession& operator=(const DesktopSession&) = delete;

    FrameLoop& loop();
    // An event waits in SDL's queue for the next frame's input poll.
    bool inputQueued() const;
    // Logs what the first frame drew (and marks it for the launch benchmarks).
    void reportFirstFrame() const;

private:
    struct State;
    std::unique_ptr<State> s_;
};

// Starts SDL's video and opens the window; null (with a message naming --headless) when there is none.
// The engine's fonts start opening meanwhile.
std::unique_ptr<DesktopWindow> openDesktopWindow(Engine& engine, const DesktopOptions& options);

// Runs frames on the real clock until quit or the window closes; returns the exit code.
// The screen takes the window's pixels when no scene has been built yet.
int runDesktop(Engine& engine, DesktopWindow& window);

// Both of the above; 1 when no window can be made.
int runDesktop(Engine& engine, const DesktopOptions& options);

// Draws the current scene offscreen at the engine's screen size and writes a PNG.
// Needs no display. Returns false (and logs why) when the file cannot be written.
bool saveScreenshot(Engine& engine, const std::string& pngFile);

// Registers "shot FILE" on the script driver.
void addScriptCommands(ScriptDriver& driver);

}  // namespace engine::sdl
