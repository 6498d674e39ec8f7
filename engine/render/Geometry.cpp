/*
 * Turns shapes, lines and picture quads into flat lists of coloured, textured triangles, three
 * vertices each. Named shapes are built in a unit box, x to the right and y up, which fitInto
 * stretches into a rectangle and mapToQuad onto four corners. clipToFill cuts in unit-box
 * coordinates, so it has to run before mapToQuad. strokePolyline works directly in the units of
 * its points. Order in a list matters: shapes made of layers put the back layer first and the
 * details after it.
 */
#include "engine/render/Geometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine::geometry {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// Texture coordinates have v pointing down (as textures are stored); the unit box has y up.
glm::vec2 uvOf(glm::vec2 p) {
    return {p.x, 1 - p.y};
}

// The two triangles share the diagonal from bottom-left to top-right, so corners given in another
// order would fold the quad over itself.
void pushQuad(Triangles& out, const std::array<Vertex, 4>& v) {  // bottom-left, top-left, top-right, bottom-right
    out.insert(out.end(), {v[0], v[1], v[2], v[0], v[2], v[3]});
}

// The four corners share one texture coordinate, so clipping or stretching the rectangle cannot
// shift what it samples.
void solidRect(Triangles& out, glm::vec2 min, glm::vec2 max, Color c) {
    pushQuad(out, {Vertex{min, kSolid, c}, Vertex{{min.x, max.y}, kSolid, c}, Vertex{max, kSolid, c},
                   Vertex{{max.x, min.y}, kSolid, c}});
}

void append(Triangles& out, Triangles part) {
    out.insert(out.end(), part.begin(), part.end());
}

Triangles roundedIn(glm::vec2 min, glm::vec2 max, glm::vec2 boxPixels, float radiusFraction, Color c) {
    glm::vec2 size = (max - min) * boxPixels;
    Triangles t = roundedBox(size, std::min(size.x, size.y) * radiusFraction, c);
    fitInto(t, min, max);
    return t;
}

// Texture coordinate and colour move along with the position, so a cut picture keeps its place
// instead of being squeezed into what is left.
Vertex lerp(const Vertex& a, const Vertex& b, float t) {
    return Vertex{glm::mix(a.position, b.position, t), glm::mix(a.uv, b.uv, t), glm::mix(a.color, b.color, t)};
}

// Sutherland-Hodgman against the half-plane where dot(n, p) + d >= 0.
std::vector<Vertex> clipPolygon(const std::vector<Vertex>& poly, glm::vec2 n, float d) {
    std::vector<Vertex> out;
    for (std::size_t i = 0; i < poly.size(); ++i) {
        const Vertex& a = poly[i];
        const Vertex& b = poly[(i + 1) % poly.size()];
        float da = glm::dot(n, a.position) + d, db = glm::dot(n, b.position) + d;
        if (da >= 0) out.push_back(a);
        // The edge crosses the line, so one distance is negative and the other is not, and da - db
        // cannot be 0. With da 0.3 and db -0.1 the new vertex lies at 0.3 / 0.4 = 0.75 of the way
        // from a to b.
        if ((da >= 0) != (db >= 0)) out.push_back(lerp(a, b, da / (da - db)));
    }
    return out;
}

struct HalfPlane {
    glm::vec2 n;
    float d;
};

// Cuts each triangle by the planes in turn, keeping what lies inside all of them. A triangle cut
// by straight lines stays convex, so the rest can be split as a fan from its first vertex. When
// fewer than three vertices are left, the fan loop emits nothing.
void clipAndEmit(const Triangles& in, const std::vector<HalfPlane>& planes, Triangles& out) {
    for (std::size_t i = 0; i + 2 < in.size(); i += 3) {
        std::vector<Vertex> poly{in[i], in[i + 1], in[i + 2]};
        for (const HalfPlane& h : planes) {
            poly = clipPolygon(poly, h.n, h.d);
            if (poly.size() < 3) break;
        }
        for (std::size_t k = 1; k + 1 < poly.size(); ++k) {
            glm::vec2 a = poly[k].position - poly[0].position, b = poly[k + 1].position - poly[0].position;
            if (std::abs(a.x * b.y - a.y * b.x) < 1e-9f) continue;  // a sliver left where a cut touches a corner
            out.insert(out.end(), {poly[0], poly[k], poly[k + 1]});
        }
    }
}

