/*
 * Forwards each widget call to the backend set for the calling thread, or returns the caller's own
 * value when there is none.
 */
#include "engine/ui/Overlay.h"

namespace engine::overlay {

namespace {
// Each thread has its own pointer, so setting a backend on one leaves the others headless.
thread_local OverlayBackend* current = nullptr;
}

void setBackend(OverlayBackend* b) { current = b; }
OverlayBackend* backend() { return current; }

OverlayRect window(int id, OverlayRect rect, std::string_view title, const std::function<void()>& contents) {
    // Without a backend the contents callback is not run.
    return current ? current->window(id, rect, title, contents) : rect;
}
bool button(OverlayRect rect, std::string_view label) { return current && current->button(rect, label); }
bool toggle(OverlayRect rect, bool value, std::string_view label) {
    return current ? current->toggle(rect, value, label) : value;
}
void label(OverlayRect rect, std::string_view text) {
    if (current) current->label(rect, text);
}
float horizontalSlider(OverlayRect rect, float value, float min, float max) {
    return current ? current->horizontalSlider(rect, value, min, max) : value;
}

}  // namespace engine::overlay
