#pragma once
// Plain fills drawn straight into the target's pixels, held back as rectangles
// of one colour until something else is drawn over them. A see-through fill
// over a held rectangle then blends its one colour instead of every pixel (a
// dimming layer over the backdrop), an opaque fill over one replaces it
// unwritten, and each held pixel is written once, when it is let go. The
// pixels come out exactly as if each fill had been drawn when asked: a held
// colour is blended by the very formula the fill uses.
//
// Whoever draws into the target by other means lets go of what lies under it
// first (letGo), and of everything at the end of the frame (letGoAll).
#include <SDL.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "engine/backend/sdl/SurfaceDraw.h"

namespace engine::sdl {

// Adds to `out` what is left of `from` around `cover`: the parts above, below, left and right.
void cutOut(const SDL_Rect& from, const SDL_Rect& cover, std::vector<SDL_Rect>& out);

class FlatFills {
public:
    // Off: each fill is written when asked (the plain way, kept to compare with).
    void hold(bool on) { holding_ = on; }
    // Starts a frame on these pixels, holding nothing.
    void begin(const SurfaceDraw& target);
    // Fills `rect` within `clip` with the colour, blended by its alpha below 255.
    void fill(const SDL_Rect& rect, const SDL_Rect& clip, SDL_Color color);
    // Writes what is held within `area` (and keeps holding the rest).
    void letGo(const SDL_Rect& area);
    void letGoAll();
    // For drawing over `area` in one pass: calls draw(piece, colour) for each held piece within
    // it, which must write every pixel of the piece as drawn over that colour (the piece is then
    // no longer held), and draw(piece, none) for the rest of the area, over the target's pixels.
    void drawOver(const SDL_Rect& area,
                  const std::function<void(const SDL_Rect&, std::optional<std::uint32_t>)>& draw);
    // Pixels filled so far and those written to the target, for the tests.
    long long pixelsFilled() const { return filled_; }
    long long pixelsWritten() const { return written_; }

private:
    struct Held {
        SDL_Rect rect;
        std::uint32_t pixel;
    };
    // The held rectangles (disjoint), as columns: every draw looks at all of them.
    struct Rects {
        std::vector<int> left, top, right, bottom;
        std::vector<std::uint32_t> pixels;
        std::size_t size() const { return pixels.size(); }
        bool empty() const { return pixels.empty(); }
        SDL_Rect rect(std::size_t i) const { return {left[i], top[i], right[i] - left[i], bottom[i] - top[i]}; }
        void add(const SDL_Rect& r, std::uint32_t pixel);
        void remove(std::size_t i);  // the last one takes its place
        void clear();
    };
    // Beyond this many held rectangles the bookkeeping costs more than it saves: all are written.
    static constexpr std::size_t kMostHeld = 512;

    void write(const SDL_Rect& rect, std::uint32_t pixel);
    // Takes the held rectangles that meet `area` out, calls inside(common part, pixel) for
    // each, and leaves their parts outside the area in cut_ (for the caller to hold again).
    template <class F>
    void split(const SDL_Rect& area, F&& inside);

    std::optional<SurfaceDraw> target_;
    Rects held_;
    std::vector<Held> cut_;
    std::vector<std::size_t> meeting_, order_, active_;
    std::vector<SDL_Rect> rest_, pieces_;
    long long filled_ = 0, written_ = 0;
    bool holding_ = true;
};

}  // namespace engine::sdl