glm::vec2 direction(float angle) {
    return {std::cos(angle), std::sin(angle)};
}

// Counts outside 1 to 9 give no spots, which leaves a die face blank.
std::vector<glm::vec2> pipSpots(int count) {
    const float a = 0.27f, b = 0.5f, c = 0.73f;
    switch (count) {
        case 1:
            return {{b, b}};
        case 2:
            return {{a, c}, {c, a}};
        case 3:
            return {{a, c}, {b, b}, {c, a}};
        case 4:
            return {{a, a}, {a, c}, {c, a}, {c, c}};
        case 5:
            return {{a, a}, {a, c}, {c, a}, {c, c}, {b, b}};
        case 6:
            return {{a, a}, {a, b}, {a, c}, {c, a}, {c, b}, {c, c}};
        case 7:
            return {{a, a}, {a, b}, {a, c}, {c, a}, {c, b}, {c, c}, {b, b}};
        case 8:
            return {{a, a}, {a, b}, {a, c}, {c, a}, {c, b}, {c, c}, {b, a}, {b, c}};
        case 9:
            return {{a, a}, {a, b}, {a, c}, {b, a}, {b, b}, {b, c}, {c, a}, {c, b}, {c, c}};
        default:
            return {};
    }
}

Color darker(Color c, float f) {
    return Color(glm::vec3(c) * f, c.a);
}

}  // namespace

Triangles unitQuad(Color color) {
    return subQuad({0, 0}, {1, 1}, color);
}

Triangles subQuad(glm::vec2 min, glm::vec2 max, Color color, bool flipX) {
    auto v = [&](glm::vec2 p) {
        glm::vec2 uv = uvOf(p);
        // Mirrors across the whole picture, not within the part: a strip from x 0 to 0.25 shows u
        // from 1 down to 0.75.
        if (flipX) uv.x = 1 - uv.x;
        return Vertex{p, uv, color};
    };
    Triangles out;
    pushQuad(out, {v(min), v({min.x, max.y}), v(max), v({max.x, min.y})});
    return out;
}

// The size is in pixels and only sets the proportions of the corners; the triangles still fill the
// unit box. A radius above half the shorter side is cut down to it, which gives a pill shape or,
// for a square, a disc.
Triangles roundedBox(glm::vec2 size, float radius, Color color) {
    Triangles out;
    if (size.x <= 0 || size.y <= 0) return out;
    radius = std::clamp(radius, 0.0f, std::min(size.x, size.y) * 0.5f);
    if (radius < 0.5f) {
        solidRect(out, {0, 0}, {1, 1}, color);
        return out;
    }
    // One pixel radius becomes two fractions: 20 pixels in a 200 x 100 box are 0.1 across and 0.2
    // up, and they look equal again once the box is stretched to its size.
    const float rx = radius / size.x, ry = radius / size.y;
    // A solid cross (few, large rectangles: cheap to fill) ...
    if (rx < 0.5f) solidRect(out, {rx, 0}, {1 - rx, 1}, color);
    // At ry 0.5 the corners already meet halfway up, and these side strips would have no height.
    if (ry < 0.5f) {
        solidRect(out, {0, ry}, {rx, 1 - ry}, color);
        solidRect(out, {1 - rx, ry}, {1, 1 - ry}, color);
    }
    // ... and the four corners, each a quarter of the ink disc.
    auto corner = [&](glm::vec2 min, glm::vec2 max, glm::vec2 uvMin, glm::vec2 uvMax) {
        auto v = [&](float x, float y) {
            glm::vec2 t((x - min.x) / (max.x - min.x), (y - min.y) / (max.y - min.y));
            return Vertex{{x, y}, glm::mix(uvMin, uvMax, t), color};
        };
        pushQuad(out, {v(min.x, min.y), v(min.x, max.y), v(max.x, max.y), v(max.x, min.y)});
    };
    // The inner end of each corner maps to the disc's middle (0.5, 0.5) and the outer end to a
    // corner of the texture, so the curve faces outwards. v runs opposite to y, hence 1 at the
    // bottom.
    corner({0, 0}, {rx, ry}, {0, 1}, {0.5f, 0.5f});
    corner({1 - rx, 0}, {1, ry}, {0.5f, 1}, {1, 0.5f});
    corner({0, 1 - ry}, {rx, 1}, {0, 0.5f}, {0.5f, 0});
    corner({1 - rx, 1 - ry}, {1, 1}, {0.5f, 0.5f}, {1, 0});
    return out;
}

