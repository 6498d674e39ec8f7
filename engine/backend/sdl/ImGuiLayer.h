#pragma once
// Dear ImGui on the window: its SDL platform backend (from Debian's libimgui)
// for input, and a small renderer of our own on SDL_RenderGeometry, because
// the packaged library carries no SDL-renderer backend. Also the overlay
// calls of engine/ui/Overlay.h, forwarded to ImGui.
#include <SDL.h>

namespace engine {
class Engine;
}

namespace engine::sdl {

class ImGuiLayer {
public:
    ImGuiLayer(SDL_Window* window, SDL_Renderer* renderer);
    ~ImGuiLayer();
    ImGuiLayer(const ImGuiLayer&) = delete;
    ImGuiLayer& operator=(const ImGuiLayer&) = delete;

    // False until a component first asks for an overlay window (Dear ImGui starts then).
    bool ready() const { return ready_; }
    void processEvent(const SDL_Event& event);
    // True while the pointer is over a window of the overlay (the game should not see it).
    bool wantsPointer() const;
    // One overlay frame: every component's onGUI. True when it has anything to draw;
    // false at no cost while the engine's debug overlay is off.
    bool buildFrame(Engine& engine);
    // Draws the frame built last on the current target.
    void draw();

private:
    bool start();

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_;
    SDL_Texture* fontTexture_ = nullptr;
    bool started_ = false;
    bool ready_ = false;
    bool built_ = false;  // the last frame had an overlay frame
};

}  // namespace engine::sdl
