#pragma once
// A long text label read through a window: the label hangs from the top of
// the viewport (this component's object) and moves up as the scrollbar goes
// down (value 1 = the top, 0 = the end). A finger dragged on the viewport
// scrolls too. The label's height is estimated from its lines, since the
// text is laid out by the renderer; what overflows the window is covered by
// the screen's opaque bands drawn after it.
#include <string_view>

#include "engine/core/Component.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Slider.h"

namespace tumbletop {

// The height of `text` wrapped to `width` at `fontSize`, in the same units.
float estimatedTextHeight(std::string_view text, float fontSize, float width);

class ScrollingText : public engine::ComponentOf<ScrollingText> {
public:
    engine::Ref<engine::Text> content;
    engine::Ref<engine::Scrollbar> scrollbar;

    // How far the label is moved up, in canvas units.
    float scrollOffset() const;
    void beginDrag() { dragging_ = true; }
    void endDrag() { dragging_ = false; }

    static void describe(engine::TypeBuilder<ScrollingText>& t);

protected:
    void awake() override;
    void update() override;
    void lateUpdate() override;

private:
    float contentHeight() const;  // the label's estimated height, with room after the end
    float overflow() const;       // how much of it lies beyond the window
    bool dragging_ = false;
};

}  // namespace tumbletop
