#pragma once
// The engine's backend in a desktop window: SDL events in, the scene and the
// overlay out, sound through the mixer. The scene is drawn at the engine's
// screen size into a texture that is fitted (letterboxed) into the window, so
// resizing the window never moves a layout that was built for the screen.
#include <SDL.h>

#include <memory>

#include "engine/backend/sdl/ImGuiLayer.h"
#include "engine/backend/sdl/SdlInput.h"
#include "engine/backend/sdl/SdlMixer.h"
#include "engine/backend/sdl/SdlPainter.h"
#include "engine/platform/Backend.h"
#include "engine/render/DrawList.h"

namespace engine::sdl {

class DesktopBackend : public Backend {
public:
    // `fonts`: the text font, when the caller has started opening it already.
    DesktopBackend(Engine& engine, SDL_Window* window, SDL_Renderer* renderer,
                   std::unique_ptr<FontBook> fonts = nullptr);
    ~DesktopBackend() override;
    DesktopBackend(const DesktopBackend&) = delete;
    DesktopBackend& operator=(const DesktopBackend&) = delete;

    void pollInput(Input& input) override;
    void render(Engine& engine) override;
    // The mixer while its device opens, too: what is played meanwhile sounds once it is open.
    AudioOutput* audioOutput() override { return mixer_.failed() ? nullptr : &mixer_; }
    bool frameChanged() const override { return changed_; }
    const SdlPainter& painter() const { return painter_; }
    const ImGuiLayer& overlay() const { return overlay_; }

    // Paints the next frame even if nothing changed (the window lost its picture; benchmarks).
    void repaintNextFrame() {
        repaint_.forget();
        targetHolds_ = false;
    }
    // The window lost its picture (exposed, resized): the next frame shows it again, from
    // the frame kept in the target where there is one, else painted anew.
    void showAgain();
    // The window was closed (or the system asked the app to quit).
    bool closed() const { return closed_; }

private:
    void updateMapping();
    void toggleFullscreen();
    bool ensureTarget(int width, int height);
    // Whether the two frames differ in less than half the screen (worth a partial repaint).
    bool smallChange(const DrawList& shown, const DrawList& next);
    // Paints the frame the window shows into the target too, when it does not hold it (GL).
    void keepStillFrame();
    // Copies the frame kept in the target into the window, fitted (letterboxed) to it.
    void showTarget(int width, int height, int outW, int outH);
    void noteWindowShown(Uint8 event);

    Engine& engine_;
    SDL_Window* window_;
    SDL_Renderer* renderer_;
    SdlPainter painter_;
    SdlInput input_;
    SdlMixer mixer_;
    ImGuiLayer overlay_;
    SDL_Texture* target_ = nullptr;
    bool targetHolds_ = false;  // the target holds the last frame painted, whole
    bool showAgain_ = false;    // the next frame copies the kept one to the window again
    RepaintCheck repaint_;
    bool changed_ = true;
    bool overlayShowed_ = false;
    bool software_ = false;
    bool paintedDirect_ = false;  // the window holds the last frame painted, whole
    bool painted_ = false;        // a frame has been presented
    Uint64 lastPoll_ = 0;
    bool closed_ = false;
};

}  // namespace engine::sdl
