#pragma once
// One frame as a list of things to paint, in order, in screen pixels with the
// origin at the bottom-left corner. Built from the scene by buildDrawList
// (SceneDraw.h); a backend only has to paint it, so the window and the
// offscreen screenshots show the same picture.
#include <glm/glm.hpp>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/render/Color.h"
#include "engine/render/Geometry.h"
#include "engine/render/Raster.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

namespace engine {

// A picture from the art catalogue, or a plain (optionally rounded) panel when
// the sprite is empty, stretched over a quad.
struct DrawPicture {
    geometry::Quad quad{};
    Sprite sprite;
    Color color = colors::white;
    float cornerRadius = 0;  // pixels, plain panels only
    bool preserveAspect = false;
    bool flipX = false;
    std::optional<geometry::Fill> fill;
    bool operator==(const DrawPicture&) const = default;
};

// A text label laid out in a box: wrapped to the box's width, aligned in it.
struct DrawText {
    std::string text;
    int pixelSize = 16;
    bool bold = false;
    bool outline = false;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    Color color = colors::black;
    glm::vec2 centre{0};
    glm::vec2 box{0};          // pixels; a zero width does not wrap
    float angleDegrees = 0;    // counter-clockwise
    bool shrinkToFit = false;  // one line, scaled down to the box's width when wider
    bool operator==(const DrawText&) const = default;
};

// Ready-made triangles in the ink texture: lines, dots, meshes, slider parts.
struct DrawShape {
    geometry::Triangles triangles;
    // The same frame after frame while the camera holds (a table and its rails):
    // a painter may keep it as a picture and copy that instead.
    bool still = false;
    bool operator==(const DrawShape&) const = default;
};

// A raster the game paints into, stretched over a quad and tinted. The
// renderer keeps a texture per raster and uploads only what changed; the
// revision makes a frame with fresh paint differ from the one before.
struct DrawRaster {
    geometry::Quad quad{};
    std::shared_ptr<const Raster> raster;
    std::uint64_t revision = 0;
    Color color = colors::white;
    bool opaque = false;  // no pixel needs blending
    bool operator==(const DrawRaster&) const = default;
};

// Limits what follows to a screen rectangle (none = the whole screen).
struct DrawClip {
    std::optional<glm::vec4> rect;  // min x, min y, max x, max y in pixels
    bool operator==(const DrawClip&) const = default;
};

using DrawCommand = std::variant<DrawPicture, DrawText, DrawShape, DrawClip, DrawRaster>;

struct DrawList {
    int width = 0, height = 0;
    Color clearColor{0.55f, 0.8f, 0.95f, 1};
    std::vector<DrawCommand> commands;

    // Same size, same clear colour, same commands: the screen would look the same.
    bool operator==(const DrawList&) const = default;

    // The commands of one kind, in order (pointers into this list: not on a temporary).
    template <class T>
    std::vector<const T*> all() const& {
        std::vector<const T*> out;
        for (const auto& c : commands)
            if (const T* t = std::get_if<T>(&c)) out.push_back(t);
        return out;
    }
    template <class T>
    std::vector<const T*> all() const&& = delete;
};

// Remembers the last frame painted, so that a window paints a frame only when
// something visible changed: whatever moved it (a tween, a game's own update,
// a routine), the list it draws differs.
class RepaintCheck {
public:
    // True when `list` differs from the last one kept (or after forget()); keeps it.
    bool changed(DrawList list) {
        if (last_ && *last_ == list) return false;
        last_ = std::move(list);
        return true;
    }
    const DrawList* last() const { return last_ ? &*last_ : nullptr; }
    bool same(const DrawList& list) const { return last_ && *last_ == list; }
    void keep(DrawList list) { last_ = std::move(list); }
    // The screen lost its picture (exposed, resized): the next frame paints.
    void forget() { last_.reset(); }

private:
    std::optional<DrawList> last_;
};

}  // namespace engine