Triangles disc(glm::vec2 centre, glm::vec2 radius, Color color) {
    Triangles t = unitQuad(color);  // the whole ink disc
    fitInto(t, centre - radius, centre + radius);
    return t;
}

// The outline closes by itself, from its last point back to the first. The centre must have a
// straight view of the whole outline, or triangles would spill outside it.
Triangles fan(glm::vec2 centre, const std::vector<glm::vec2>& outline, Color color) {
    Triangles out;
    for (std::size_t i = 0; i < outline.size(); ++i)
        out.insert(out.end(), {Vertex{centre, kSolid, color}, Vertex{outline[i], kSolid, color},
                               Vertex{outline[(i + 1) % outline.size()], kSolid, color}});
    return out;
}

// An unknown name gives an empty list. `px` is the pixel size of the whole unit box and matters
// only to shapes with rounded corners; `pips` is read by "die" alone.
Triangles proceduralShape(std::string_view shape, Color color, int pips, glm::vec2 px) {
    Triangles out;
    const glm::vec2 mid(0.5f);
    if (shape == "circle") {
        out = disc(mid, glm::vec2(0.45f), color);
    } else if (shape == "ring") {
        const int n = 48;
        for (int i = 0; i < n; ++i) {
            glm::vec2 a = direction(2 * kPi * i / n), b = direction(2 * kPi * (i + 1) / n);
            pushQuad(out, {Vertex{mid + a * 0.31f, kSolid, color}, Vertex{mid + a * 0.45f, kSolid, color},
                           Vertex{mid + b * 0.45f, kSolid, color}, Vertex{mid + b * 0.31f, kSolid, color}});
        }
    } else if (shape == "square") {
        solidRect(out, glm::vec2(0.1f), glm::vec2(0.9f), color);
    } else if (shape == "rounded_rect") {
        out = roundedIn(glm::vec2(0.05f), glm::vec2(0.95f), px, 0.2f, color);
    } else if (shape == "triangle") {
        out = fan({0.5f, 0.4f}, {{0.5f, 0.93f}, {0.06f, 0.12f}, {0.94f, 0.12f}}, color);
    } else if (shape == "diamond") {
        out = fan(mid, {{0.5f, 0.95f}, {0.12f, 0.5f}, {0.5f, 0.05f}, {0.88f, 0.5f}}, color);
    } else if (shape == "cross") {
        // Three rectangles that touch but do not overlap, so a half-transparent colour is not
        // blended twice in the middle.
        solidRect(out, {0.36f, 0.08f}, {0.64f, 0.92f}, color);
        solidRect(out, {0.08f, 0.36f}, {0.36f, 0.64f}, color);
        solidRect(out, {0.64f, 0.36f}, {0.92f, 0.64f}, color);
    } else if (shape == "star") {
        std::vector<glm::vec2> outline;
        const glm::vec2 c(0.5f, 0.47f);
        for (int i = 0; i < 10; ++i) {
            // Even steps are the tips and odd ones the notches, 36 degrees apart; the first tip
            // points straight up.
            float r = (i % 2 == 0) ? 0.48f : 0.2f;
            outline.push_back(c + direction(kPi / 2 + kPi * static_cast<float>(i) / 5) * r);
        }
        out = fan(c, outline, color);
    } else if (shape == "board") {
        append(out, roundedIn({0.04f, 0.16f}, {0.96f, 0.84f}, px, 0.08f, rgba8(141, 110, 99)));
        solidRect(out, {0.1f, 0.22f}, {0.9f, 0.78f}, color);
    } else if (shape == "table") {
        append(out, roundedIn({0.04f, 0.56f}, {0.96f, 0.7f}, px, 0.4f, color));
        solidRect(out, {0.14f, 0.12f}, {0.22f, 0.58f}, darker(color, 0.85f));
        solidRect(out, {0.78f, 0.12f}, {0.86f, 0.58f}, darker(color, 0.85f));
    } else if (shape == "dome") {
        std::vector<glm::vec2> arc;
        const glm::vec2 c(0.5f, 0.28f);
        for (int i = 0; i <= 32; ++i) arc.push_back(c + direction(kPi * static_cast<float>(i) / 32) * 0.44f);
        out = fan(c, arc, color);
        out.resize(out.size() - 3);  // the fan's closing triangle would cross the base
        solidRect(out, {0.04f, 0.2f}, {0.96f, 0.28f}, darker(color, 0.8f));
    } else if (shape == "die") {
        // The darker box reaches 0.03 further on each side than the face painted over it, which
        // leaves a rim.
        append(out, roundedIn(glm::vec2(0.05f), glm::vec2(0.95f), px, 0.2f, darker(color, 0.72f)));
        append(out, roundedIn(glm::vec2(0.08f), glm::vec2(0.92f), px, 0.18f, color));
        for (glm::vec2 spot : pipSpots(pips)) append(out, disc(spot, glm::vec2(0.075f), rgba8(51, 51, 51)));
    } else if (shape == "eraser") {
        // The school eraser: a block in its colour with a blue paper sleeve round one end.
        append(out, roundedIn({0.04f, 0.24f}, {0.96f, 0.76f}, px, 0.25f, color));
        solidRect(out, {0.04f, 0.24f}, {0.46f, 0.76f}, rgba8(66, 133, 244));
        solidRect(out, {0.04f, 0.47f}, {0.46f, 0.53f}, rgba8(255, 255, 255));
    } else if (shape == "sharpener") {
        // A block in its colour with a pencil pushed into its round hole.
        append(out, roundedIn({0.44f, 0.2f}, {0.98f, 0.8f}, px, 0.15f, color));
        // The hole comes before the pencil, whose tip at x 0.52 lies inside the hole (0.44 to
        // 0.68) and would be hidden by it otherwise.
        append(out, disc({0.56f, 0.5f}, glm::vec2(0.12f), rgba8(55, 55, 60)));
        solidRect(out, {0.02f, 0.41f}, {0.36f, 0.59f}, rgba8(255, 193, 7));
        append(out, fan({0.42f, 0.5f}, {{0.36f, 0.59f}, {0.36f, 0.41f}, {0.52f, 0.5f}}, rgba8(240, 205, 160)));
        append(out, fan({0.49f, 0.5f}, {{0.47f, 0.52f}, {0.47f, 0.48f}, {0.52f, 0.5f}}, rgba8(60, 60, 60)));
    }
    return out;
}

