#pragma once
// The desktop front end: a window with SDL's renderer, SDL_ttf text, sound on SDL's audio device and real
// input; and the same drawing offscreen through SDL's software renderer for screenshots.
#include <string>

namespace engine {
class Engine;
class ScriptDriver;
}  // namespace engine

namespace engine::sdl {

struct DesktopOptions {
    bool fullscreen = false;
    int width = 1280, height = 800;
};

// Opens the window and runs frames on the real clock until quit or the window closes.
// Returns the exit code; 1 (with a message naming --headless) when no window can be made.
int runDesktop(Engine& engine, const DesktopOptions& options);

// Draws the current scene offscreen at the engine's screen size and writes a PNG.
// Needs no display. Returns false (and logs why) when the file cannot be written.
bool saveScreenshot(Engine& engine, const std::string& pngFile);

// Registers "shot FILE" on the script driver.
void addScriptCommands(ScriptDriver& driver);

}  // namespace engine::sdl
