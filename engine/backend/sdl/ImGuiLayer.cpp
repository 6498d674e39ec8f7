/*
 * Shows the engine's debug overlay through Dear ImGui, drawn with SDL's geometry calls.
 * buildFrame() installs an overlay backend for the length of engine.drawOverlay(), turns the calls
 * into ImGui widgets and closes the frame; draw() then sends the resulting vertex lists to the
 * renderer. ImGui starts only once a probe backend has seen a window requested, and started_,
 * ready_ and built_ record how far that has come. Built without ImGui, the same methods do
 * nothing.
 */
#include "engine/backend/sdl/ImGuiLayer.h"

#if TUMBLETOP_HAVE_IMGUI
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/ui/Overlay.h"

namespace engine::sdl {

namespace {

void renderDrawData(SDL_Renderer* renderer, ImDrawData* data) {
    const ImVec2 scale = data->FramebufferScale;
    float oldX = 1, oldY = 1;
    SDL_RenderGetScale(renderer, &oldX, &oldY);
    // Set before any clip rectangle, because SDL scales those too: vertices and clips can both
    // stay in ImGui's units. At a scale of 2, a clip 100 wide covers 200 pixels.
    SDL_RenderSetScale(renderer, scale.x, scale.y);
    for (int n = 0; n < data->CmdListsCount; ++n) {
        const ImDrawList* list = data->CmdLists[n];
        const ImDrawVert* vertices = list->VtxBuffer.Data;
        const ImDrawIdx* indices = list->IdxBuffer.Data;
        for (const ImDrawCmd& cmd : list->CmdBuffer) {
            if (cmd.UserCallback) {
                // The reset value is a marker, not a function, and must not be called.
                if (cmd.UserCallback != ImDrawCallback_ResetRenderState) cmd.UserCallback(list, &cmd);
                continue;
            }
            const ImVec2 off = data->DisplayPos;
            // The offset cancels out of the size. A ClipRect of (10, 20, 110, 60) with DisplayPos
            // at zero gives x 10, y 20, width 100, height 40.
            SDL_Rect clip{static_cast<int>(cmd.ClipRect.x - off.x), static_cast<int>(cmd.ClipRect.y - off.y),
                          static_cast<int>(cmd.ClipRect.z - cmd.ClipRect.x),
                          static_cast<int>(cmd.ClipRect.w - cmd.ClipRect.y)};
            if (clip.w <= 0 || clip.h <= 0) continue;
            SDL_RenderSetClipRect(renderer, &clip);
            // A command's indices count from its own VtxOffset. With 70,000 vertices and an offset
            // of 60,000, SDL gets the last 10,000.
            const ImDrawVert* v = vertices + cmd.VtxOffset;
            // ImGui packs colours as R, G, B, A bytes, as SDL_Color is laid out.
            SDL_RenderGeometryRaw(renderer, static_cast<SDL_Texture*>(cmd.GetTexID()), &v->pos.x, sizeof(ImDrawVert),
                                  reinterpret_cast<const SDL_Color*>(&v->col), sizeof(ImDrawVert), &v->uv.x,
                                  sizeof(ImDrawVert), list->VtxBuffer.Size - static_cast<int>(cmd.VtxOffset),
                                  indices + cmd.IdxOffset, static_cast<int>(cmd.ElemCount), sizeof(ImDrawIdx));
        }
    }
    SDL_RenderSetClipRect(renderer, nullptr);
    SDL_RenderSetScale(renderer, oldX, oldY);
}

// The overlay calls, laid out at the given pixel rectangles inside the current window.
class ImGuiOverlay : public OverlayBackend {
public:
    OverlayRect window(int id, OverlayRect rect, std::string_view title,
                       const std::function<void()>& contents) override {
        ImGui::SetNextWindowPos(ImVec2(rect.x, rect.y), ImGuiCond_Always);
        ImGui::SetNextWindowSize(ImVec2(rect.width, rect.height), ImGuiCond_Always);
        // ImGui shows what precedes "##" but identifies the window by the whole string, so two
        // windows with one title stay apart by id, and a changed title makes a new window.
        std::string name = std::string(title) + "##overlay" + std::to_string(id);
        if (ImGui::Begin(name.c_str(), nullptr, ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoResize)) {
            // Numbering restarts in each window, so a widget keeps its identity between frames as
            // long as the calls come in the same order. Two "OK" buttons at the start become
            // "OK##b0" and "OK##b1".
            widget_ = 0;
            if (contents) contents();
        }
        ImVec2 pos = ImGui::GetWindowPos(), size = ImGui::GetWindowSize();
        // ImGui requires End() even when Begin() returned false.
        ImGui::End();
        return {pos.x, pos.y, size.x, size.y};
    }
    bool button(OverlayRect r, std::string_view text) override {
        place(r);
        std::string id = std::string(text) + "##b" + std::to_string(widget_++);
        return ImGui::Button(id.c_str(), ImVec2(r.width, r.height));
    }
    bool toggle(OverlayRect r, bool value, std::string_view text) override {
        place(r);
        std::string id = std::string(text) + "##t" + std::to_string(widget_++);
        // Writes to the parameter's copy, so the caller sees a click only through the returned
        // value.
        ImGui::Checkbox(id.c_str(), &value);
        return value;
    }
    void label(OverlayRect r, std::string_view text) override {
        place(r);
        // Passing the end pointer matters: a string_view need not end in a null.
        ImGui::TextUnformatted(text.data(), text.data() + text.size());
    }
    float horizontalSlider(OverlayRect r, float value, float min, float max) override {
        place(r);
        ImGui::SetNextItemWidth(r.width);
        std::string id = "##s" + std::to_string(widget_++);
        ImGui::SliderFloat(id.c_str(), &value, min, max);
        return value;
    }

private:
    // Cursor positions are relative to the window's upper left corner, not to the screen.
    static void place(OverlayRect r) { ImGui::SetCursorPos(ImVec2(r.x, r.y)); }
    int widget_ = 0;
};

// Records whether any component asks for an overlay window, drawing nothing.
class OverlayProbe : public OverlayBackend {
public:
    bool asked = false;
    // The contents are not run, so widgets inside a window are not reached while probing.
    OverlayRect window(int, OverlayRect rect, std::string_view, const std::function<void()>&) override {
        asked = true;
        return rect;
    }
    bool button(OverlayRect, std::string_view) override { return false; }
    bool toggle(OverlayRect, bool value, std::string_view) override { return value; }
    void label(OverlayRect, std::string_view) override {}
    float horizontalSlider(OverlayRect, float value, float, float) override { return value; }
};

}  // namespace

ImGuiLayer::ImGuiLayer(SDL_Window* window, SDL_Renderer* renderer) : window_(window), renderer_(renderer) {}

bool ImGuiLayer::start() {
    if (started_) return ready_;
    started_ = true;
    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // no imgui.ini next to the game
    io.BackendRendererName = "tumbletop_sdlrenderer";
    // Promises that VtxOffset is honoured, as renderDrawData() does; ImGui may then put more
    // vertices in a list than 16-bit indices reach.
    io.BackendFlags |= ImGuiBackendFlags_RendererHasVtxOffset;
    ImGui::StyleColorsDark();
    unsigned char* pixels = nullptr;
    int w = 0, h = 0;
    io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
    // ABGR8888 names a packed 32-bit value; on a little-endian machine its bytes lie as R, G, B,
    // A, the order ImGui supplies.
    fontTexture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, w, h);
    if (fontTexture_) {
        SDL_UpdateTexture(fontTexture_, nullptr, pixels, 4 * w);
        SDL_SetTextureBlendMode(fontTexture_, SDL_BLENDMODE_BLEND);
        io.Fonts->SetTexID(static_cast<ImTextureID>(fontTexture_));
    }
    // Without a font texture the platform backend is not started, and ready_ stays false for good
    // since start() runs once.
    ready_ = fontTexture_ && ImGui_ImplSDL2_InitForSDLRenderer(window_);
    return ready_;
}

