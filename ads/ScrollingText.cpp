#include "ads/ScrollingText.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace tumbletop {

namespace {
constexpr float kLineSpacing = 1.45f;  // the CJK font's line skip, in ems
// Room after the last line, so the end never sits against the footer even
// when the renderer's wrapping differs from the estimate.
constexpr float kEndPaddingLines = 1;
constexpr float kNarrowGlyph = 0.6f;  // Latin letters, digits, spaces: about half a CJK glyph

// Display width of one UTF-8 line in ems: lead bytes of 3 or more bytes are
// CJK and full-width punctuation here.
float lineWidthEms(std::string_view line) {
    float ems = 0;
    for (std::size_t i = 0; i < line.size();) {
        auto c = static_cast<unsigned char>(line[i]);
        std::size_t length = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        ems += length >= 3 ? 1.0f : kNarrowGlyph;
        i += length;
    }
    return ems;
}
}  // namespace

float estimatedTextHeight(std::string_view text, float fontSize, float width) {
    if (text.empty() || fontSize <= 0) return 0;
    // One em short of the width: a line that would end in a closing mark or
    // in the middle of a word is broken before it.
    const float emsPerLine = std::max(1.0f, width / fontSize - 1.0f);
    int lines = 0;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        float ems = lineWidthEms(line);
        int wrapped = std::max(1, static_cast<int>(std::ceil(ems / emsPerLine)));
        // Lines are broken at spaces first: an indented line that wraps
        // breaks right after its indent.
        if (wrapped > 1 && line.front() == ' ') ++wrapped;
        lines += wrapped;
        start = end + 1;
    }
    return static_cast<float>(lines) * fontSize * kLineSpacing;
}

void ScrollingText::awake() {
    if (auto* pointer = object().getComponent<engine::PointerEvents>()) {
        pointer->onPointerDown.add([self = engine::Ref<ScrollingText>(this)] {
            if (self) self->beginDrag();
        });
        pointer->onPointerUp.add([self = engine::Ref<ScrollingText>(this)] {
            if (self) self->endDrag();
        });
    }
}

float ScrollingText::contentHeight() const {
    engine::Text* text = content.get();
    if (!text) return 0;
    glm::vec2 window = engine::rectOf(object()).size();
    float height = estimatedTextHeight(text->text, text->fontSize, window.x);
    if (height > window.y) height += kEndPaddingLines * kLineSpacing * text->fontSize;
    return height;
}

float ScrollingText::overflow() const {
    return std::max(0.0f, contentHeight() - engine::rectOf(object()).size().y);
}

float ScrollingText::scrollOffset() const {
    engine::Scrollbar* bar = scrollbar.get();
    return bar ? (1.0f - bar->value()) * overflow() : 0.0f;
}

void ScrollingText::update() {
    engine::Scrollbar* bar = scrollbar.get();
    if (!dragging_ || !bar || engine().input().touches().empty()) return;
    float range = overflow();
    if (range <= 0) return;
    // Screen pixels to canvas units: the viewport's world scale.
    float scale = std::max(1e-3f, transform().lossyScale().y);
    float moved = engine().input().touches().front().deltaPosition.y / scale;
    bar->setValue(bar->value() - moved / range);  // a finger moving up shows what lies below
}

void ScrollingText::lateUpdate() {
    engine::Text* text = content.get();
    engine::Scrollbar* bar = scrollbar.get();
    if (!text) return;
    glm::vec2 window = engine::rectOf(object()).size();
    float height = contentHeight();
    if (bar) bar->setSize(height <= window.y ? 1.0f : window.y / height);
    // The label's top edge sits at the window's top, raised by the scroll.
    engine::RectTransform& label = engine::rectOf(text->object());
    label.anchorMin = glm::vec2(0, 1);
    label.anchorMax = glm::vec2(1, 1);
    label.pivot = glm::vec2(0.5f, 1);
    label.sizeDelta = glm::vec2(0, std::max(height, window.y));
    label.setAnchoredPosition(glm::vec2(0, scrollOffset()));
}

void ScrollingText::describe(engine::TypeBuilder<ScrollingText>& t) {
    t.property("scrollOffset", [](const ScrollingText& s) { return s.scrollOffset(); });
}

}  // namespace tumbletop
