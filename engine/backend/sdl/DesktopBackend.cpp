#include "engine/backend/sdl/DesktopBackend.h"

#include "engine/backend/sdl/Sampling.h"
#include "engine/core/Engine.h"
#include "engine/platform/MotionSensor.h"
#include "engine/render/SceneDraw.h"

namespace engine::sdl {

namespace {
// Shows and hides the developers' debug windows.
constexpr SDL_Keycode kDebugOverlayKey = SDLK_F12;
// Switches the window between full screen and a window, as in most desktop games.
constexpr SDL_Keycode kFullscreenKey = SDLK_F11;

// Window events after which the window no longer shows the last frame presented.
bool losesPicture(Uint8 event) {
    return event == SDL_WINDOWEVENT_EXPOSED || event == SDL_WINDOWEVENT_SHOWN || event == SDL_WINDOWEVENT_RESTORED ||
           event == SDL_WINDOWEVENT_SIZE_CHANGED || event == SDL_WINDOWEVENT_RESIZED;
}
}  // namespace

DesktopBackend::DesktopBackend(Engine& engine, SDL_Window* window, SDL_Renderer* renderer,
                               std::unique_ptr<FontBook> fonts)
    : engine_(engine),
      window_(window),
      renderer_(renderer),
      painter_(renderer, engine, nullptr, std::move(fonts)),
      mixer_(engine.log(), SdlMixer::Opening::WhenAsked),
      overlay_(window, renderer) {
    input_.openSensor();
    input_.setMotionSensor(engine.service<MotionSensor>());
    engine_.input().setTouchSupport(SDL_GetNumTouchDevices() > 0, true);
    updateMapping();
    lastPoll_ = SDL_GetPerformanceCounter();
    SDL_RendererInfo info{};
    software_ = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

DesktopBackend::~DesktopBackend() {
    if (target_) SDL_DestroyTexture(target_);
}

void DesktopBackend::updateMapping() {
    ScreenMapping m;
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    m.windowPoints = glm::vec2(static_cast<float>(w), static_cast<float>(h));
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    m.outputPixels = glm::vec2(static_cast<float>(w), static_cast<float>(h));
    m.screen = glm::ivec2(engine_.screen().width, engine_.screen().height);
    input_.setMapping(m);
}

void DesktopBackend::pollInput(Input& input) {
    // Only once a frame is on the screen: opening the device slows the frame it overlaps, even from its own thread.
    if (painted_) mixer_.openDevice();
    updateMapping();
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        overlay_.processEvent(e);
        if (e.type == SDL_QUIT) closed_ = true;
        if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_CLOSE) closed_ = true;
        if (e.type == SDL_WINDOWEVENT && losesPicture(e.window.event)) showAgain();
        if (e.type == SDL_WINDOWEVENT) noteWindowShown(e.window.event);
        // The phone and the browser say their app went behind another this way.
        if (e.type == SDL_APP_DIDENTERBACKGROUND) noteWindowShown(SDL_WINDOWEVENT_HIDDEN);
        if (e.type == SDL_APP_DIDENTERFOREGROUND) noteWindowShown(SDL_WINDOWEVENT_SHOWN);
        if (e.type == SDL_RENDER_TARGETS_RESET || e.type == SDL_RENDER_DEVICE_RESET) repaintNextFrame();
        if (e.type == SDL_KEYDOWN && e.key.keysym.sym == kDebugOverlayKey && !e.key.repeat)
            engine_.setDebugOverlay(!engine_.debugOverlay());
        if (e.type == SDL_KEYDOWN && e.key.keysym.sym == kFullscreenKey && !e.key.repeat) toggleFullscreen();
        input_.handle(e, input, overlay_.wantsPointer());
    }
    const Uint64 now = SDL_GetPerformanceCounter();
    const float seconds = static_cast<float>(now - lastPoll_) / static_cast<float>(SDL_GetPerformanceFrequency());
    lastPoll_ = now;
    input_.endOfEvents(input, seconds);
    if (engine_.time().keepScreenAwake())
        SDL_DisableScreenSaver();
    else
        SDL_EnableScreenSaver();
}

