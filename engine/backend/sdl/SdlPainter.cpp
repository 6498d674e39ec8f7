/*
 * Paints a DrawList through an SDL renderer. paint() compares the list with the one already shown,
 * narrows the work to what changed, marks commands that later panels hide, lays the backdrop and
 * then paints the rest in list order. Pictures, shapes and many rasters become triangles that
 * submit() sorts into upright rectangles and loose runs. On an unscaled software target pixels are
 * written straight to the surface, with plain fills held back in flat_ until something is drawn
 * over them. Commands have y up and SDL has y down, so height_ must be set before anything is
 * measured.
 */
#include "engine/backend/sdl/SdlPainter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

#include "engine/backend/sdl/RasterDamage.h"
#include "engine/backend/sdl/Sampling.h"
#include "engine/backend/sdl/TexturedTriangles.h"
#include "engine/core/Engine.h"

namespace engine::sdl {

namespace {

using geometry::Triangles;

// Letters with a white (that is, no) tint show in ink, so they read on light cards.
constexpr Color kInk = rgba8(40, 44, 72);

// Rounds to the nearest step, so 0.5 becomes 128. The clamp has to come first: 1.2 would give 306,
// which wraps to 50 in a Uint8.
Uint8 channel(float v) {
    return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
}

// Quad corners run lower left, upper left, upper right, lower right, so the width is the distance
// from 0 to 3 and the height that from 0 to 1. Taken as distances, they hold for turned quads too.
glm::vec2 sizeOf(const geometry::Quad& q) {
    return {glm::distance(q[0], q[3]), glm::distance(q[0], q[1])};
}

// White leaves the other colour unchanged when the two are multiplied, so art without a colour
// takes on the command's tint.
Color artColor(const ArtLook& look) {
    return look.color.value_or(colors::white);
}

// Alpha plays no part: a half-faded white letter still counts as untinted and is shown in ink at
// the same fade.
bool isWhite(const Color& c) {
    return c.r > 0.99f && c.g > 0.99f && c.b > 0.99f;
}

// Column (0 left, 1 centre, 2 right) and row (0 upper, 1 middle, 2 lower) of an anchor.
std::pair<int, int> cellOf(TextAnchor a) {
    // Relies on the anchors being numbered row by row, three to a row: value 5 is column 2, row 1.
    int i = static_cast<int>(a);
    return {i % 3, i / 3};
}

}  // namespace

// texts_ and pictures_ are given *fonts_, so the class must declare fonts_ before them: members
// are built in the order of declaration, whatever order is written here.
SdlPainter::SdlPainter(SDL_Renderer* renderer, Engine& engine, SDL_Surface* target, std::unique_ptr<FontBook> fonts)
    : renderer_(renderer),
      art_(engine),
      fonts_(fonts ? std::move(fonts) : std::make_unique<FontBook>(engine.log(), textFontOf(engine))),
      texts_(renderer, *fonts_),
      pictures_(renderer, engine.log(), emojiFontOf(engine), *fonts_),
      inks_(renderer),
      still_(renderer) {
    SDL_RendererInfo info{};
    // If the renderer cannot be queried it counts as not software, which turns off direct writing
    // and leaves the drawing to SDL.
    software_ = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    target_ = software_ ? target : nullptr;
    fonts_->openAhead();
}

SdlPainter::~SdlPainter() {
    // These textures are owned here and freed by hand, so the renderer has to outlive the painter.
    // Null entries do occur: swatchOf() keeps a failed creation, and rasterDirect() leaves entries
    // without a texture.
    for (auto& [key, t] : tiles_)
        if (t) SDL_DestroyTexture(t);
    for (auto& [key, t] : swatches_)
        if (t) SDL_DestroyTexture(t);
    for (auto& [id, r] : rasters_)
        if (r.texture) SDL_DestroyTexture(r.texture);
}

namespace {
// A plain opaque rectangle over the whole screen: the scene's backdrop, which the clear can paint.
bool coversScreen(const DrawCommand& command, int width, int height) {
    const auto* p = std::get_if<DrawPicture>(&command);
    // A sprite, a partial fill, a rounded corner or any transparency would let the clear colour
    // show through, so each of them rules the command out.
    if (!p || p->sprite.valid() || p->fill || p->cornerRadius > 0 || p->color.a < 1) return false;
    // Every corner must lie on or beyond its own screen corner: on an 800 by 600 screen a panel
    // from (-5, -5) to (805, 605) passes.
    const geometry::Quad& q = p->quad;
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    return q[0].x <= 0 && q[0].y <= 0 && q[1].x <= 0 && q[1].y >= h && q[2].x >= w && q[2].y >= h && q[3].x >= w &&
           q[3].y <= 0;
}
}  // namespace

// The screen pixels, y down, that a command may touch. An empty rectangle means it paints nothing;
// no value means the area is unknown, and callers then assume it could be anywhere. Measuring a
// text lays it out, so this is not cheap for texts.
std::optional<SDL_Rect> SdlPainter::extent(const DrawCommand& command) {
    auto ofPoints = [this](auto begin, auto end, auto position) -> std::optional<SDL_Rect> {
        // Without points the limits would keep their starting values of plus and minus 1e9 and
        // give a nonsense rectangle.
        if (begin == end) return SDL_Rect{0, 0, 0, 0};
        glm::vec2 lo(1e9f), hi(-1e9f);
        for (auto it = begin; it != end; ++it) lo = glm::min(lo, position(*it)), hi = glm::max(hi, position(*it));
        // A pixel more on each side for rounding and the soft edges of shapes.
        const int x0 = static_cast<int>(std::floor(lo.x)) - 2, x1 = static_cast<int>(std::ceil(hi.x)) + 2;
        // The highest y becomes the top. On a 600 pixel screen, points from y 100 to 150.5 give
        // top 600 - 151 - 2 = 447 and bottom 600 - 100 + 2 = 502.
        const int top = height_ - static_cast<int>(std::ceil(hi.y)) - 2,
                  bottom = height_ - static_cast<int>(std::floor(lo.y)) + 2;
        return SDL_Rect{x0, top, x1 - x0, bottom - top};
    };
    auto corner = [](const glm::vec2& p) { return p; };
    if (const auto* p = std::get_if<DrawPicture>(&command)) return ofPoints(p->quad.begin(), p->quad.end(), corner);
    if (const auto* r = std::get_if<DrawRaster>(&command)) return ofPoints(r->quad.begin(), r->quad.end(), corner);
    if (const auto* s = std::get_if<DrawShape>(&command))
        return ofPoints(s->triangles.begin(), s->triangles.end(), [](const geometry::Vertex& v) { return v.position; });
    if (const auto* t = std::get_if<DrawText>(&command)) {
        // place() gives the rectangle before turning, which does not bound a turned text. With no
        // extent such a text is never taken as hidden, and a change to it repaints the whole
        // screen.
        if (t->angleDegrees != 0) return std::nullopt;
        const TextPlace place = this->place(*t);
        SDL_FRect both;
        SDL_UnionFRect(&place.dst, &place.rim, &both);
        // The corner moves back by two pixels, so the size grows by four to leave a margin on the
        // far side as well.
        return SDL_Rect{static_cast<int>(std::floor(both.x)) - 2, static_cast<int>(std::floor(both.y)) - 2,
                        static_cast<int>(std::ceil(both.w)) + 4, static_cast<int>(std::ceil(both.h)) + 4};
    }
    return std::nullopt;  // a clip: what it limits changes everywhere
}

// Commands are compared by position, so a different count means the whole screen. A changed
// command adds both its old and its new extent: the old place has to be repainted to remove what
// was there. An empty result means nothing visible changed.
SDL_Rect SdlPainter::damage(const DrawList& before, const DrawList& after) {
    height_ = after.height;  // extents are measured on the screen `after` is painted to
    const SDL_Rect screen{0, 0, after.width, after.height};
    if (before.width != after.width || before.height != after.height || before.clearColor != after.clearColor ||
        before.commands.size() != after.commands.size())
        return screen;
    SDL_Rect area{0, 0, 0, 0};
    for (std::size_t i = 0; i < after.commands.size(); ++i) {
        if (before.commands[i] == after.commands[i]) continue;
        const std::optional<SDL_Rect> painted = rasterChange(before.commands[i], after.commands[i], height_);
        for (const DrawCommand* c : {&before.commands[i], &after.commands[i]}) {
            // When rasterChange() can tell what differs between the two, that smaller area
            // replaces both full extents.
            const std::optional<SDL_Rect> e = painted ? painted : extent(*c);
            if (!e) return screen;
            if (e->w > 0 && e->h > 0) {
                // The area starts out empty, and the first extent replaces it instead of being
                // joined to it.
                if (area.w > 0 && area.h > 0)
                    SDL_UnionRect(&area, &*e, &area);
                else
                    area = *e;
            }
        }
    }
    // Extents may reach past the screen edge, and are cut to it here. A change wholly off the
    // screen leaves nothing to paint.
    if (!SDL_IntersectRect(&area, &screen, &area)) return SDL_Rect{0, 0, 0, 0};
    return area;
}

// `shown` must be the list whose picture the target still holds, since pixels outside the
// difference are left as they are; null repaints everything. When nothing differs the target is
// not touched at all, though the frame number has moved on.
void SdlPainter::paint(const DrawList& list, const DrawList* shown) {
    ++frame_;
    height_ = list.height;
    damage_.reset();
    if (shown) {
        // The limit is half the screen: at 800 by 600 that is 240000 pixels, so a change of 400 by
        // 500 is repainted under a clip and one of 600 by 400 repaints everything.
        const SDL_Rect area = damage(*shown, list);
        if (area.w <= 0 || area.h <= 0) return;  // what the target shows is this frame already
        // Most of the screen: one whole repaint is simpler than a clipped one.
        if (static_cast<long>(area.w) * area.h < static_cast<long>(list.width) * list.height / 2) damage_ = area;
    }
    // Made before the clip is set: switching targets forgets it.
    SDL_Texture* still = stillPicture(list);
    // Set only after the still picture is made. Until then direct_ is empty, so submit() draws
    // that picture through SDL and not onto the surface of the window.
    direct_ = directTarget();
    if (direct_) flat_.begin(*direct_);
    // Forgets the last frame's box, or the first drawsOver() inside it would return without
    // letting go of this frame's fills.
    released_ = SDL_Rect{0, 0, 0, 0};
    setClip(damage_);
    // The first command may be taken over by the backdrop, either as the still picture or as a
    // plain panel over the whole screen whose colour replaces the clear colour. It is then left
    // out of the loop, so the screen is not painted twice.
    auto first = list.commands.begin();
    Color c = list.clearColor;
    if (still)
        ++first;  // the still shape comes from its picture, the clear colour with it
    else if (first != list.commands.end() && coversScreen(*first, list.width, list.height))
        c = std::get<DrawPicture>(*first++).color;
    // Either 0 or 1. The arrays below are still sized for the whole list, so a command's index is
    // the same everywhere.
    const std::size_t firstIndex = static_cast<std::size_t>(first - list.commands.begin());
    // Has to run first of the three: expectPictures() reads hidden_ to pass over covered pictures,
    // and findHiddenTexts() needs the cover counts.
    findHidden(list, firstIndex);
    expectPictures(list, firstIndex);  // rendered on another thread while the texts are laid out
    findHiddenTexts(list, firstIndex);
    const SDL_Color backdrop{channel(c.r), channel(c.g), channel(c.b), 255};
    if (still) {
        current_ = firstIndex;
        SDL_RenderCopy(renderer_, still, nullptr, nullptr);
    } else if (direct_) {
        current_ = firstIndex;
        // The backdrop lies under all commands, so every cover found is cut out of it, not just
        // those after one command.
        fillDirect(damage_.value_or(SDL_Rect{0, 0, list.width, list.height}), backdrop, covers_.size());
    } else if (damage_) {
        // The clear paints the whole target whatever the clip; a fill keeps to the damage.
        SDL_SetRenderDrawColor(renderer_, backdrop.r, backdrop.g, backdrop.b, 255);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_RenderFillRect(renderer_, &*damage_);
    } else {
        SDL_SetRenderDrawColor(renderer_, backdrop.r, backdrop.g, backdrop.b, 255);
        SDL_RenderClear(renderer_);
    }
    // Blending is the state kept between commands. drawRect() and flush() switch it off for opaque
    // work and must put it back.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    for (auto it = first; it != list.commands.end(); ++it) {
        const DrawCommand& command = *it;
        current_ = static_cast<std::size_t>(it - list.commands.begin());
        // Clips get past both tests, because they change the state that later commands are drawn
        // under.
        if (hidden_[current_] || outsideDamage(command)) continue;
        if (auto* p = std::get_if<DrawPicture>(&command)) {
            if (direct_) drawsOverBurst(list, current_);
            picture(*p);
        } else if (auto* t = std::get_if<DrawText>(&command))
            text(*t);
        else if (auto* s = std::get_if<DrawShape>(&command))
            submit(s->triangles, inks_.disc());
        else if (auto* k = std::get_if<DrawClip>(&command))
            clip(*k);
        else if (auto* r = std::get_if<DrawRaster>(&command))
            raster(*r);
    }
    // Nothing more will be drawn over the fills still held, so they are let go now, before direct_
    // is reset.
    if (direct_) flat_.letGoAll();
    // A clip left open at the end of the list does not carry over to whoever uses the renderer
    // next.
    setClip(std::nullopt);
    damage_.reset();
    direct_.reset();
    pictures_.endOfFrame();
    // Frames that returned early above do not get here, so the upkeep waits for a painted frame
    // whose number divides by 60.
    if (frame_ % 60 == 0) {
        texts_.trim(frame_);
        pictures_.dropIdlePixels();
        dropUnusedRasters();
    }
}

