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

// Calls `each(start, end, rows)` for every line of `text`, with the rows it wraps into.
template <class F>
void forEachWrappedLine(std::string_view text, float fontSize, float width, F&& each) {
    // One em short of the width: a line that would end in a closing mark or
    // in the middle of a word is broken before it.
    const float emsPerLine = std::max(1.0f, width / fontSize - 1.0f);
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        float ems = lineWidthEms(line);
        int wrapped = static_cast<int>(std::min(1e6f, std::max(1.0f, std::ceil(ems / emsPerLine))));
        // Lines are broken at spaces first: an indented line that wraps
        // breaks right after its indent.
        if (wrapped > 1 && line.front() == ' ') ++wrapped;
        each(start, end, wrapped);
        start = end + 1;
    }
}
}  // namespace

float estimatedTextHeight(std::string_view text, float fontSize, float width) {
    if (text.empty() || fontSize <= 0) return 0;
    double rows = 0;
    forEachWrappedLine(text, fontSize, width, [&](std::size_t, std::size_t, int wrapped) { rows += wrapped; });
    return static_cast<float>(rows) * fontSize * kLineSpacing;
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

void ScrollingText::layOut() {
    engine::Text* text = content.get();
    if (!text) return;
    if (text->text != shown_) {
        // Someone set a new text: it is the whole text from now on.
        whole_ = text->text;
        shown_ = whole_;
        laidOutWidth_ = -1;
    }
    const float width = engine::rectOf(object()).size().x;
    if (width == laidOutWidth_ && text->fontSize == laidOutFontSize_) return;
    laidOutWidth_ = width;
    laidOutFontSize_ = text->fontSize;
    lines_.clear();
    totalHeight_ = 0;
    if (whole_.empty() || text->fontSize <= 0) return;
    const float rowHeight = text->fontSize * kLineSpacing;
    forEachWrappedLine(whole_, text->fontSize, width, [&](std::size_t start, std::size_t end, int rows) {
        lines_.push_back({start, end, totalHeight_});
        totalHeight_ += static_cast<float>(rows) * rowHeight;
    });
}

float ScrollingText::contentHeight() const {
    engine::Text* text = content.get();
    if (!text) return 0;
    glm::vec2 window = engine::rectOf(object()).size();
    float height = totalHeight_;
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
    layOut();
    glm::vec2 window = engine::rectOf(object()).size();
    float height = contentHeight();
    if (bar) bar->setSize(height <= window.y ? 1.0f : window.y / height);
    // Only the lines in the window (and one more each side) go to the label:
    // a long text wrapped and drawn whole costs seconds and gigabytes.
    const float offset = scrollOffset();
    auto first = std::upper_bound(lines_.begin(), lines_.end(), offset,
                                  [](float y, const Line& line) { return y < line.top; });
    if (first != lines_.begin()) --first;
    if (first != lines_.begin()) --first;
    auto last = std::lower_bound(first, lines_.end(), offset + window.y,
                                 [](const Line& line, float y) { return line.top < y; });
    if (last != lines_.end()) ++last;
    float top = 0, sliceHeight = window.y;
    if (first != lines_.end()) {
        const std::size_t from = first->start;
        const std::size_t to = last == lines_.end() ? whole_.size() : (last - 1)->end;
        top = first->top;
        sliceHeight = (last == lines_.end() ? totalHeight_ : last->top) - top;
        shown_.assign(whole_, from, to - from);
    } else {
        shown_.clear();
    }
    if (text->text != shown_) text->text = shown_;
    // The label's top edge sits at its first line's place in the whole text, raised by the scroll.
    engine::RectTransform& label = engine::rectOf(text->object());
    label.anchorMin = glm::vec2(0, 1);
    label.anchorMax = glm::vec2(1, 1);
    label.pivot = glm::vec2(0.5f, 1);
    label.sizeDelta = glm::vec2(0, std::max(sliceHeight, window.y - top));
    label.setAnchoredPosition(glm::vec2(0, offset - top));
}

void ScrollingText::describe(engine::TypeBuilder<ScrollingText>& t) {
    t.property("scrollOffset", [](const ScrollingText& s) { return s.scrollOffset(); });
}

}  // namespace tumbletop
