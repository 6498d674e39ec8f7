// The interface half of the draw list: canvases by sorting order, each in hierarchy order.
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/render/KindCache.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderers.h"
#include "engine/render/SceneDraw.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DrawOrder.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RasterImage.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"

namespace engine {

namespace {

using geometry::Triangles;

// Drops z, leaving screen pixels. The corners are used in the order Quad expects: bottom-left,
// top-left, top-right, bottom-right.
geometry::Quad quadOf(const RectTransform& r) {
    auto c = r.worldCorners();
    return {glm::vec2(c[0]), glm::vec2(c[1]), glm::vec2(c[2]), glm::vec2(c[3])};
}

// Measured along the bottom and left edges rather than from a bounding box, so a rotated rectangle
// still gives its own width and height.
glm::vec2 quadSize(const geometry::Quad& q) {
    return {glm::distance(q[0], q[3]), glm::distance(q[0], q[1])};
}

// Only the y scale counts, and its sign is dropped so that a mirrored object still gets positive
// font sizes, radii and shadow offsets.
float scaleOf(const SceneObject& o) {
    return std::abs(o.transform().lossyScale().y);
}

// The screen rectangle the masks above this object leave visible.
std::optional<glm::vec4> clipOf(const SceneObject& o) {
    // The walk begins at the parent, so a mask never clips the object it sits on. Each enabled
    // mask contributes the axis-aligned bounds of its corners, which for a rotated mask are larger
    // than the mask itself.
    std::optional<glm::vec4> clip;
    for (const SceneObject* p = o.parent(); p; p = p->parent()) {
        auto* mask = firstOfKind<RectMask>(*p);
        auto* rect = firstOfKind<RectTransform>(*p);
        if (!mask || !mask->enabled() || !rect) continue;
        glm::vec2 lo(1e9f), hi(-1e9f);
        for (const glm::vec3& c : rect->worldCorners()) {
            lo = glm::min(lo, glm::vec2(c));
            hi = glm::max(hi, glm::vec2(c));
        }
        glm::vec4 r(lo, hi);
        // Intersects with what the inner masks left: (0, 0, 100, 100) and (50, 20, 200, 80) give
        // (50, 20, 100, 80). Masks that don't overlap give a rectangle whose min exceeds its max;
        // it isn't normalised here.
        if (clip) r = glm::vec4(glm::max(glm::vec2(*clip), lo), glm::min(glm::vec2((*clip)[2], (*clip)[3]), hi));
        clip = r;
    }
    return clip;
}

// A button shows its state by its sprite (when it has one for the state) or by its tint.
void applyButtonLook(const Button& b, DrawPicture& pic) {
    // Runs after addImage has chosen the sprite for the state. Halving the alpha here also decides
    // whether addImage draws a shadow.
    if (!b.interactable) {
        if (b.spriteState.disabled.valid()) return;
        pic.color = Color(glm::vec3(pic.color) * 0.8f, pic.color.a * 0.5f);
    } else if (b.pressed()) {
        pic.color = Color(glm::vec3(pic.color) * 0.85f, pic.color.a);
    }
}

void addImage(const Image& image, const RectTransform& rect, std::vector<DrawCommand>& out) {
    DrawPicture pic;
    pic.quad = quadOf(rect);
    pic.sprite = image.sprite;
    pic.color = image.color;
    pic.cornerRadius = image.cornerRadius * scaleOf(image.object());
    pic.preserveAspect = image.preserveAspect;
    if (image.type == ImageType::Filled) {
        // Indexed by the integer value of fillMethod, so the entries must stay in the order of
        // that enum, and a new fill method needs an entry here.
        static constexpr geometry::FillKind kinds[] = {geometry::FillKind::Horizontal, geometry::FillKind::Vertical,
                                                       geometry::FillKind::Radial360};
        pic.fill = geometry::Fill{kinds[static_cast<int>(image.fillMethod)], image.fillOrigin, image.fillClockwise,
                                  image.fillAmount()};
    }
    const Button* button = firstOfKind<Button>(image.object());
    // The button must sit on the image's own object and name this very image as its target; other
    // images on the object keep their plain look.
    if (button && button->targetGraphic.get() == &image) {
        pic.sprite = button->currentSprite(image.sprite);
        applyButtonLook(*button, pic);
        // Tested after the tint: an opaque button that was just disabled has alpha 1 * 0.5 = 0.5,
        // which is not above 0.5, so it loses its shadow.
        if (!pic.sprite.valid() && pic.color.a > 0.5f) {
            // A soft shadow under plain buttons; a pressed button sinks onto it.
            DrawPicture shadow = pic;
            // At scale 2 a raised button has its shadow 8 pixels below it. When pressed, shadow
            // and picture both move down 3 pixels and coincide. The shadow goes into the list
            // first, so the picture paints over it.
            float drop = (button->pressed() ? 1.5f : 4.0f) * scaleOf(image.object());
            for (auto& c : shadow.quad) c += glm::vec2(0, -drop);
            shadow.color = Color(0, 0, 0, 0.2f * pic.color.a);
            out.emplace_back(std::move(shadow));
            if (button->pressed())
                for (auto& c : pic.quad) c += glm::vec2(0, -drop);
        }
    }
    out.emplace_back(std::move(pic));
}

void addText(const Text& text, const RectTransform* rect, std::vector<DrawCommand>& out) {
    if (text.text.empty() || text.color.a <= 0) return;
    DrawText t;
    t.text = text.text;
    // The font size is scaled to whole screen pixels: 24 at scale 0.75 becomes 18. Labels that end
    // up under 2 pixels are dropped.
    t.pixelSize = static_cast<int>(std::lround(text.fontSize * scaleOf(text.object())));
    if (t.pixelSize < 2) return;
    t.bold = text.bold;
    t.outline = text.outline;
    t.alignment = text.alignment;
    t.color = text.color;
    t.shrinkToFit = text.shrinkToFit;
    if (rect) {
        geometry::Quad q = quadOf(*rect);
        // The midpoint of a diagonal is the centre at any rotation, and the bottom edge's
        // direction gives the angle. Without a rect the box stays zero, so the text isn't wrapped.
        t.centre = (q[0] + q[2]) * 0.5f;
        t.box = quadSize(q);
        glm::vec2 along = q[3] - q[0];
        t.angleDegrees = glm::degrees(std::atan2(along.y, along.x));
    } else {
        t.centre = glm::vec2(text.transform().position());
    }
    out.emplace_back(std::move(t));
}

// A rounded bar across the middle of a box, in unit coordinates.
Triangles bar(glm::vec2 boxPixels, float thicknessPixels, Color color) {
    // The corners are rounded for the bar's real pixel size first, then the whole shape is
    // squeezed into the middle band. For a box 40 pixels high and a bar of 18, half is 0.225 and
    // the band runs from 0.275 to 0.725.
    Triangles t = geometry::roundedBox({boxPixels.x, thicknessPixels}, thicknessPixels * 0.5f, color);
    float half = thicknessPixels / boxPixels.y * 0.5f;
    geometry::fitInto(t, {0, 0.5f - half}, {1, 0.5f + half});
    return t;
}

void append(Triangles& out, const Triangles& part) {
    out.insert(out.end(), part.begin(), part.end());
}

void addSlider(const Slider& slider, const RectTransform& rect, std::vector<DrawCommand>& out) {
    geometry::Quad q = quadOf(rect);
    glm::vec2 px = quadSize(q);
    // Both sizes are divisors below, so a collapsed slider draws nothing.
    if (px.x <= 0 || px.y <= 0) return;
    const float knob = std::min(px.y * 0.5f, px.x * 0.5f);
    // The knob's centre travels between one radius from either end, so the knob stays inside the
    // box. At 200 by 40 pixels and value 0.25 the radius is 20, the centre 20 + 0.25 * 160 = 60,
    // and the fill is cut at 60 / 200 = 0.3, right under the knob.
    const float centre = knob + slider.normalizedValue() * (px.x - 2 * knob);
    Triangles t = bar(px, px.y * 0.45f, slider.backgroundColor);
    append(t, geometry::clipToFill(bar(px, px.y * 0.45f, slider.fillColor),
                                   geometry::Fill{geometry::FillKind::Horizontal, 0, true, centre / px.x}));
    // The radius is divided by each side separately, so the disc turns out round once the unit box
    // is stretched to the quad. The parts are painted in the order they are appended: track, fill,
    // shadow, knob, dot.
    const glm::vec2 at(centre / px.x, 0.5f), r(knob / px.x, knob / px.y);
    append(t, geometry::disc(at - glm::vec2(0, 0.08f), r, Color(0, 0, 0, 0.2f)));
    append(t, geometry::disc(at, r, colors::white));
    append(t, geometry::disc(at, r * 0.5f, slider.fillColor));
    geometry::mapToQuad(t, q);
    out.emplace_back(DrawShape{std::move(t)});
}

void addScrollbar(const Scrollbar& bar, const RectTransform& rect, std::vector<DrawCommand>& out) {
    geometry::Quad q = quadOf(rect);
    glm::vec2 px = quadSize(q);
    if (px.x <= 0 || px.y <= 0) return;
    const bool vertical =
        bar.direction == ScrollDirection::BottomToTop || bar.direction == ScrollDirection::TopToBottom;
    const float length = vertical ? px.y : px.x, thickness = vertical ? px.x : px.y;
    // The handle is never shorter than the bar is thick, nor longer than the bar. With length 200,
    // thickness 20 and size 0.05, the raw 10 becomes 20 and leaves 180 of travel.
    const float handle = std::min(length, std::max(bar.size() * length, thickness));
    const float travel = length - handle;
    const bool fromStart =
        bar.direction == ScrollDirection::BottomToTop || bar.direction == ScrollDirection::LeftToRight;
    // Measured from the bottom or left end, where the unit box has its zero. With 180 of travel,
    // value 0.25 starts at 45, or at 135 for the two reversed directions.
    const float start = fromStart ? bar.value() * travel : length - handle - bar.value() * travel;
    Triangles t = geometry::roundedBox(px, thickness * 0.5f, Color(0, 0, 0, 0.12f));
    glm::vec2 size = vertical ? glm::vec2(px.x, handle) : glm::vec2(handle, px.y);
    Triangles h = geometry::roundedBox(size, thickness * 0.5f, bar.handleColor);
    if (vertical)
        geometry::fitInto(h, {0, start / length}, {1, (start + handle) / length});
    else
        geometry::fitInto(h, {start / length, 0}, {(start + handle) / length, 1});
    append(t, h);
    geometry::mapToQuad(t, q);
    out.emplace_back(DrawShape{std::move(t)});
}

// Points lose their z and are used as screen pixels. Only the width takes the canvas scale; local
// points get theirs from the transform.
void addLine(const LineRenderer& line, float canvasScale, std::vector<DrawCommand>& out) {
    std::vector<glm::vec2> points;
    points.reserve(line.positions.size());
    for (const glm::vec3& p : line.positions)
        points.emplace_back(line.useWorldSpace ? p : line.transform().transformPoint(p));
    out.emplace_back(DrawShape{geometry::strokePolyline(points, line.width * canvasScale, line.color, line.loop)});
}

// Particle positions are used as screen pixels unchanged, and every particle gets the same scale,
// the canvas's.
void addParticles(const ParticleSystem& ps, float canvasScale, std::vector<DrawCommand>& out) {
    std::vector<glm::vec3> screen;
    for (const Particle& p : ps.particles()) screen.push_back(p.position);
    auto commands = particleCommands(ps, screen, std::vector<float>(screen.size(), canvasScale));
    for (auto& c : commands) out.push_back(std::move(c));
}

void addSprite(const SpriteRenderer& s, std::vector<DrawCommand>& out) {
    glm::vec2 h = s.size * 0.5f;
    const Transform& t = s.transform();
    DrawPicture pic;
    // The corners go through the full world matrix, so rotation, scale and position all show in
    // the quad.
    const glm::mat4 world = t.localToWorldMatrix();
    auto at = [&world](float x, float y) { return glm::vec2(world * glm::vec4(x, y, 0, 1)); };
    pic.quad = {at(-h.x, -h.y), at(-h.x, h.y), at(h.x, h.y), at(h.x, -h.y)};
    pic.sprite = s.sprite;
    pic.color = s.color;
    pic.flipX = s.flipX;
    pic.preserveAspect = true;
    out.emplace_back(std::move(pic));
}

// Whether a component is one of the kinds drawn below, answered once per concrete
// type: every element's RectTransform (and a button, a layout) would otherwise
// fail all ten casts each frame.
bool drawnInInterface(const Component& c) {
    // The answer is kept per type, so the test must not look at the component's state. A new
    // drawable kind has to be added both here and in addObject, or it is skipped before its cast
    // is reached.
    return kindOf(c, [](const Component& k) {
        return dynamic_cast<const Image*>(&k) || dynamic_cast<const RawImage*>(&k) ||
               dynamic_cast<const RasterImage*>(&k) || dynamic_cast<const Text*>(&k) ||
               dynamic_cast<const Slider*>(&k) || dynamic_cast<const Scrollbar*>(&k) ||
               dynamic_cast<const LineRenderer*>(&k) || dynamic_cast<const ParticleSystem*>(&k) ||
               dynamic_cast<const SpriteRenderer*>(&k);
    });
}

// Components are drawn in their order on the object, later ones on top. Images, rasters, sliders
// and scrollbars need a RectTransform; text, lines, particles and sprites are drawn without one.
void addObject(SceneObject& o, float canvasScale, std::vector<DrawCommand>& out) {
    const RectTransform* rect = firstOfKind<RectTransform>(o);
    for (const auto& c : o.components()) {
        if (!c->enabled() || !drawnInInterface(*c)) continue;
        Component* comp = c.get();
        if (auto* image = dynamic_cast<Image*>(comp)) {
            if (rect) addImage(*image, *rect, out);
        } else if (auto* raw = dynamic_cast<RawImage*>(comp)) {
            if (!rect) continue;
            DrawPicture pic;
            pic.quad = quadOf(*rect);
            pic.sprite = raw->texture;
            pic.color = raw->color;
            out.emplace_back(std::move(pic));
        } else if (auto* painted = dynamic_cast<RasterImage*>(comp)) {
            // The revision is copied into the command, so later painting can't alter a frame
            // already kept for comparison. A tint with alpha below 1 needs blending even over an
            // opaque raster.
            if (rect && painted->raster && painted->color.a > 0)
                out.emplace_back(DrawRaster{quadOf(*rect), painted->raster, painted->raster->revision(), painted->color,
                                            painted->opaque && painted->color.a >= 1.0f});
        } else if (auto* text = dynamic_cast<Text*>(comp)) {
            addText(*text, rect, out);
        } else if (auto* slider = dynamic_cast<Slider*>(comp)) {
            if (rect) addSlider(*slider, *rect, out);
        } else if (auto* scrollbar = dynamic_cast<Scrollbar*>(comp)) {
            if (rect) addScrollbar(*scrollbar, *rect, out);
        } else if (auto* line = dynamic_cast<LineRenderer*>(comp)) {
            addLine(*line, canvasScale, out);
        } else if (auto* ps = dynamic_cast<ParticleSystem*>(comp)) {
            addParticles(*ps, canvasScale, out);
        } else if (auto* sprite = dynamic_cast<SpriteRenderer*>(comp)) {
            addSprite(*sprite, out);
        }
    }
}

}  // namespace

// Appends to whatever the list already holds. A DrawClip is written only when the clip changes, so
// three siblings under one mask share a single command.
void appendInterface(Engine& engine, DrawList& list) {
    for (const CanvasLayer& layer : interfaceDrawOrder(engine)) {
        const float canvasScale = layer.canvas->scaleFactor();
        std::optional<glm::vec4> current;
        // The clip depends only on the ancestors: siblings in a row share it.
        const SceneObject* clipParent = nullptr;
        std::optional<glm::vec4> clip;
        // Needed because a null clipParent is also the real parent of a root object and can't
        // stand for "not worked out yet".
        bool clipKnown = false;
        for (SceneObject* o : layer.objects) {
            if (!clipKnown || o->parent() != clipParent) {
                clip = clipOf(*o);
                clipParent = o->parent();
                clipKnown = true;
            }
            if (clip != current) {
                list.commands.emplace_back(DrawClip{clip});
                current = clip;
            }
            addObject(*o, canvasScale, list.commands);
        }
        // Lifts the clip, so the next layer really starts unclipped, as its empty `current`
        // assumes.
        if (current) list.commands.emplace_back(DrawClip{});
    }
}

}  // namespace engine