// Direct writing needs one list pixel to be one surface pixel. A render target, a scale or a moved
// viewport breaks that, and then no value is returned and everything goes through SDL.
std::optional<SurfaceDraw> SdlPainter::directTarget() {
    if (!software_ || SDL_GetRenderTarget(renderer_)) return std::nullopt;
    float sx = 1, sy = 1;
    SDL_RenderGetScale(renderer_, &sx, &sy);
    SDL_Rect viewport{};
    SDL_RenderGetViewport(renderer_, &viewport);
    if (sx != 1 || sy != 1 || viewport.x != 0 || viewport.y != 0) return std::nullopt;
    SDL_Window* window = SDL_RenderGetWindow(renderer_);
    // Asked for anew each frame, since SDL replaces a window's surface when the window changes
    // size, and an old pointer must not be kept.
    return SurfaceDraw::of(target_ ? target_ : window ? SDL_GetWindowSurface(window) : nullptr);
}

// Keeps two clips in step: SDL's own, which its draw calls obey, and clip_, which the direct
// writes use. Setting one alone would make the two ways of drawing disagree.
void SdlPainter::setClip(const std::optional<SDL_Rect>& rect) {
    SDL_RenderSetClipRect(renderer_, rect ? &*rect : nullptr);
    // No clip is stored as a square of 16777216 pixels a side, so that code intersecting with
    // clip_ needs no special case.
    clip_ = rect.value_or(SDL_Rect{0, 0, 1 << 24, 1 << 24});
}

namespace {

// The pixels an opaque plain panel is sure to paint in full (screen pixels, y down): its
// rounded box's two crossing bars, a pixel in from each side for rounding. None (empty
// rectangles) for anything else.
std::array<SDL_Rect, 2> opaqueBars(const DrawCommand& command, int height) {
    const geometry::Quad* quad = nullptr;
    float radius = 0;
    if (const auto* p = std::get_if<DrawPicture>(&command)) {
        // Alpha is tested after rounding to a byte, as it will be drawn: 0.999 becomes 255 and
        // counts as opaque.
        if (p->sprite.valid() || p->fill || channel(p->color.a) < 255) return {};
        quad = &p->quad;
        radius = p->cornerRadius;
    } else if (const auto* r = std::get_if<DrawRaster>(&command)) {
        if (!r->opaque || r->color != colors::white || !r->raster) return {};
        quad = &r->quad;
    } else {
        return {};
    }
    const geometry::Quad& q = *quad;
    // The left side must be vertical, the lower side level, and the quad must run right and up
    // from its first corner. Turned and mirrored quads fail.
    const bool upright =
        std::abs(q[0].x - q[1].x) < 1e-3f && std::abs(q[0].y - q[3].y) < 1e-3f && q[3].x > q[0].x && q[1].y > q[0].y;
    if (!upright) return {};
    const glm::vec2 lo = q[0], hi = q[2];
    // The radius can be at most half the shorter side. Below half a pixel it counts as none, and
    // the two bars are then the same.
    radius = std::clamp(radius, 0.0f, std::min(hi.x - lo.x, hi.y - lo.y) * 0.5f);
    if (radius < 0.5f) radius = 0;
    auto bar = [height](float x0, float y0, float x1, float y1) {
        // Rounds inwards and then gives up one pixel more, so that a bar does not claim a pixel
        // the panel paints in part.
        const int left = static_cast<int>(std::ceil(x0)) + 1, right = static_cast<int>(std::floor(x1)) - 1;
        const int top = height - static_cast<int>(std::floor(y1)) + 1,
                  bottom = height - static_cast<int>(std::ceil(y0)) - 1;
        return SDL_Rect{left, top, std::max(0, right - left), std::max(0, bottom - top)};
    };
    // A panel from (100, 100) to (300, 200) with radius 20 on a 600 pixel screen gives a bar of
    // 158 by 98 at (121, 401) and one of 198 by 58 at (101, 421). The corners belong to neither.
    return {bar(lo.x + radius, lo.y, hi.x - radius, hi.y), bar(lo.x, lo.y + radius, hi.x, hi.y - radius)};
}

// Shared edges count as inside. Extents are widened and bars are narrowed, so a picture exactly as
// large as the panel above it is not taken as hidden.
bool inside(const SDL_Rect& r, const SDL_Rect& cover) {
    return r.x >= cover.x && r.y >= cover.y && r.x + r.w <= cover.x + cover.w && r.y + r.h <= cover.y + cover.h;
}

}  // namespace

