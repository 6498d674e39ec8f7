#pragma once
// The immediate-mode overlay (debug windows), for a component's onGUI:
//
//   void onGUI() override {
//       rect_ = engine::overlay::window(0, rect_, "Debug Options", [&] {
//           if (engine::overlay::button({40, 30, 120, 50}, "Gameplay")) cycle();
//       });
//   }
//
// Rectangles are pixels from the top-left corner, inside the window for the
// widgets. On the desktop the calls go to Dear ImGui; headless they draw
// nothing and hand back what they were given.
#include <functional>
#include <string_view>

namespace engine {

struct OverlayRect {
    float x = 0, y = 0, width = 0, height = 0;
    bool operator==(const OverlayRect&) const = default;
};

// What a backend implements to draw the overlay.
class OverlayBackend {
public:
    virtual ~OverlayBackend() = default;
    virtual OverlayRect window(int id, OverlayRect rect, std::string_view title, const std::function<void()>& contents) = 0;
    virtual bool button(OverlayRect rect, std::string_view label) = 0;
    virtual bool toggle(OverlayRect rect, bool value, std::string_view label) = 0;
    virtual void label(OverlayRect rect, std::string_view text) = 0;
    virtual float horizontalSlider(OverlayRect rect, float value, float min, float max) = 0;
};

namespace overlay {

// The window's rectangle after this frame (moved or resized by the user).
OverlayRect window(int id, OverlayRect rect, std::string_view title, const std::function<void()>& contents);
bool button(OverlayRect rect, std::string_view label);  // true the frame it is clicked
bool toggle(OverlayRect rect, bool value, std::string_view label);
void label(OverlayRect rect, std::string_view text);
float horizontalSlider(OverlayRect rect, float value, float min, float max);

// Set by a backend around its overlay frame; null = headless.
void setBackend(OverlayBackend* backend);
OverlayBackend* backend();

}  // namespace overlay
}  // namespace engine