ImGuiLayer::~ImGuiLayer() {
    if (!started_) return;
    // The platform backend keeps its data in the context, so it goes first. The texture needs the
    // renderer still alive.
    if (ready_) ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext();
    if (fontTexture_) SDL_DestroyTexture(fontTexture_);
}

void ImGuiLayer::processEvent(const SDL_Event& event) {
    if (ready_) ImGui_ImplSDL2_ProcessEvent(&event);
}

bool ImGuiLayer::wantsPointer() const {
    // The first two tests also guard GetIO(), which needs a context. With the overlay hidden,
    // built_ is false and an old capture flag cannot hold the pointer back.
    return ready_ && built_ && ImGui::GetIO().WantCaptureMouse;
}

bool ImGuiLayer::buildFrame(Engine& engine) {
    built_ = false;
    if (!engine.debugOverlay()) return false;  // hidden: no component is even asked
    if (!started_) {
        // Dear ImGui starts the first time a component asks for a window: a game
        // that never shows one pays neither its start-up nor a frame of it.
        OverlayProbe probe;
        overlay::setBackend(&probe);
        // On the frame that starts ImGui, components are asked twice: here, and again below for
        // the real drawing.
        engine.drawOverlay();
        overlay::setBackend(nullptr);
        if (!probe.asked) return false;
        start();
    }
    if (!ready_) return false;
    built_ = true;
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();
    ImGuiOverlay overlay;
    overlay::setBackend(&overlay);
    engine.drawOverlay();
    // The backend is a local object, so the pointer to it must be cleared before returning.
    overlay::setBackend(nullptr);
    ImGui::Render();
    const ImDrawData* data = ImGui::GetDrawData();
    // A frame with no vertices returns false though built_ stays true; draw() then has nothing to
    // send.
    return data && data->TotalVtxCount > 0;
}

void ImGuiLayer::draw() {
    if (built_) renderDrawData(renderer_, ImGui::GetDrawData());
}

}  // namespace engine::sdl

#else  // built without Dear ImGui: the overlay draws nothing

namespace engine::sdl {
ImGuiLayer::ImGuiLayer(SDL_Window*, SDL_Renderer* renderer) : renderer_(renderer) {}
ImGuiLayer::~ImGuiLayer() = default;
void ImGuiLayer::processEvent(const SDL_Event&) {}
// The pointer is always left to the game.
bool ImGuiLayer::wantsPointer() const {
    return false;
}
bool ImGuiLayer::buildFrame(Engine&) {
    return false;
}
void ImGuiLayer::draw() {}
}  // namespace engine::sdl

#endif
