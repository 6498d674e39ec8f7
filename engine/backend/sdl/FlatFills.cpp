#include "engine/backend/sdl/FlatFills.h"

#include <algorithm>

namespace engine::sdl {

namespace {

long long areaOf(const SDL_Rect& r) {
    return static_cast<long long>(r.w) * r.h;
}

// SDL_IntersectRect, inline: it is asked for many held rectangles at every draw.
inline bool meet(const SDL_Rect& a, const SDL_Rect& b, SDL_Rect& out) {
    const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    if (x1 <= x0 || y1 <= y0) return false;
    out = SDL_Rect{x0, y0, x1 - x0, y1 - y0};
    return true;
}

}  // namespace

void cutOut(const SDL_Rect& from, const SDL_Rect& cover, std::vector<SDL_Rect>& out) {
    SDL_Rect common;
    if (!meet(from, cover, common)) {
        out.push_back(from);
        return;
    }
    const int bottom = from.y + from.h, commonBottom = common.y + common.h;
    const int right = from.x + from.w, commonRight = common.x + common.w;
    if (common.y > from.y) out.push_back({from.x, from.y, from.w, common.y - from.y});
    if (bottom > commonBottom) out.push_back({from.x, commonBottom, from.w, bottom - commonBottom});
    if (common.x > from.x) out.push_back({from.x, common.y, common.x - from.x, common.h});
    if (right > commonRight) out.push_back({commonRight, common.y, right - commonRight, common.h});
}

void FlatFills::begin(const SurfaceDraw& target) {
    target_ = target;
    held_.clear();
}

void FlatFills::write(const SDL_Rect& rect, std::uint32_t pixel) {
    target_->fillPixel(rect, pixel);
    written_ += areaOf(rect);
}

void FlatFills::Rects::add(const SDL_Rect& r, std::uint32_t pixel) {
    left.push_back(r.x), top.push_back(r.y), right.push_back(r.x + r.w), bottom.push_back(r.y + r.h);
    pixels.push_back(pixel);
}

void FlatFills::Rects::remove(std::size_t i) {
    for (auto* v : {&left, &top, &right, &bottom}) (*v)[i] = v->back(), v->pop_back();
    pixels[i] = pixels.back(), pixels.pop_back();
}

void FlatFills::Rects::clear() {
    for (auto* v : {&left, &top, &right, &bottom}) v->clear();
    pixels.clear();
}

template <class F>
void FlatFills::split(const SDL_Rect& area, F&& inside) {
    // Most draws meet one or two of the held rectangles: the others are only looked at.
    const int x0 = area.x, y0 = area.y, x1 = area.x + area.w, y1 = area.y + area.h;
    meeting_.clear();
    for (std::size_t i = 0; i < held_.size(); ++i)
        if ((held_.left[i] < x1) & (x0 < held_.right[i]) & (held_.top[i] < y1) & (y0 < held_.bottom[i]))
            meeting_.push_back(i);
    cut_.clear();
    // From the last, so that moving the last rectangle into a freed place keeps the others' indices.
    for (auto it = meeting_.rbegin(); it != meeting_.rend(); ++it) {
        const SDL_Rect rect = held_.rect(*it);
        const std::uint32_t pixel = held_.pixels[*it];
        held_.remove(*it);
        SDL_Rect common;
        meet(rect, area, common);
        inside(common, pixel);
        pieces_.clear();
        cutOut(rect, common, pieces_);
        for (const SDL_Rect& p : pieces_) cut_.push_back({p, pixel});
    }
}

void FlatFills::fill(const SDL_Rect& area, const SDL_Rect& clip, SDL_Color color) {
    SDL_Rect rect = area;
    if (!target_ || color.a == 0 || !target_->within(rect, clip)) return;
    filled_ += areaOf(rect);
    if (!holding_) {
        target_->fill(rect, rect, color);
        written_ += areaOf(rect);
        return;
    }
    if (color.a == 255) {
        // Whatever was held under it would be painted over: it is dropped unwritten.
        split(rect, [](const SDL_Rect&, std::uint32_t) {});
        held_.add(rect, target_->pixelOf(color));
    } else {
        // Over a held rectangle, its one colour is blended; elsewhere the target's pixels are.
        rest_.assign(1, rect);
        split(rect, [&](const SDL_Rect& common, std::uint32_t pixel) {
            cut_.push_back({common, target_->blendedOver(pixel, color)});
            // pieces_ is free here: split fills it only after this returns.
            pieces_.clear();
            for (const SDL_Rect& r : rest_) cutOut(r, common, pieces_);
            rest_.swap(pieces_);
        });
        for (const SDL_Rect& r : rest_) {
            target_->fill(r, r, color);
            written_ += areaOf(r);
        }
    }
    for (const Held& h : cut_) held_.add(h.rect, h.pixel);
    if (held_.size() > kMostHeld) letGoAll();
}

void FlatFills::letGo(const SDL_Rect& area) {
    split(area, [this](const SDL_Rect& common, std::uint32_t pixel) { write(common, pixel); });
    for (const Held& h : cut_) held_.add(h.rect, h.pixel);
}

void FlatFills::drawOver(const SDL_Rect& area,
                         const std::function<void(const SDL_Rect&, std::optional<std::uint32_t>)>& draw) {
    SDL_Rect rect = area;
    if (!target_ || !target_->within(rect, rect)) return;
    rest_.assign(1, rect);
    split(rect, [&](const SDL_Rect& common, std::uint32_t pixel) {
        draw(common, pixel);
        written_ += areaOf(common);
        pieces_.clear();  // free here: split fills it only after this returns
        for (const SDL_Rect& r : rest_) cutOut(r, common, pieces_);
        rest_.swap(pieces_);
    });
    for (const Held& h : cut_) held_.add(h.rect, h.pixel);
    for (const SDL_Rect& r : rest_) draw(r, std::nullopt);
}

void FlatFills::letGoAll() {
    // Row by row down the target, each row's pieces from the left: rectangle after rectangle
    // jumps from row to row, which writes the same pixels at half the speed.
    const Rects& h = held_;
    order_.resize(h.size());
    for (std::size_t i = 0; i < order_.size(); ++i) order_[i] = i;
    std::sort(order_.begin(), order_.end(), [&h](std::size_t a, std::size_t b) { return h.top[a] < h.top[b]; });
    auto byLeft = [&h](std::size_t a, std::size_t b) { return h.left[a] < h.left[b]; };
    active_.clear();
    std::size_t next = 0;
    int y = 0;
    while (next < order_.size() || !active_.empty()) {
        if (active_.empty()) y = std::max(y, h.top[order_[next]]);
        for (; next < order_.size() && h.top[order_[next]] <= y; ++next)
            active_.insert(std::upper_bound(active_.begin(), active_.end(), order_[next], byLeft), order_[next]);
        // A band of rows over which the same rectangles go on.
        int until = next < order_.size() ? h.top[order_[next]] : h.bottom[active_.front()];
        for (std::size_t i : active_) until = std::min(until, h.bottom[i]);
        for (int row = y; row < until; ++row)
            for (std::size_t i : active_) target_->fillSpan(h.left[i], row, h.right[i] - h.left[i], h.pixels[i]);
        for (std::size_t i : active_) written_ += static_cast<long long>(h.right[i] - h.left[i]) * (until - y);
        y = until;
        std::erase_if(active_, [&h, y](std::size_t i) { return h.bottom[i] <= y; });
    }
    held_.clear();
}

}  // namespace engine::sdl