// Goes from the last command to the first, so that covers_ holds just the panels drawn after the
// one being looked at. coversAfter_ keeps how many there were, which makes the first so many
// entries of covers_ the panels above that command. With a picture under a single panel, the
// picture gets 2, for the panel's two bars, and the panel gets 0.
void SdlPainter::findHidden(const DrawList& list, std::size_t first) {
    const std::size_t n = list.commands.size();
    covers_.clear();
    coversAfter_.assign(n, 0);
    hidden_.assign(n, 0);
    // Which commands a clip limits: a panel under a clip does not hide what is below it.
    clipped_.assign(n, 0);
    // A clip holds from its command until one without a rectangle, so this pass has to run
    // forwards, apart from the one below.
    bool inClip = false;
    for (std::size_t i = first; i < n; ++i) {
        if (const auto* k = std::get_if<DrawClip>(&list.commands[i])) inClip = k->rect.has_value();
        clipped_[i] = inClip;
    }
    constexpr int kSmallest = 24;  // smaller panels hide too little to be worth the checks
    // The test comes before the decrement, so the body sees n - 1 down to first and the unsigned
    // index does not wrap, even for an empty list.
    for (std::size_t i = n; i-- > first;) {
        const DrawCommand& command = list.commands[i];
        // Noted before the command's own bars are added, or a panel would count as covering
        // itself.
        coversAfter_[i] = covers_.size();
        // Texts hide nothing: whether they are hidden is found once they are laid out (findHiddenTexts).
        if (std::holds_alternative<DrawClip>(command) || std::holds_alternative<DrawText>(command)) continue;
        if (!covers_.empty() && underPanels(extent(command), covers_.size())) {
            // A hidden panel adds no bars, as the bar that hides it already covers more.
            hidden_[i] = 1;
            continue;
        }
        if (clipped_[i]) continue;
        for (const SDL_Rect& bar : opaqueBars(command, height_))
            if (bar.w >= kSmallest && bar.h >= kSmallest) covers_.push_back(bar);
    }
}

bool SdlPainter::outsideDamage(const DrawCommand& command) {
    // A GL takes every draw call sent, clipped or not: one wholly outside the part repainted is not sent.
    if (software_ || !damage_ || std::holds_alternative<DrawClip>(command)) return false;
    // A command without a known extent is sent, since it may reach into the repainted part.
    const std::optional<SDL_Rect> e = extent(command);
    return e && !SDL_HasIntersection(&*e, &*damage_);
}

// Looks at the first `covers` entries, the panels drawn later. One bar alone must hold the whole
// extent: something covered by two bars together still counts as visible, which costs a draw but
// loses no pixels.
bool SdlPainter::underPanels(const std::optional<SDL_Rect>& extent, std::size_t covers) const {
    const auto end = covers_.begin() + static_cast<std::ptrdiff_t>(covers);
    return extent && std::any_of(covers_.begin(), end, [&](const SDL_Rect& c) { return inside(*extent, c); });
}

void SdlPainter::findHiddenTexts(const DrawList& list, std::size_t first) {
    for (std::size_t i = first; i < list.commands.size(); ++i) {
        // With no panel above it a text cannot be hidden, so it is not measured here.
        if (!std::holds_alternative<DrawText>(list.commands[i]) || coversAfter_[i] == 0) continue;
        hidden_[i] = underPanels(extent(list.commands[i]), coversAfter_[i]);  // lays the text out
    }
}

// Cuts the covers out of the rectangle one after another, and stops early once nothing is left.
// The result is a member that the next call overwrites, so a loop over it must not call this
// again, directly or through drawsOver() or fillDirect().
const std::vector<SDL_Rect>& SdlPainter::uncovered(const SDL_Rect& rect, std::size_t covers) {
    parts_.assign(1, rect);
    for (std::size_t k = 0; k < covers && !parts_.empty(); ++k) {
        nextParts_.clear();
        for (const SDL_Rect& p : parts_) cutOut(p, covers_[k], nextParts_);
        parts_.swap(nextParts_);
    }
    return parts_;
}

// Fills the parts that no later panel will cover. SDL queues its draws, and without the flush they
// would be carried out after these pixels and land on top of them.
void SdlPainter::fillDirect(const SDL_Rect& rect, SDL_Color color, std::size_t covers) {
    SDL_RenderFlush(renderer_);  // what SDL has queued goes first
    // A new fill may be held inside the box that was last let go, so that box can no longer be
    // relied on.
    released_ = SDL_Rect{0, 0, 0, 0};  // fills are held again
    for (const SDL_Rect& p : uncovered(rect, covers)) flat_.fill(p, clip_, color);
}

// Reads current_, which paint() sets before each command. With atOnce_ set no panel counts as
// covering, and draws are not cut up.
std::size_t SdlPainter::coversOverDraws() const {
    return atOnce_ ? 0 : coversAfter_[current_];
}

// Without overlap this gives a single pixel off the screen and not an empty rectangle, the same
// choice clip() makes.
SDL_Rect SdlPainter::clipWithin(const SDL_Rect& part) const {
    SDL_Rect both;
    return SDL_IntersectRect(&part, &clip_, &both) ? both : SDL_Rect{-2, -2, 1, 1};
}

// Call this before drawing anything that needs the pixels beneath it: fills held there would
// otherwise be written later, over the new drawing. Without direct writing there are no held
// fills, and it does nothing.
void SdlPainter::drawsOver(const SDL_FRect& area) {
    if (!direct_) return;
    // Whole pixels outward, and one more for the rounding of SDL's float rectangles.
    const int x0 = static_cast<int>(std::floor(area.x)) - 1, y0 = static_cast<int>(std::floor(area.y)) - 1;
    // An area starting at 10.4 and 5 wide becomes the pixels from 9 up to 17.
    const int x1 = static_cast<int>(std::ceil(area.x + area.w)) + 1,
              y1 = static_cast<int>(std::ceil(area.y + area.h)) + 1;
    const SDL_Rect box{x0, y0, x1 - x0, y1 - y0};
    const std::size_t covers = coversOverDraws();
    // The count has to match as well as the box, because with other covers other pieces were left
    // held.
    if (releasedCovers_ == covers && within(box, released_)) return;  // let go already, and nothing filled since
    // What a panel drawn later covers shows that panel whatever is drawn under it now: the
    // fills held there stay held until the panel drops them.
    for (const SDL_Rect& p : uncovered(box, covers)) flat_.letGo(p);
    released_ = box;
    releasedCovers_ = covers;
}

void SdlPainter::drawsOverBurst(const DrawList& list, std::size_t first) {
    // A burst of particles is hundreds of turned pictures in a row, each letting go of what lies
    // under it, which cuts the held fills into ever more pieces: the whole burst lets go at once.
    auto turned = [](const DrawCommand& c) {
        // A picture counts as turned when its left side leans. Plain panels do not count, having
        // no sprite.
        const auto* p = std::get_if<DrawPicture>(&c);
        return p && p->sprite.valid() && std::abs(p->quad[0].x - p->quad[1].x) >= 1e-3f;
    };
    if (!turned(list.commands[first])) return;
    const std::optional<SDL_Rect> own = extent(list.commands[first]);
    // Once a burst has been let go as a whole, its later pictures lie within that box and return
    // here, so the run is not scanned again for each of them.
    if (!own || within(*own, released_)) return;
    SDL_Rect all = *own;
    std::size_t i = first + 1;
    for (; i < list.commands.size() && turned(list.commands[i]); ++i)
        if (const std::optional<SDL_Rect> e = extent(list.commands[i])) SDL_UnionRect(&all, &*e, &all);
    // A shorter run is left to let go picture by picture. The run ends at the first command that
    // is not a turned picture.
    if (i - first >= 8)
        drawsOver(SDL_FRect{static_cast<float>(all.x), static_cast<float>(all.y), static_cast<float>(all.w),
                            static_cast<float>(all.h)});
}

// Unlike inside(), an empty outer rectangle holds nothing here, which is what makes an emptied
// released_ fail the test.
bool SdlPainter::within(const SDL_Rect& inner, const SDL_Rect& outer) {
    return outer.w > 0 && outer.h > 0 && inner.x >= outer.x && inner.y >= outer.y &&
           inner.x + inner.w <= outer.x + outer.w && inner.y + inner.h <= outer.y + outer.h;
}

// Gives a ready picture of the backdrop if the list opens with a shape marked still, or null if
// the list is to be painted in the usual way. The shape is passed along as a callback that draws
// it, for when the picture has to be made.
SDL_Texture* SdlPainter::stillPicture(const DrawList& list) {
    const DrawShape* shape = list.commands.empty() ? nullptr : std::get_if<DrawShape>(&list.commands.front());
    // Only the software renderer gains: others fill triangles as fast as they copy.
    if (!software_ || !shape || !shape->still) {
        // The list no longer opens with a still shape, so its picture is given up and does not
        // take memory for nothing.
        if (still_.kept()) still_.drop();
        return nullptr;
    }
    return still_.picture(list, *shape, [&] { submit(shape->triangles, inks_.disc()); });
}