void DesktopBackend::toggleFullscreen() {
    const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
    if (SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
        engine_.log().warning(std::string("Could not switch full screen: ") + SDL_GetError());
    showAgain();
}

// Play time counts only while the window is on the screen.
void DesktopBackend::noteWindowShown(Uint8 event) {
    Platform& platform = engine_.platform();
    if (event == SDL_WINDOWEVENT_MINIMIZED || event == SDL_WINDOWEVENT_HIDDEN) {
        platform.windowShown = false;
    } else if ((event == SDL_WINDOWEVENT_RESTORED || event == SDL_WINDOWEVENT_SHOWN) && !platform.windowShown) {
        platform.windowShown = true;
        platform.shownSince = engine_.time().realtimeSinceStartup();
    }
}

bool DesktopBackend::ensureTarget(int width, int height) {
    int w = 0, h = 0;
    if (target_ && SDL_QueryTexture(target_, nullptr, nullptr, &w, &h) == 0 && w == width && h == height) return true;
    if (target_) SDL_DestroyTexture(target_);
    target_ = nullptr;
    targetHolds_ = false;
    if (!SDL_RenderTargetSupported(renderer_)) return false;
    target_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
    if (target_) SDL_SetTextureScaleMode(target_, SDL_ScaleModeLinear);
    return target_ != nullptr;
}

void DesktopBackend::showAgain() {
    if (software_ || !targetHolds_)
        repaintNextFrame();
    else
        showAgain_ = true;
}

void DesktopBackend::showTarget(int width, int height, int outW, int outH) {
    const glm::vec4 v = input_.mapping().viewport();
    const SDL_FRect dst{v.x, v.y, v.z, v.w};
    const bool whole = outW == width && outH == height;
    if (!whole) {
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
    }
    SDL_SetTextureBlendMode(target_, SDL_BLENDMODE_NONE);
    sampleForCopy(renderer_, target_, copiesOneToOne(SDL_Rect{0, 0, width, height}, dst));
    SDL_RenderCopyF(renderer_, target_, nullptr, &dst);
}

bool DesktopBackend::smallChange(const DrawList& shown, const DrawList& next) {
    const SDL_Rect area = painter_.damage(shown, next);
    return static_cast<long>(area.w) * area.h < static_cast<long>(next.width) * next.height / 2;
}

void DesktopBackend::keepStillFrame() {
    // While nothing moves, a frame painted straight into a GL window is painted into the
    // kept texture too: the window shown again, or a small change next, then costs a copy.
    const DrawList* shown = repaint_.last();
    if (software_ || targetHolds_ || !shown || !ensureTarget(shown->width, shown->height)) return;
    SDL_SetRenderTarget(renderer_, target_);
    painter_.paint(*shown);
    SDL_SetRenderTarget(renderer_, nullptr);
    targetHolds_ = true;
}

void DesktopBackend::render(Engine& engine) {
    DrawList next = buildDrawList(engine);
    const bool sceneChanged = !repaint_.same(next);
    const bool overlayShows = overlay_.buildFrame(engine);
    // An overlay that goes away needs one more frame to wipe it.
    const bool overlayShowed = overlayShowed_;
    changed_ = sceneChanged || overlayShows || overlayShowed || showAgain_;
    overlayShowed_ = overlayShows;
    showAgain_ = false;
    if (!changed_) {
        keepStillFrame();
        return;  // the window still shows this very frame
    }
    const DrawList* shown = repaint_.last();
    int outW = 0, outH = 0;
    SDL_GetRendererOutputSize(renderer_, &outW, &outH);
    const bool sameSize = outW == next.width && outH == next.height;
    if (!software_ && sameSize && !(shown && smallChange(*shown, next))) {
        // Most of the screen changed: painted whole straight into the window, with no copy.
        painter_.paint(next);
        targetHolds_ = false;
        paintedDirect_ = false;
    } else if (!software_ && ensureTarget(next.width, next.height)) {
        // A GL window's picture is gone after each present, so the frame is kept in a
        // texture of its own and only what changed is painted there again; the window
        // gets a copy of it (a plain copy, where a small change would repaint the screen).
        SDL_SetRenderTarget(renderer_, target_);
        painter_.paint(next, targetHolds_ ? shown : nullptr);
        SDL_SetRenderTarget(renderer_, nullptr);
        targetHolds_ = true;
        paintedDirect_ = false;
        showTarget(next.width, next.height, outW, outH);
    } else if (outW == next.width && outH == next.height) {
        // The window is the screen's size: paint straight into it, no copy. The software
        // renderer's window keeps its pixels, so only what changed is painted again.
        if (target_) SDL_DestroyTexture(target_);
        target_ = nullptr;
        const bool partial = software_ && paintedDirect_ && !overlayShows && !overlayShowed;
        painter_.paint(next, partial ? shown : nullptr);
        paintedDirect_ = true;
    } else if (ensureTarget(next.width, next.height)) {
        paintedDirect_ = false;
        SDL_SetRenderTarget(renderer_, target_);
        painter_.paint(next);
        SDL_SetRenderTarget(renderer_, nullptr);
        showTarget(next.width, next.height, outW, outH);
    } else {
        // No render targets: draw straight into the window's top-left corner.
        paintedDirect_ = false;
        painter_.paint(next);
    }
    overlay_.draw();
    SDL_RenderPresent(renderer_);
    repaint_.keep(std::move(next));
    painted_ = true;
}

}  // namespace engine::sdl
