#pragma once
// The start path's device over SDL: the desktop window and the phone's screen.
#include <memory>
#include <optional>
#include <utility>

#include "app/StartPath.h"
#include "engine/backend/sdl/SdlApp.h"

namespace tumbletop {

class SdlStartDevice : public StartDevice {
public:
    SdlStartDevice(StartPlace place, engine::sdl::DesktopOptions window)
        : place_(std::move(place)), options_(window) {}

    StartPlace place() override { return place_; }
    std::optional<engine::Screen> openWindow(engine::Engine& engine) override {
        window_ = engine::sdl::openDesktopWindow(engine, options_);
        if (!window_) return std::nullopt;
        return window_->pixels();
    }
    // The open window, for a front end that runs its frames itself (the browser).
    engine::sdl::DesktopWindow* window() { return window_.get(); }
    // The frames, until the window closes; then the window closes with the device.
    int run(engine::Engine& engine) { return window_ ? engine::sdl::runDesktop(engine, *window_) : 1; }

private:
    StartPlace place_;
    engine::sdl::DesktopOptions options_;
    std::unique_ptr<engine::sdl::DesktopWindow> window_;
};

}  // namespace tumbletop