Triangles clipToFill(const Triangles& in, const Fill& fill) {
    if (fill.amount >= 1) return in;
    if (fill.amount <= 0) return {};
    Triangles out;
    const float a = fill.amount;
    switch (fill.kind) {
        case FillKind::Horizontal:
            // Origin 1 fills from the right, any other value from the left: an amount of 0.25
            // keeps x >= 0.75 or x <= 0.25. The vertical case does the same with top and bottom.
            clipAndEmit(in, {fill.origin == 1 ? HalfPlane{{1, 0}, -(1 - a)} : HalfPlane{{-1, 0}, a}}, out);
            break;
        case FillKind::Vertical:
            clipAndEmit(in, {fill.origin == 1 ? HalfPlane{{0, 1}, -(1 - a)} : HalfPlane{{0, -1}, a}}, out);
            break;
        case FillKind::Radial360: {
            // The sweep as a counter-clockwise angle interval, cut into convex wedges of at most 90 degrees.
            const float starts[4] = {-kPi / 2, 0, kPi / 2, kPi};
            // Origins 0 to 3 start at the bottom, right, top and left; other values are clamped to
            // the nearest of these.
            float start = starts[std::clamp(fill.origin, 0, 3)];
            float sweep = a * 2 * kPi;
            // The interval runs upwards either way, so a clockwise sweep ends at `start`: a
            // quarter from the top covers 0 to 90 degrees, the top-right quarter.
            float lo = fill.clockwise ? start - sweep : start;
            float hi = fill.clockwise ? start : start + sweep;
            const glm::vec2 c(0.5f);
            // Two half-planes can only bound a wedge narrower than 180 degrees, so an amount of
            // 0.6 (216 degrees) is cut as 90 + 90 + 36. The small margin stops rounding from
            // adding an empty last wedge.
            for (float from = lo; from < hi - 1e-6f; from += kPi / 2) {
                float to = std::min(hi, from + kPi / 2);
                glm::vec2 d0 = direction(from), d1 = direction(to);
                // Left of the ray at `from` and right of the ray at `to`.
                glm::vec2 n0(-d0.y, d0.x), n1(d1.y, -d1.x);
                // These offsets make both cutting lines pass through the middle of the box.
                clipAndEmit(in, {HalfPlane{n0, -glm::dot(n0, c)}, HalfPlane{n1, -glm::dot(n1, c)}}, out);
            }
            break;
        }
    }
    return out;
}