// Turns the command into triangles or a texture. Whatever the kind of art, the result ends in
// submit(), and art that cannot be had ends in placeholder().
void SdlPainter::picture(const DrawPicture& p) {
    const glm::vec2 px = sizeOf(p.quad);
    if (px.x < 0.01f || px.y < 0.01f || p.color.a <= 0) return;
    // The order matters: the fill is cut first, while the triangles still describe the picture
    // alone, then they are placed in the part of the box they may use, and last they are laid on
    // the quad with its turn.
    auto finish = [&](Triangles t, glm::vec2 min, glm::vec2 max, SDL_Texture* texture) {
        if (p.fill) t = geometry::clipToFill(t, *p.fill);
        geometry::fitInto(t, min, max);
        geometry::mapToQuad(t, p.quad);
        submit(t, texture);
    };
    if (!p.sprite.valid()) {
        finish(geometry::roundedBox(px, p.cornerRadius, p.color), glm::vec2(0), glm::vec2(1), inks_.disc());
        return;
    }
    const ArtLook entry = art_.lookup(p.sprite.name);
    const bool silhouette = p.sprite.silhouette;
    switch (entry.kind) {
        case ArtLook::Kind::Emoji:
            if (PictureTexture* t = pictures_.emoji(entry.value, silhouette))
                textured(p, *t, p.color);
            else
                placeholder(p);
            return;
        case ArtLook::Kind::Letter:
            // A silhouette keeps the command's colour even when that is white. Otherwise white
            // becomes ink, with the command's alpha kept so that fades still work.
            if (PictureTexture* t = pictures_.letter(entry.value))
                textured(p, *t, silhouette || !isWhite(p.color) ? p.color : Color(glm::vec3(kInk), p.color.a));
            else
                placeholder(p);
            return;
        case ArtLook::Kind::Shape: {
            // A silhouette takes the command's colour alone; otherwise the art's own colour is
            // multiplied by it.
            Color color = silhouette ? p.color : artColor(entry) * p.color;
            auto [min, max] = p.preserveAspect ? geometry::aspectFit(px, 1.0f) : std::pair{glm::vec2(0), glm::vec2(1)};
            // The shape is built for the pixels it will really get: if min to max spans 0.25 to
            // 0.75 of a box 200 pixels wide, that is 100 pixels.
            finish(geometry::proceduralShape(entry.value, color, entry.count, (max - min) * px), min, max,
                   inks_.disc());
            return;
        }
    }
}

void SdlPainter::expectPictures(const DrawList& list, std::size_t from) {
    for (std::size_t i = from; i < list.commands.size(); ++i) {
        const auto* p = std::get_if<DrawPicture>(&list.commands[i]);
        // Passes over what would not be drawn as art: hidden commands, plain panels and pictures
        // faded out completely.
        if (!p || hidden_[i] || !p->sprite.valid() || p->color.a <= 0) continue;
        const ArtLook entry = art_.lookup(p->sprite.name);
        if (entry.kind == ArtLook::Kind::Emoji) pictures_.expectEmoji(entry.value, p->sprite.silhouette);
    }
}

// Draws a picture from a copy at its exact size on the screen if there is one, else from the full
// picture, and falls back to the placeholder if neither can be had.
void SdlPainter::textured(const DrawPicture& p, PictureTexture& picture, Color color) {
    auto [min, max] = p.preserveAspect ? geometry::aspectFit(sizeOf(p.quad), picture.aspect())
                                       : std::pair{glm::vec2(0), glm::vec2(1)};
    SDL_Texture* texture = nullptr;
    const geometry::Quad& q = p.quad;
    const bool upright =
        std::abs(q[0].x - q[1].x) < 1e-3f && std::abs(q[0].y - q[3].y) < 1e-3f && q[3].x > q[0].x && q[1].y > q[0].y;
    if (upright) {
        // Upright and smaller than the picture: a copy made at exactly the pixels it covers.
        const glm::vec2 size = sizeOf(q), lo = q[0] + min * size, hi = q[0] + max * size;
        const float h = static_cast<float>(height_);
        // Rounds the edges and not the width, just as drawRect() will, so the copy fits pixel for
        // pixel: edges at 10.4 and 42.6 give 43 - 10 = 33, where the width of 32.2 would round to
        // 32.
        const int w = static_cast<int>(std::round(hi.x) - std::round(lo.x));
        const int ht = static_cast<int>(std::round(h - lo.y) - std::round(h - hi.y));
        // A tint (silhouettes) goes into the copy too; only a fade is left to the blit.
        const SDL_Color c{channel(color.r), channel(color.g), channel(color.b), channel(color.a)};
        // Alpha is left out of the tint, so a picture that is fading keeps using the same copy
        // from frame to frame.
        const std::uint32_t tint = static_cast<std::uint32_t>(c.r) << 16 | static_cast<std::uint32_t>(c.g) << 8 | c.b;
        if (SDL_Texture* small = pictures_.scaled(picture, w, ht, tint)) {
            texture = small;
            // The tint is in the copy's pixels already; drawing with the colour again would apply
            // it twice.
            if (tint != PictureCache::kNoTint) color = Color(1, 1, 1, color.a);
        }
    }
    if (!texture) texture = pictures_.full(picture);
    if (!texture) return placeholder(p);
    Triangles t = geometry::subQuad(glm::vec2(0), glm::vec2(1), color, p.flipX);
    if (p.fill) t = geometry::clipToFill(t, *p.fill);
    geometry::fitInto(t, min, max);
    geometry::mapToQuad(t, p.quad);
    // picture.shown belongs to the full texture, so it is passed on for that one alone and not for
    // a scaled copy. It is cleared right after submit(), or texturedDirect() would apply it to the
    // next texture.
    shown_ = texture == picture.texture && picture.shown ? &*picture.shown : nullptr;
    submit(t, texture);
    shown_ = nullptr;
}

// Keeps the command's fade but not its tint, and is fitted as a square whether or not the command
// asks for its aspect to be kept.
void SdlPainter::placeholder(const DrawPicture& p) {
    const ArtLook e = ArtBook::placeholder();
    const glm::vec2 px = sizeOf(p.quad);
    auto [min, max] = geometry::aspectFit(px, 1.0f);
    Triangles t = geometry::proceduralShape(e.value, artColor(e) * Color(1, 1, 1, p.color.a), 0, (max - min) * px);
    if (p.fill) t = geometry::clipToFill(t, *p.fill);
    geometry::fitInto(t, min, max);
    geometry::mapToQuad(t, p.quad);
    submit(t, inks_.disc());
}

// Works out where a text goes without drawing it. Both extent() and text() use it, so the area
// measured and the area painted agree. It needs height_ and frame_, and may have the text
// rendered.
SdlPainter::TextPlace SdlPainter::place(const DrawText& t) {
    TextPlace out;
    const auto [column, row] = cellOf(t.alignment);
    // Zero means no wrapping, which is used for a text that shrinks instead and for a box less
    // than a pixel wide.
    const int wrap = t.box.x >= 1 && !t.shrinkToFit ? static_cast<int>(std::floor(t.box.x)) : 0;
    const SDL_Color color{channel(t.color.r), channel(t.color.g), channel(t.color.b), channel(t.color.a)};
    const TextTexture* tex = texts_.get(TextKey{t.text, t.pixelSize, t.bold, t.outline, wrap, column}, color, frame_);
    if (tex && t.shrinkToFit && t.box.x >= 1 && static_cast<float>(tex->width) > t.box.x) {
        // The width grows about in step with the size: one smaller rendering fits.
        const int fitted = std::max(4, static_cast<int>(std::floor(static_cast<float>(t.pixelSize) * t.box.x /
                                                                   static_cast<float>(tex->width))));
        tex = texts_.get(TextKey{t.text, fitted, t.bold, t.outline, 0, column}, color, frame_);
    }
    // Without a texture the size is a guess: five characters at size 20 count as 60 by 14 pixels,
    // and no wider than the box.
    glm::vec2 size =
        tex ? glm::vec2(tex->width, tex->height)
            : glm::vec2(std::min(t.box.x > 0 ? t.box.x : 1e9f, t.pixelSize * 0.6f * static_cast<float>(t.text.size())),
                        t.pixelSize * 0.7f);
    // Where the block's centre sits in the box (box frame, y up), then on the screen.
    glm::vec2 offset(column == 0   ? (size.x - t.box.x) * 0.5f
                     : column == 2 ? (t.box.x - size.x) * 0.5f
                                   : 0.0f,
                     row == 0   ? (t.box.y - size.y) * 0.5f
                     : row == 2 ? (size.y - t.box.y) * 0.5f
                                : 0.0f);
    // The offset is turned along with the box, so the text keeps to its edge. A text of 120 by 30
    // at the upper left of a 200 by 50 box sits at (-40, 10) from the centre, and at 90 degrees
    // that becomes (-10, -40).
    const float a = glm::radians(t.angleDegrees);
    out.centre = t.centre + glm::vec2(offset.x * std::cos(a) - offset.y * std::sin(a),
                                      offset.x * std::sin(a) + offset.y * std::cos(a));
    out.size = size;
    out.texture = tex;
    out.color = color;
    out.dst = SDL_FRect{out.centre.x - size.x * 0.5f, static_cast<float>(height_) - out.centre.y - size.y * 0.5f,
                        size.x, size.y};
    // Whole pixels let the letters be copied one to one, without blur. A turned text is resampled
    // anyway and keeps its exact place.
    if (t.angleDegrees == 0) out.dst.x = std::round(out.dst.x), out.dst.y = std::round(out.dst.y);
    out.rim = out.dst;
    if (tex && tex->rim) {
        const float rw = static_cast<float>(tex->rimSize.x), rh = static_cast<float>(tex->rimSize.y);
        // The rim is centred on the letters: one four pixels wider starts two pixels further left.
        // Without a rim both rectangles are the same, so joining them changes nothing.
        out.rim = SDL_FRect{out.dst.x + (out.dst.w - rw) * 0.5f, out.dst.y + (out.dst.h - rh) * 0.5f, rw, rh};
    }
    return out;
}

