#pragma once
// A long text label read through a window: the label hangs from the top of
// the viewport (this component's object) and moves up as the scrollbar goes
// down (value 1 = the top, 0 = the end). A finger dragged on the viewport
// scrolls too. The label's height is estimated from its lines, since the
// text is laid out by the renderer, and the label holds only the lines in
// and next to the window, so a long text costs no more than a short one.
#include <string>
#include <string_view>
#include <vector>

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
    bool animating() const override { return false; }  // follows the finger and the text

private:
    struct Line {
        std::size_t start, end;  // bytes of the whole text
        float top;               // estimated distance from the text's top
    };
    void layOut();                // a new text or a new width: the lines again
    float contentHeight() const;  // the whole text's estimated height, with room after the end
    float overflow() const;       // how much of it lies beyond the window
    bool dragging_ = false;
    std::string whole_;  // the text as it was set
    std::string shown_;  // the part the label holds
    std::vector<Line> lines_;
    float totalHeight_ = 0;
    float laidOutWidth_ = -1;
    float laidOutFontSize_ = 0;
};

}  // namespace tumbletop