void mapToQuad(Triangles& triangles, const Quad& q) {
    for (Vertex& v : triangles) {
        glm::vec2 p = v.position;
        // Blends along the bottom edge (q[0] to q[3]) and the top edge (q[1] to q[2]), then
        // between them by height. The quad's corners therefore go bottom-left, top-left,
        // top-right, bottom-right, as in pushQuad.
        v.position = glm::mix(glm::mix(q[0], q[3], p.x), glm::mix(q[1], q[2], p.x), p.y);
    }
}

void fitInto(Triangles& triangles, glm::vec2 min, glm::vec2 max) {
    for (Vertex& v : triangles) v.position = min + v.position * (max - min);
}

// Returns the centred part of the unit box that has the wanted width-to-height ratio. A 200 x 100
// box with aspect 1 gives (0.25, 0) to (0.75, 1); a size or aspect of zero or less gives the whole
// box.
std::pair<glm::vec2, glm::vec2> aspectFit(glm::vec2 box, float aspect) {
    if (box.x <= 0 || box.y <= 0 || aspect <= 0) return {glm::vec2(0), glm::vec2(1)};
    glm::vec2 size(1);
    if (box.x / box.y > aspect)
        size.x = box.y * aspect / box.x;
    else
        size.y = box.x / aspect / box.y;
    return {(glm::vec2(1) - size) * 0.5f, (glm::vec2(1) + size) * 0.5f};
}

Triangles strokePolyline(const std::vector<glm::vec2>& points, float width, Color color, bool loop) {
    Triangles out;
    if (points.empty() || width <= 0) return out;
    const float half = width * 0.5f;
    const std::size_t n = points.size();
    // Two points are never closed into a loop, since the way back would cover the same segment
    // again. A single point has no segments and becomes just a round dot.
    const std::size_t segments = loop && n > 2 ? n : n - 1;
    for (std::size_t i = 0; i < segments; ++i) {
        glm::vec2 a = points[i], b = points[(i + 1) % n];
        glm::vec2 d = b - a;
        float len = glm::length(d);
        // Avoids dividing by a length near zero when points coincide; the discs below still cover
        // them.
        if (len < 1e-4f) continue;
        glm::vec2 side = glm::vec2(-d.y, d.x) / len * half;
        pushQuad(out, {Vertex{a - side, kSolid, color}, Vertex{a + side, kSolid, color},
                       Vertex{b + side, kSolid, color}, Vertex{b - side, kSolid, color}});
    }
    // Round joins and ends: a disc of the line's width on every point.
    for (glm::vec2 p : points) append(out, disc(p, glm::vec2(half), color));
    return out;
}

}  // namespace engine::geometry