void SdlPainter::text(const DrawText& t) {
    const TextPlace place = this->place(t);
    const TextTexture* tex = place.texture;
    const glm::vec2 centre = place.centre, size = place.size;
    const SDL_Color color = place.color;
    if (!tex) {
        // No font: a soft bar where the words would be, so the layout still reads.
        Color c(glm::vec3(t.color), t.color.a * 0.35f);
        Triangles bar = geometry::roundedBox(size, size.y * 0.5f, c);
        glm::vec2 h = size * 0.5f;
        geometry::mapToQuad(bar,
                            {centre - h, centre + glm::vec2(-h.x, h.y), centre + h, centre + glm::vec2(h.x, -h.y)});
        submit(bar, inks_.disc());
        return;
    }
    const double angle = -t.angleDegrees;  // SDL turns clockwise on a y-down screen
    // The pixels a turned text touches are not worked out here, so all held fills are let go
    // instead of those under one rectangle.
    if (angle != 0 && direct_) {
        flat_.letGoAll();
    } else {
        SDL_FRect both;
        SDL_UnionFRect(&place.dst, &place.rim, &both);
        drawsOver(both);
    }
    if (!software_) {
        // Chosen anew for each draw, because the same texture can be copied pixel for pixel by one
        // command and drawn turned by another.
        sampleForCopy(renderer_, tex->fill, angle == 0 && copiesOneToOne({0, 0, tex->width, tex->height}, place.dst));
        if (tex->rim)
            sampleForCopy(renderer_, tex->rim,
                          angle == 0 && copiesOneToOne({0, 0, tex->rimSize.x, tex->rimSize.y}, place.rim));
    }
    if (tex->rim) {
        // The rim is drawn first, so the letters lie on top of it.
        SDL_SetTextureAlphaMod(tex->rim, color.a);
        SDL_RenderCopyExF(renderer_, tex->rim, nullptr, &place.rim, angle, nullptr, SDL_FLIP_NONE);
    }
    SDL_RenderCopyExF(renderer_, tex->fill, nullptr, &place.dst, angle, nullptr, SDL_FLIP_NONE);
}

void SdlPainter::clip(const DrawClip& c) {
    if (!c.rect) {
        // The end of a clip goes back to the damaged part, not to no clip at all, or the commands
        // after it would paint outside the area being repainted.
        setClip(damage_);
        return;
    }
    const glm::vec4& r = *c.rect;
    // The rectangle holds left, lower, right and upper edges with y up, and is rounded outwards.
    // On a 600 pixel screen (10.5, 100, 50.2, 200) becomes 41 by 100 pixels at (10, 400).
    int x0 = static_cast<int>(std::floor(r.x)), x1 = static_cast<int>(std::ceil(r.z));
    int top = height_ - static_cast<int>(std::ceil(r.w)), bottom = height_ - static_cast<int>(std::floor(r.y));
    SDL_Rect rect{x0, top, std::max(0, x1 - x0), std::max(0, bottom - top)};
    if (damage_ && !SDL_IntersectRect(&rect, &*damage_, &rect)) rect = SDL_Rect{0, 0, 0, 0};
    // An empty clip rectangle would mean none to SDL: one off-screen pixel clips everything.
    if (rect.w <= 0 || rect.h <= 0) rect = SDL_Rect{-2, -2, 1, 1};
    setClip(rect);
}

// Tiles are numbered row by row: with three across, tile 7 is column 1 of row 2. Those at the
// right and lower edges are cut to the raster. tilesAcross must have been set by
// refreshInkedTiles(), or this divides by zero.
PixelRect SdlPainter::tileOf(const RasterTexture& entry, const Raster& raster, std::size_t i) {
    const int tx = static_cast<int>(i) % entry.tilesAcross, ty = static_cast<int>(i) / entry.tilesAcross;
    return PixelRect{tx * kRasterTile, ty * kRasterTile, kRasterTile, kRasterTile}.clippedTo(raster.width(),
                                                                                             raster.height());
}

// Made for upright quads. One tile's right edge and the next one's left edge come from the same
// sum, so they round to the same pixel.
SDL_FRect SdlPainter::tileOnScreen(const DrawRaster& r, const PixelRect& tile) const {
    const float w = static_cast<float>(r.raster->width()), h = static_cast<float>(r.raster->height());
    const glm::vec2 lo = r.quad[0], size = r.quad[2] - r.quad[0];
    // Edges in whole screen pixels, so neighbouring tiles meet without seams.
    const float left = std::round(lo.x + size.x * static_cast<float>(tile.x) / w);
    const float right = std::round(lo.x + size.x * static_cast<float>(tile.x + tile.w) / w);
    // Tile rows count down from the raster's top while the quad has y up, hence the 1 minus. A
    // raster 200 high standing from y 100 to 300 on a 600 pixel screen has its row 0 at 300 and
    // its row 50 at 350.
    const float top = std::round(static_cast<float>(height_) - (lo.y + size.y * (1 - static_cast<float>(tile.y) / h)));
    const float bottom =
        std::round(static_cast<float>(height_) - (lo.y + size.y * (1 - static_cast<float>(tile.y + tile.h) / h)));
    return {left, top, right - left, bottom - top};
}

// Keeps one flag per tile that tells whether it has a pixel that is not fully transparent, so that
// empty tiles can be left out. It has a revision of its own, apart from the texture's, because
// rasterDirect() uses the flags without having a texture.
void SdlPainter::refreshInkedTiles(RasterTexture& entry, const Raster& raster) {
    if (entry.inkedTiles.empty()) {
        // Rounds up, so a raster one pixel wider than a tile has two across.
        entry.tilesAcross = (raster.width() + kRasterTile - 1) / kRasterTile;
        entry.inkedTiles.assign(
            static_cast<std::size_t>(entry.tilesAcross * ((raster.height() + kRasterTile - 1) / kRasterTile)), 0);
        entry.tilesRevision = 0;
    }
    const PixelRect changed = raster.changedSince(entry.tilesRevision);
    entry.tilesRevision = raster.revision();
    if (changed.empty()) return;
    // The last tile is found from the last changed pixel, hence the minus 1: a change that ends
    // right at a tile's edge does not touch the next one.
    for (int ty = changed.y / kRasterTile; ty <= (changed.y + changed.h - 1) / kRasterTile; ++ty)
        for (int tx = changed.x / kRasterTile; tx <= (changed.x + changed.w - 1) / kRasterTile; ++tx) {
            const PixelRect tile = PixelRect{tx * kRasterTile, ty * kRasterTile, kRasterTile, kRasterTile}.clippedTo(
                raster.width(), raster.height());
            // The whole tile is searched and not just the changed part, because erased pixels may
            // leave it empty while old ink elsewhere may keep it inked. The search stops at the
            // first inked pixel.
            bool inked = false;
            for (int y = tile.y; y < tile.y + tile.h && !inked; ++y)
                for (int x = tile.x; x < tile.x + tile.w && !inked; ++x) inked = raster.alphaAt(x, y) != 0;
            entry.inkedTiles[static_cast<std::size_t>(ty * entry.tilesAcross + tx)] = inked ? 1 : 0;
        }
}

