#include "engine/backend/sdl/FlatFills.h"

namespace engine::sdl {

namespace {
long long areaOf(const SDL_Rect& r) {
    return static_cast<long long>(r.w) * r.h;
}
}  // namespace

void cutOut(const SDL_Rect& from, const SDL_Rect& cover, std::vector<SDL_Rect>& out) {
    SDL_Rect common;
    if (!SDL_IntersectRect(&from, &cover, &common)) {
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

void FlatFills::fill(const SDL_Rect& area, const SDL_Rect& clip, SDL_Color color) {
    SDL_Rect rect = area;
    if (!target_ || color.a == 0 || !target_->within(rect, clip)) return;
    filled_ += areaOf(rect);
    if (!holding_) {
        target_->fill(rect, rect, color);
        written_ += areaOf(rect);
        return;
    }
    next_.clear();
    if (color.a == 255) {
        // Whatever was held under it would be painted over: it is dropped unwritten.
        pieces_.clear();
        for (const Held& h : held_) {
            const std::size_t first = pieces_.size();
            cutOut(h.rect, rect, pieces_);
            for (std::size_t i = first; i < pieces_.size(); ++i) next_.push_back({pieces_[i], h.pixel});
        }
        next_.push_back({rect, target_->pixelOf(color)});
    } else {
        // Over a held rectangle, its one colour is blended; elsewhere the target's pixels are.
        rest_.assign(1, rect);
        for (const Held& h : held_) {
            SDL_Rect common;
            if (!SDL_IntersectRect(&h.rect, &rect, &common)) {
                next_.push_back(h);
                continue;
            }
            pieces_.clear();
            cutOut(h.rect, common, pieces_);
            for (const SDL_Rect& p : pieces_) next_.push_back({p, h.pixel});
            next_.push_back({common, target_->blendedOver(h.pixel, color)});
            pieces_.clear();
            for (const SDL_Rect& r : rest_) cutOut(r, common, pieces_);
            rest_.swap(pieces_);
        }
        for (const SDL_Rect& r : rest_) {
            target_->fill(r, r, color);
            written_ += areaOf(r);
        }
    }
    held_.swap(next_);
    if (held_.size() > kMostHeld) letGoAll();
}

void FlatFills::letGo(const SDL_Rect& area) {
    if (held_.empty()) return;
    next_.clear();
    for (const Held& h : held_) {
        SDL_Rect common;
        if (!SDL_IntersectRect(&h.rect, &area, &common)) {
            next_.push_back(h);
            continue;
        }
        write(common, h.pixel);
        pieces_.clear();
        cutOut(h.rect, common, pieces_);
        for (const SDL_Rect& p : pieces_) next_.push_back({p, h.pixel});
    }
    held_.swap(next_);
}

void FlatFills::letGoAll() {
    for (const Held& h : held_) write(h.rect, h.pixel);
    held_.clear();
}

}  // namespace engine::sdl