// Brings the raster's texture up to date and returns it, or null if it cannot be made. Only the
// part changed since the last upload is sent.
SDL_Texture* SdlPainter::rasterTexture(const Raster& raster) {
    RasterTexture& entry = rasters_[raster.id()];
    if (!entry.texture) {
        // In the target's own format, so that drawing it is a plain copy or blend, not a conversion.
        entry.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                          raster.width(), raster.height());
        if (!entry.texture) {
            // This ends the life of `entry`, so nothing may use it afterwards. The next draw
            // begins with a new entry.
            rasters_.erase(raster.id());
            return nullptr;
        }
        SDL_SetTextureScaleMode(entry.texture, SDL_ScaleModeLinear);
        entry.revision = 0;  // everything to send
    }
    entry.lastFrame = frame_;
    const PixelRect changed = raster.changedSince(entry.revision);
    if (!changed.empty()) {
        const SDL_Rect rect{changed.x, changed.y, changed.w, changed.h};
        void* pixels = nullptr;
        int pitch = 0;
        if (SDL_LockTexture(entry.texture, &rect, &pixels, &pitch) == 0) {
            if (raster.isMask()) {
                for (int y = 0; y < rect.h; ++y) {
                    // The pitch counts bytes, so the row is found through a byte pointer before it
                    // is used as 32-bit pixels.
                    auto* out = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(pixels) + y * pitch);
                    for (int x = 0; x < rect.w; ++x) {
                        const PixelBytes p = unpackPixel(raster.at(rect.x + x, rect.y + y));
                        out[x] = std::uint32_t{p.a} << 24 | std::uint32_t{p.r} << 16 | std::uint32_t{p.g} << 8 | p.b;
                    }
                }
            } else {
                // Four bytes to a pixel, rows without gaps: a change at (10, 2) in a raster 100
                // wide starts at byte (2 * 100 + 10) * 4 = 840.
                const std::uint8_t* first =
                    raster.bytes() + (static_cast<std::size_t>(changed.y) * static_cast<std::size_t>(raster.width()) +
                                      static_cast<std::size_t>(changed.x)) *
                                         4;
                SDL_ConvertPixels(rect.w, rect.h, SDL_PIXELFORMAT_RGBA32, first, raster.width() * 4,
                                  SDL_PIXELFORMAT_ARGB8888, pixels, pitch);
            }
            SDL_UnlockTexture(entry.texture);
        }
        uploadedRasterPixels_ += changed.area();
    }
    entry.revision = raster.revision();
    refreshInkedTiles(entry, raster);
    return entry.texture;
}

// Writes the raster onto the surface without a texture. It returns false before any pixel is
// written, so raster() can still draw the whole of it the other way. A tint, a turn or any
// stretching is left to the texture.
bool SdlPainter::rasterDirect(const DrawRaster& r) {
    if (!direct_ || !direct_->argbLayout() || r.color != colors::white) return false;
    const Raster& raster = *r.raster;
    const geometry::Quad& q = r.quad;
    const bool upright =
        std::abs(q[0].x - q[1].x) < 1e-3f && std::abs(q[0].y - q[3].y) < 1e-3f && q[3].x > q[0].x && q[1].y > q[0].y;
    if (!upright) return false;
    // Placed as the texture would be: edges in whole screen pixels, and only at its own size.
    const int left = static_cast<int>(std::round(q[0].x)), right = static_cast<int>(std::round(q[2].x));
    const int top = static_cast<int>(std::round(static_cast<float>(height_) - q[2].y)),
              bottom = static_cast<int>(std::round(static_cast<float>(height_) - q[0].y));
    if (right - left != raster.width() || bottom - top != raster.height()) return false;
    RasterTexture& entry = rasters_[raster.id()];
    refreshInkedTiles(entry, raster);
    entry.lastFrame = frame_;
    // A blended raster is drawn tile by tile, each tile's edges rounded to whole pixels: a
    // raster a fraction of a pixel larger than itself stretches some tiles by one.
    if (!r.opaque)
        for (std::size_t i = 0; i < entry.inkedTiles.size(); ++i) {
            // All tiles are checked before the first is drawn, as giving up halfway would have the
            // texture blend over tiles already painted.
            if (!entry.inkedTiles[i]) continue;
            const PixelRect tile = tileOf(entry, raster, i);
            const SDL_FRect dst = tileOnScreen(r, tile);
            if (static_cast<int>(dst.w) != tile.w || static_cast<int>(dst.h) != tile.h) return false;
        }
    // The texture is not needed while the raster is drawn this way. If it is needed again,
    // rasterTexture() makes a new one and sends everything.
    if (entry.texture) {
        SDL_DestroyTexture(entry.texture);
        entry.texture = nullptr;
    }
    SDL_RenderFlush(renderer_);  // what SDL has queued goes first
    if (r.opaque) {
        drawsOver(SDL_FRect{static_cast<float>(left), static_cast<float>(top), static_cast<float>(raster.width()),
                            static_cast<float>(raster.height())});
        direct_->raster(raster, {0, 0, raster.width(), raster.height()}, left, top, clip_, true);
        return true;
    }
    // Tile by tile, leaving out the empty ones, each where the texture's tile would land.
    for (std::size_t i = 0; i < entry.inkedTiles.size(); ++i) {
        if (!entry.inkedTiles[i]) continue;
        const PixelRect tile = tileOf(entry, raster, i);
        const SDL_FRect dst = tileOnScreen(r, tile);
        drawsOver(dst);
        // The position given is that of the raster's corner, not the tile's: a tile that starts at
        // 64 and lands at 164 puts the corner at 100.
        direct_->raster(raster, tile, static_cast<int>(dst.x) - tile.x, static_cast<int>(dst.y) - tile.y, clip_, false);
    }
    return true;
}

// Tries the direct way first, then the texture: whole for opaque or turned rasters, tile by tile
// for the rest.
void SdlPainter::raster(const DrawRaster& r) {
    if (!r.raster || r.raster->width() <= 0 || r.raster->height() <= 0) return;
    {
        // Remembered so that a new raster under a recycled id gets a fresh texture.
        RasterTexture& entry = rasters_[r.raster->id()];
        if (entry.raster.expired() && (entry.texture || !entry.inkedTiles.empty())) {
            if (entry.texture) SDL_DestroyTexture(entry.texture);
            entry = {};
        }
        entry.raster = r.raster;
    }
    if (rasterDirect(r)) return;
    SDL_Texture* texture = rasterTexture(*r.raster);
    if (!texture) return;
    // Opaque rasters replace what is beneath them, so their alpha is not looked at.
    SDL_SetTextureBlendMode(texture, r.opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    const geometry::Quad& q = r.quad;
    const bool upright =
        std::abs(q[0].x - q[1].x) < 1e-3f && std::abs(q[0].y - q[3].y) < 1e-3f && q[3].x > q[0].x && q[1].y > q[0].y;
    if (r.opaque || !upright) {
        Triangles t = geometry::subQuad(glm::vec2(0), glm::vec2(1), r.color, false);
        geometry::mapToQuad(t, r.quad);
        submit(t, texture);
        return;
    }
    // Tile by tile, leaving out the empty ones.
    const RasterTexture& entry = rasters_[r.raster->id()];
    const SDL_Color c{channel(r.color.r), channel(r.color.g), channel(r.color.b), channel(r.color.a)};
    SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(texture, c.a);
    for (std::size_t i = 0; i < entry.inkedTiles.size(); ++i) {
        if (!entry.inkedTiles[i]) continue;
        const PixelRect tile = tileOf(entry, *r.raster, i);
        const SDL_Rect src{tile.x, tile.y, tile.w, tile.h};
        const SDL_FRect dst = tileOnScreen(r, tile);
        drawsOver(dst);
        if (!software_) sampleForCopy(renderer_, texture, copiesOneToOne(src, dst));
        SDL_RenderCopyF(renderer_, texture, &src, &dst);
    }
    // The tint was set on the texture itself, which stays in rasters_ for later frames, so it is
    // taken off again.
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
}

void SdlPainter::dropUnusedRasters() {
    for (auto it = rasters_.begin(); it != rasters_.end();) {
        // Goes once the raster itself is gone, or after more than 120 frames without being drawn.
        // A raster that returns later is uploaded afresh.
        if (it->second.raster.expired() || frame_ - it->second.lastFrame > 120) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = rasters_.erase(it);
        } else {
            ++it;
        }
    }
}

// Two triangles that make an upright rectangle of one colour, with the texture
// laid straight on it: drawn as a rectangle, which SDL fills or blits much
// faster than it rasterises triangles (in software above all).
struct UprightRect {
    glm::vec2 min, max;       // screen pixels, y up
    // uvLow may be the larger of the two; drawRect() reads a mirrored texture from that.
    glm::vec2 uvLow, uvHigh;  // texture coordinates at the min and max corners
    Color color;
};

namespace {

// Reads six vertices, so the caller must have that many. Any doubt gives no value, and the
// triangles are then drawn as they are.
std::optional<UprightRect> uprightRect(const geometry::Vertex* v) {
    const float eps = 1e-3f;
    glm::vec2 lo = v[0].position, hi = v[0].position;
    for (int k = 1; k < 6; ++k) {
        if (v[k].color != v[0].color) return std::nullopt;
        lo = glm::min(lo, v[k].position);
        hi = glm::max(hi, v[k].position);
    }
    const glm::vec2 size = hi - lo;
    if (size.x < 1 || size.y < 1) return std::nullopt;
    // -1 marks an edge whose texture coordinate has not been seen yet. All vertices on one edge
    // must agree: if one on the left has u 0.2 and another 0.5, the texture is slanted and the
    // rectangle is refused.
    glm::vec2 uvLow(-1), uvHigh(-1);
    auto corner = [&](float value, float low, float high, float uv, float& atLow, float& atHigh) {
        float& slot = std::abs(value - low) < eps ? atLow : std::abs(value - high) < eps ? atHigh : atLow;
        if (std::abs(value - low) >= eps && std::abs(value - high) >= eps) return false;
        if (slot < 0) slot = uv;
        return std::abs(slot - uv) < 1e-5f;
    };
    for (int k = 0; k < 6; ++k)
        if (!corner(v[k].position.x, lo.x, hi.x, v[k].uv.x, uvLow.x, uvHigh.x) ||
            !corner(v[k].position.y, lo.y, hi.y, v[k].uv.y, uvLow.y, uvHigh.y))
            return std::nullopt;
    auto area = [](glm::vec2 a, glm::vec2 b, glm::vec2 c) {
        return std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
    };
    // With all points on corners, a proper triangle covers half the rectangle. At 10 by 4 that is
    // 20 + 20 = 40, while a triangle collapsed to a line leaves 20 and is refused.
    float covered =
        area(v[0].position, v[1].position, v[2].position) + area(v[3].position, v[4].position, v[5].position);
    if (std::abs(covered - size.x * size.y) > 0.01f * size.x * size.y) return std::nullopt;
    return UprightRect{lo, hi, uvLow, uvHigh, v[0].color};
}

}  // namespace

// Tries the cheapest way that fits: a plain fill, a ready piece of the ink, a direct copy, then
// SDL's textured copy. False means nothing was drawn and submit() should send the triangles; true
// also covers a rectangle with nothing to show.
bool SdlPainter::drawRect(const UprightRect& r, SDL_Texture* texture) {
    // Whole pixels, so that neighbouring rectangles of one panel meet without seams.
    const float left = std::round(r.min.x), right = std::round(r.max.x);
    const float top = std::round(static_cast<float>(height_) - r.max.y),
                bottom = std::round(static_cast<float>(height_) - r.min.y);
    const SDL_FRect dst{left, top, right - left, bottom - top};
    if (dst.w <= 0 || dst.h <= 0) return true;
    const SDL_Color c{channel(r.color.r), channel(r.color.g), channel(r.color.b), channel(r.color.a)};
    // Both corners on the one plain spot of the ink texture mean there is no picture in it, just a
    // colour.
    const bool solid = texture == inks_.disc() && r.uvLow == geometry::kSolid && r.uvHigh == geometry::kSolid;
    if (solid && direct_) {
        const SDL_Rect at{static_cast<int>(left), static_cast<int>(top), static_cast<int>(dst.w),
                          static_cast<int>(dst.h)};
        // Uses the cover count itself and not coversOverDraws(), so fills are cut by later panels
        // even with atOnce_ set.
        fillDirect(at, c, coversAfter_[current_]);
        return true;
    }
    // A see-through fill is slow in SDL's software renderer (see tiledFill), and so is an
    // opaque one: stretching one pixel of the colour draws the picture games' frames in
    // a third of the time (bench/minigame_scene_bench.cpp: the scales 6.5 ms, then 2).
    if (solid && c.a < 255 && software_ && tiledFill(dst, c)) return true;
    if (solid && c.a == 255 && software_)
        if (SDL_Texture* swatch = swatchOf(c)) {
            // One pixel looks the same stretched over any part of the rectangle, so it is cut to
            // the clip here: SDL's own clipping of a stretched copy can leave out its last rows.
            SDL_FRect to = dst;
            if (SDL_RenderIsClipEnabled(renderer_)) {
                SDL_Rect clip;
                SDL_RenderGetClipRect(renderer_, &clip);
                const SDL_FRect limit{static_cast<float>(clip.x), static_cast<float>(clip.y),
                                      static_cast<float>(clip.w), static_cast<float>(clip.h)};
                // Nothing is left inside the clip, which counts as drawn.
                if (!SDL_IntersectFRect(&to, &limit, &to)) return true;
            }
            SDL_RenderCopyF(renderer_, swatch, nullptr, &to);
            return true;
        }
    if (solid) {
        SDL_SetRenderDrawBlendMode(renderer_, c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
        SDL_RenderFillRectF(renderer_, &dst);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        return true;
    }
    int tw = 0, th = 0;
    if (!texture || SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th) != 0) return false;
    // Texture v runs down the picture; the rectangle's low corner is its bottom.
    const float u0 = std::min(r.uvLow.x, r.uvHigh.x), u1 = std::max(r.uvLow.x, r.uvHigh.x);
    const float v0 = std::min(r.uvLow.y, r.uvHigh.y), v1 = std::max(r.uvLow.y, r.uvHigh.y);
    if (u1 - u0 < 1e-4f || v1 - v0 < 1e-4f) return false;  // a stretched edge of the ink: leave it to the triangles
    const SDL_FRect srcF{u0 * static_cast<float>(tw), v0 * static_cast<float>(th), (u1 - u0) * static_cast<float>(tw),
                         (v1 - v0) * static_cast<float>(th)};
    // Whole source pixels, at least one each way, so a thin strip of the texture does not round to
    // nothing.
    const SDL_Rect src{static_cast<int>(std::lround(srcF.x)), static_cast<int>(std::lround(srcF.y)),
                       std::max(1, static_cast<int>(std::lround(srcF.w))),
                       std::max(1, static_cast<int>(std::lround(srcF.h)))};
    int flip = SDL_FLIP_NONE;
    // The texture's v runs downwards, so an upright picture has the larger v at its lower edge.
    // The smaller v there means it is upside down.
    if (r.uvLow.x > r.uvHigh.x) flip |= SDL_FLIP_HORIZONTAL;
    if (r.uvLow.y < r.uvHigh.y) flip |= SDL_FLIP_VERTICAL;
    if (software_ && texture == inks_.disc()) {
        // Discs and rounded corners are the same few pieces every frame: drawn from a mask
        // at their size (or a copy at their size, colour and turn), not stretched and tinted.
        const int w = static_cast<int>(dst.w), h = static_cast<int>(dst.h);
        const bool flipX = flip & SDL_FLIP_HORIZONTAL, flipY = flip & SDL_FLIP_VERTICAL;
        if (direct_) {
            // Without a mask for this piece the code goes on to the general copy below.
            if (const InkPieces::Piece piece = inks_.piece(src, w, h, flipX, flipY); piece.mask) {
                // Must come before the loop: drawsOver() goes through uncovered() too and would
                // overwrite the list being walked.
                drawsOver(dst);
                SDL_RenderFlush(renderer_);
                for (const SDL_Rect& part : uncovered(SDL_Rect{static_cast<int>(dst.x), static_cast<int>(dst.y), w, h},
                                                      coversOverDraws()))
                    direct_->mask(*piece.mask, static_cast<int>(dst.x), static_cast<int>(dst.y), piece.flipX,
                                  piece.flipY, clipWithin(part), c);
                return true;
            }
        } else if (SDL_Texture* piece = inks_.texture(src, w, h, c, flipX, flipY)) {
            SDL_RenderCopyF(renderer_, piece, nullptr, &dst);
            return true;
        }
    }
    // The direct copy neither tints, mirrors nor stretches, so all three are ruled out first. A
    // fade is allowed.
    const bool untinted = c.r == 255 && c.g == 255 && c.b == 255;
    if (direct_ && untinted && flip == SDL_FLIP_NONE && src.w == static_cast<int>(dst.w) &&
        src.h == static_cast<int>(dst.h) && pictureDirect(texture, src, dst, c.a))
        return true;
    if (!software_) sampleForCopy(renderer_, texture, copiesOneToOne(src, dst));
    SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(texture, c.a);
    drawsOver(dst);
    SDL_RenderCopyExF(renderer_, texture, &src, &dst, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
    // Textures such as the ink are shared by many draws, so the tint must not stay on them.
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    return true;
}

// Copies a texture's pixels one to one onto the surface. It needs direct_ to be set and src as
// large as dst. False means nothing was drawn.
bool SdlPainter::pictureDirect(SDL_Texture* texture, const SDL_Rect& src, const SDL_FRect& dst, Uint8 fade) {
    if (fade == 255 && !direct_->argbLayout()) return false;
    Uint32 format = 0;
    int access = 0;
    SDL_BlendMode mode = SDL_BLENDMODE_NONE;
    // A texture that is not streaming cannot be locked, and another format or blend mode would not
    // come out right from this 32-bit blend.
    if (SDL_QueryTexture(texture, &format, &access, nullptr, nullptr) != 0 || format != SDL_PIXELFORMAT_ARGB8888 ||
        access != SDL_TEXTUREACCESS_STREAMING || SDL_GetTextureBlendMode(texture, &mode) != 0 ||
        mode != SDL_BLENDMODE_BLEND)
        return false;
    // The software renderer hands out its texture's own pixels (the picture cache writes them there).
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(texture, nullptr, &pixels, &pitch) != 0) return false;
    SDL_RenderFlush(renderer_);
    const int x = static_cast<int>(dst.x), y = static_cast<int>(dst.y);
    const auto* from = static_cast<const std::uint32_t*>(pixels);
    // A faded picture blends with the surface, so the fills beneath it must be there first. An
    // unfaded one leaves them held, since drawOver() below passes their colour along.
    if (fade < 255) drawsOver(dst);
    for (const SDL_Rect& part : uncovered(SDL_Rect{x, y, src.w, src.h}, coversOverDraws())) {
        if (fade < 255) {
            // The pitch is given in bytes and needed in pixels, hence the division by 4.
            direct_->fadedPicture(from, pitch / 4, src, x, y, clipWithin(part), fade);
            continue;
        }
        // Over a fill still held, the picture is blended with its one colour as the fill is written.
        flat_.drawOver(clipWithin(part), [&](const SDL_Rect& piece, std::optional<std::uint32_t> held) {
            direct_->picture(from, pitch / 4, src, x, y, piece, held);
        });
    }
    SDL_UnlockTexture(texture);
    return true;
}

// The same for loose triangles: blends those in scratch_ onto the surface within clip_. On false
// flush() sends them to SDL instead, so scratch_ is left as it was.
bool SdlPainter::texturedDirect(SDL_Texture* texture) {
    Uint32 format = 0;
    int access = 0, w = 0, h = 0;
    SDL_BlendMode mode = SDL_BLENDMODE_NONE;
    if (!direct_ || !texture || SDL_QueryTexture(texture, &format, &access, &w, &h) != 0 ||
        format != SDL_PIXELFORMAT_ARGB8888 || access != SDL_TEXTUREACCESS_STREAMING ||
        SDL_GetTextureBlendMode(texture, &mode) != 0 || mode != SDL_BLENDMODE_BLEND)
        return false;
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(texture, nullptr, &pixels, &pitch) != 0) return false;
    SDL_RenderFlush(renderer_);
    const TexturePixels from{static_cast<const std::uint32_t*>(pixels), pitch / 4, w, h, shown_};
    const bool drawn = blendTexturedTriangles(direct_->surface(), clip_, from, scratch_.data(),
                                              static_cast<int>(scratch_.size()));
    SDL_UnlockTexture(texture);
    return drawn;
}

// One pixel of each opaque colour, kept by its RGB: (255, 128, 0) has the key 0xFF8000. Alpha is
// not part of the key, so this serves opaque fills alone. A failed creation is kept as null and
// drawRect() then uses SDL's fill.
SDL_Texture* SdlPainter::swatchOf(SDL_Color c) {
    const Uint32 key = (Uint32{c.r} << 16) | (Uint32{c.g} << 8) | c.b;
    if (auto it = swatches_.find(key); it != swatches_.end()) return it->second;
    // At 256 colours all are dropped and made again as needed, which bounds the memory without
    // tracking their use.
    if (swatches_.size() >= 256) {
        for (auto& [k, t] : swatches_) SDL_DestroyTexture(t);
        swatches_.clear();
    }
    SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 1, 1);
    if (t) {
        const Uint32 pixel = 0xFF000000u | key;
        SDL_UpdateTexture(t, nullptr, &pixel, 4);
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
    }
    return swatches_[key] = t;
}

bool SdlPainter::tiledFill(const SDL_FRect& dst, SDL_Color c) {
    // A see-through fill as copies of an opaque tile of the colour, faded by the alpha: SDL's
    // software renderer blends those five times faster than a fill (a dimmed backdrop: 1 ms, not 5),
    // and a tile is 64 kB where a piece the panel's size would be megabytes.
    constexpr int kTile = 128;
    const Uint32 rgb = (Uint32{c.r} << 16) | (Uint32{c.g} << 8) | c.b;
    // Found by colour alone. The alpha is set for each draw, so a backdrop that is fading in uses
    // one tile throughout.
    auto found = tiles_.find(rgb);
    if (found == tiles_.end()) {
        if (tiles_.size() >= kMostTiles) {
            for (auto& [key, t] : tiles_) SDL_DestroyTexture(t);
            tiles_.clear();
        }
        SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STATIC, kTile, kTile);
        if (!t) return false;
        const std::vector<Uint32> pixels(kTile * kTile, rgb);
        SDL_UpdateTexture(t, nullptr, pixels.data(), kTile * 4);
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        found = tiles_.emplace(rgb, t).first;
    }
    SDL_Texture* tile = found->second;
    SDL_SetTextureAlphaMod(tile, c.a);
    const int x0 = static_cast<int>(dst.x), y0 = static_cast<int>(dst.y);
    const int x1 = x0 + static_cast<int>(dst.w), y1 = y0 + static_cast<int>(dst.h);
    // The last column and row are cut to fit: a fill of 300 by 130 takes pieces 128, 128 and 44
    // wide in rows 128 and 2 high, six copies in all.
    for (int y = y0; y < y1; y += kTile)
        for (int x = x0; x < x1; x += kTile) {
            const SDL_Rect src{0, 0, std::min(kTile, x1 - x), std::min(kTile, y1 - y)};
            const SDL_Rect at{x, y, src.w, src.h};
            SDL_RenderCopy(renderer_, tile, &src, &at);
        }
    return true;
}

// Draws the triangles gathered in scratch_ and empties it. `solid` says that they all lie on the
// ink's plain spot, so they can be drawn without a texture.
void SdlPainter::flush(SDL_Texture* texture, bool solid) {
    if (scratch_.empty()) return;
    if (direct_) {
        glm::vec2 lo(1e9f), hi(-1e9f);
        for (const SDL_Vertex& v : scratch_) {
            const glm::vec2 p(v.position.x, v.position.y);
            lo = glm::min(lo, p), hi = glm::max(hi, p);
        }
        drawsOver(SDL_FRect{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y});
    }
    if (!solid) {
        if (!software_) sampleForCopy(renderer_, texture, false);
        if (!texturedDirect(texture))
            SDL_RenderGeometry(renderer_, texture, scratch_.data(), static_cast<int>(scratch_.size()), nullptr, 0);
        scratch_.clear();
        return;
    }
    // Opaque solid triangles (3D meshes) need no blending, and SDL's software fill
    // copies far faster than it blends (through a surface of each triangle's own):
    // one see-through marker on a table must not make all its triangles blend.
    auto opaque = [this](std::size_t t) {
        return scratch_[t].color.a == 255 && scratch_[t + 1].color.a == 255 && scratch_[t + 2].color.a == 255;
    };
    // Neighbouring triangles that are alike in opacity go in one call, and their order is kept, so
    // overlaps look the same. Two opaque, one see-through and one opaque make three calls of 6, 3
    // and 3 vertices.
    for (std::size_t begin = 0; begin + 2 < scratch_.size();) {
        const bool run = opaque(begin);
        std::size_t end = begin + 3;
        while (end + 2 < scratch_.size() && opaque(end) == run) end += 3;
        if (run) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_RenderGeometry(renderer_, nullptr, scratch_.data() + begin, static_cast<int>(end - begin), nullptr, 0);
        if (run) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        begin = end;
    }
    scratch_.clear();
}

// Shapes, panels, art and whole rasters pass through here. Pairs of triangles that form an upright
// rectangle go to drawRect(); the others are gathered in scratch_, with y turned to run down.
// scratch_ is shared, so a submit() must not start inside another.
void SdlPainter::submit(const Triangles& triangles, SDL_Texture* texture) {
    const float h = static_cast<float>(height_);
    auto solid = [&](std::size_t i) {
        for (std::size_t k = i; k < i + 3; ++k)
            if (triangles[k].uv != geometry::kSolid) return false;
        return texture == inks_.disc();
    };
    scratch_.clear();
    bool runSolid = false;
    // Takes three vertices at a time; one or two left over at the end are not drawn.
    for (std::size_t i = 0; i + 2 < triangles.size();) {
        if (i + 5 < triangles.size()) {
            if (auto rect = uprightRect(&triangles[i])) {
                // What was gathered so far lies under the rectangle, so it has to be drawn first.
                // If drawRect() declines, its first triangle joins a new run below.
                flush(texture, runSolid);
                if (drawRect(*rect, texture)) {
                    i += 6;
                    continue;
                }
            }
        }
        // Triangles go in runs that agree on whether they need the texture.
        if (solid(i) != runSolid) flush(texture, runSolid);
        runSolid = solid(i);
        for (std::size_t k = i; k < i + 3; ++k) {
            const geometry::Vertex& v = triangles[k];
            scratch_.push_back(
                SDL_Vertex{SDL_FPoint{v.position.x, h - v.position.y},
                           SDL_Color{channel(v.color.r), channel(v.color.g), channel(v.color.b), channel(v.color.a)},
                           SDL_FPoint{v.uv.x, v.uv.y}});
        }
        i += 3;
    }
    flush(texture, runSolid);
}

}  // namespace engine::sdl
