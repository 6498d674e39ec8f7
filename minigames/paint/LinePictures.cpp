// The colouring book's pictures, drawn on a 400 x 300 sheet (y down). Each
// shape is closed where a child would fill it, so the fill stays inside.
#include "minigames/paint/LinePictures.h"

#include <cmath>
#include <numbers>

namespace tumbletop::paint {

namespace {

using glm::vec2;
constexpr float kPi = std::numbers::pi_v<float>;

// Rotates about the origin. With y down, a positive angle turns clockwise on the sheet: turn({1,
// 0}, 90) gives (0, 1), which points down.
vec2 turn(vec2 v, float degrees) {
    const float a = degrees * kPi / 180, c = std::cos(a), s = std::sin(a);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

// An ellipse turned by `degrees`.
LineStroke ellipse(vec2 centre, vec2 radii, float degrees = 0) {
    // The stroke is closed, so the 72 points stop 5 degrees short of the full turn and the closing
    // segment fills the gap. A point is turned about the origin first and moved to the centre
    // afterwards, so the tilt does not shift the ellipse.
    LineStroke s{{}, true};
    const int n = 72;
    for (int i = 0; i < n; ++i) {
        const float a = 2 * kPi * static_cast<float>(i) / n;
        s.points.push_back(centre + turn({radii.x * std::cos(a), radii.y * std::sin(a)}, degrees));
    }
    return s;
}
LineStroke circle(vec2 centre, float r) {
    return ellipse(centre, {r, r});
}

// Part of an ellipse from `from` to `to` degrees (0 = right, 90 = down).
LineStroke arc(vec2 centre, vec2 radii, float from, float to) {
    LineStroke s;
    // About one segment per 5 degrees: 0 to 160 gives 32 segments and 33 points, and very short
    // arcs still get 4 segments. The absolute span lets `to` be smaller than `from`, which runs
    // the arc the other way.
    const int n = std::max(4, static_cast<int>(std::abs(to - from) / 5));
    for (int i = 0; i <= n; ++i) {
        const float a = (from + (to - from) * static_cast<float>(i) / n) * kPi / 180;
        s.points.push_back(centre + vec2(radii.x * std::cos(a), radii.y * std::sin(a)));
    }
    return s;
}

LineStroke lines(std::vector<vec2> points, bool closed = false) {
    return {std::move(points), closed};
}
LineStroke box(vec2 lo, vec2 hi) {
    return lines({lo, {hi.x, lo.y}, hi, {lo.x, hi.y}}, true);
}

// A cubic curve's points, appended to `s` (without its first point when `s` already ends there).
void curve(LineStroke& s, vec2 p0, vec2 p1, vec2 p2, vec2 p3) {
    // An appended piece must start where `s` ends. The joint is then stored once, so two pieces
    // give 25 + 24 = 49 points. If `p0` lies elsewhere it is dropped, and a straight segment runs
    // from the old end to the new curve's sample at t = 1/24.
    const int n = 24;
    for (int i = s.points.empty() ? 0 : 1; i <= n; ++i) {
        const float t = static_cast<float>(i) / n, u = 1 - t;
        s.points.push_back(u * u * u * p0 + 3 * u * u * t * p1 + 3 * u * t * t * p2 + t * t * t * p3);
    }
}
LineStroke curve(vec2 p0, vec2 p1, vec2 p2, vec2 p3) {
    LineStroke s;
    curve(s, p0, p1, p2, p3);
    return s;
}

LineStroke star(vec2 centre, float outer, float inner, int points = 5) {
    LineStroke s{{}, true};
    for (int i = 0; i < 2 * points; ++i) {
        // Starts at -90 degrees, straight up, and alternates outer tips with inner notches: five
        // points make 10 corners, 36 degrees apart.
        const float a = (-90 + 180.0f * static_cast<float>(i) / points) * kPi / 180;
        const float r = i % 2 == 0 ? outer : inner;
        s.points.push_back(centre + vec2(std::cos(a), std::sin(a)) * r);
    }
    return s;
}

LinePicture cat() {
    LinePicture p{"cat", {}};
    // Strokes do not hide one another: the rasteriser keeps the strongest coverage per pixel, so
    // their order does not change the result. A line crossing another shape stays visible and
    // splits it into separate areas.
    auto& s = p.strokes;
    s.push_back(ellipse({200, 222}, {78, 62}));                         // body
    s.push_back(circle({200, 112}, 62));                                // head
    // The ends must sit on the head's outline: (164.4, 61.2) is 35.6 left of and 50.8 above the
    // head's centre, about 62 away, which is its radius. If the head moves or changes size, these
    // ends have to be worked out again or a gap opens at the base of the ear.
    s.push_back(lines({{164.4f, 61.2f}, {146, 22}, {189.2f, 50.9f}}));  // ears, closed by the head
    s.push_back(lines({{235.6f, 61.2f}, {254, 22}, {210.8f, 50.9f}}));
    s.push_back(ellipse({176, 102}, {9, 13}));
    s.push_back(ellipse({224, 102}, {9, 13}));
    s.push_back(lines({{191, 124}, {209, 124}, {200, 134}}, true));  // nose
    s.push_back(arc({190, 136}, {10, 9}, 0, 160));
    s.push_back(arc({210, 136}, {10, 9}, 20, 180));
    for (float dy : {-6.0f, 4.0f}) {
        s.push_back(lines({{168, 128 + dy}, {112, 120 + dy * 2}}));
        s.push_back(lines({{232, 128 + dy}, {288, 120 + dy * 2}}));
    }
    s.push_back(ellipse({168, 272}, {24, 12}));  // paws
    s.push_back(ellipse({232, 272}, {24, 12}));
    // Both edges of the tail start at the body's outline and meet at (318, 140), so the body
    // closes the wide end and the shared point closes the tip.
    s.push_back(curve({272, 246}, {340, 250}, {350, 170}, {318, 140}));  // tail
    s.push_back(curve({278, 228}, {322, 230}, {330, 180}, {318, 140}));
    return p;
}

LinePicture fish() {
    LinePicture p{"fish", {}};
    auto& s = p.strokes;
    s.push_back(lines({{282, 150}, {356, 88}, {342, 150}, {356, 212}}, true));  // tail
    s.push_back(ellipse({180, 150}, {112, 70}));                                // body
    LineStroke fin;
    curve(fin, {150, 82}, {170, 40}, {230, 40}, {240, 90});
    // Closing draws a straight base between the fin's ends. Both lie on the body's upper edge, so
    // the base runs just inside the body.
    fin.closed = true;
    s.push_back(fin);
    // The ends solve the body's ellipse: at x = 230, 50 right of the centre, y is 150 -/+ 70 *
    // sqrt(1 - (50 / 112)^2), about 87.4 and 212.6. A different body needs new ends.
    s.push_back(curve({230, 87.4f}, {250, 120}, {250, 180}, {230, 212.6f}));  // stripes, edge to edge
    s.push_back(curve({170, 80.3f}, {190, 120}, {190, 180}, {170, 219.7f}));
    s.push_back(circle({112, 132}, 16));  // eye
    s.push_back(circle({108, 132}, 6));
    s.push_back(arc({86, 168}, {14, 10}, -60, 60));   // mouth
    s.push_back(ellipse({176, 178}, {26, 12}, -20));  // side fin
    s.push_back(circle({50, 84}, 12));                // bubbles
    s.push_back(circle({34, 48}, 8));
    s.push_back(circle({58, 20}, 6));
    return p;
}

LinePicture house() {
    LinePicture p{"house", {}};
    auto& s = p.strokes;
    s.push_back(box({236, 44}, {266, 98}));                        // chimney
    s.push_back(lines({{76, 132}, {200, 36}, {324, 132}}, true));  // roof
    s.push_back(box({98, 132}, {302, 270}));                       // walls
    s.push_back(box({176, 190}, {224, 270}));                      // door
    s.push_back(circle({214, 232}, 4));
    // `x` is a window's left edge: for 118 the frame spans 118 to 156 and the bars cross at (137,
    // 176), leaving four panes.
    for (float x : {118.0f, 246.0f}) {
        s.push_back(box({x, 156}, {x + 38, 196}));
        s.push_back(lines({{x + 19, 156}, {x + 19, 196}}));
        s.push_back(lines({{x, 176}, {x + 38, 176}}));
    }
    s.push_back(circle({200, 96}, 16));                                        // round attic window
    s.push_back(lines({{10, 270}, {390, 270}, {390, 294}, {10, 294}}, true));  // the ground, a strip to fill
    s.push_back(circle({352, 48}, 24));                                        // sun
    // Eight rays, 45 degrees apart, run from 30 to 42 units from the sun's centre. They clear its
    // radius of 24, and the rightmost ends at x = 394, still on the sheet.
    for (int i = 0; i < 8; ++i) {
        const vec2 d = turn({1, 0}, static_cast<float>(i) * 45);
        s.push_back(lines({vec2(352, 48) + d * 30.0f, vec2(352, 48) + d * 42.0f}));
    }
    return p;
}

LinePicture car() {
    LinePicture p{"car", {}};
    auto& s = p.strokes;
    LineStroke body;
    // Each later curve starts at the end of the one before, giving one outline of 25 + 3 * 24 = 97
    // points. Closing it adds the flat underside at y = 214, the height of the wheel centres; with
    // a radius of 32 the wheels then touch the road at y = 246.
    curve(body, {50, 214}, {40, 180}, {52, 160}, {110, 152});
    curve(body, {110, 152}, {130, 120}, {150, 96}, {190, 96});
    curve(body, {190, 96}, {250, 96}, {270, 120}, {300, 152});
    curve(body, {300, 152}, {350, 156}, {362, 180}, {354, 214});
    body.closed = true;
    s.push_back(body);
    s.push_back(lines({{126, 150}, {150, 112}, {196, 110}, {196, 150}}, true));  // windows
    s.push_back(lines({{210, 110}, {252, 112}, {280, 150}, {210, 150}}, true));
    s.push_back(lines({{203, 152}, {203, 208}}));  // door
    s.push_back(lines({{220, 172}, {236, 172}}));
    s.push_back(circle({120, 214}, 32));  // wheels
    s.push_back(circle({120, 214}, 12));
    s.push_back(circle({288, 214}, 32));
    s.push_back(circle({288, 214}, 12));
    s.push_back(ellipse({342, 176}, {8, 10}));    // lamp
    s.push_back(lines({{10, 246}, {390, 246}}));  // road
    return p;
}

LinePicture flower() {
    LinePicture p{"flower", {}};
    auto& s = p.strokes;
    s.push_back(curve({197, 178}, {190, 210}, {212, 240}, {200, 262}));  // stem
    s.push_back(curve({205, 178}, {198, 210}, {220, 240}, {208, 262}));
    LineStroke leaf;
    // The second curve comes back to the start of the first, so the points already meet. Setting
    // `closed` adds a zero-length segment there, which the rasteriser draws as a dot within the
    // line.
    curve(leaf, {208, 220}, {230, 186}, {268, 178}, {290, 190});
    curve(leaf, {290, 190}, {262, 222}, {232, 226}, {208, 220});
    leaf.closed = true;
    s.push_back(leaf);
    LineStroke leaf2;
    curve(leaf2, {200, 200}, {178, 168}, {140, 160}, {116, 170});
    curve(leaf2, {116, 170}, {140, 202}, {172, 208}, {200, 200});
    leaf2.closed = true;
    s.push_back(leaf2);
    for (int i = 0; i < 8; ++i) {
        const float a = static_cast<float>(i) * 45;
        // The same angle places the petal and tilts it, so its long axis points away from the
        // centre. For i = 2 the angle is 90 and the petal's centre is (200, 149). Petals reach
        // from 25 to 89 units out, so their inner tips just cross the middle circle of radius 26.
        s.push_back(ellipse(vec2(200, 92) + turn({57, 0}, a), {32, 17}, a));  // petals
    }
    s.push_back(circle({200, 92}, 26));
    s.push_back(box({150, 262}, {258, 296}));  // pot
    s.push_back(lines({{142, 262}, {266, 262}}));
    return p;
}

LinePicture butterfly() {
    LinePicture p{"butterfly", {}};
    auto& s = p.strokes;
    // The butterfly is symmetrical about x = 200: a shape at x has its twin at 400 - x with the
    // tilt negated, as with 130 at -25 and 270 at 25. Change both sides together.
    s.push_back(ellipse({130, 104}, {72, 54}, -25));  // wings
    s.push_back(ellipse({270, 104}, {72, 54}, 25));
    s.push_back(ellipse({146, 200}, {50, 40}, 25));
    s.push_back(ellipse({254, 200}, {50, 40}, -25));
    s.push_back(circle({118, 100}, 18));  // spots
    s.push_back(circle({282, 100}, 18));
    s.push_back(circle({142, 204}, 12));
    s.push_back(circle({258, 204}, 12));
    s.push_back(ellipse({200, 160}, {12, 76}));  // body
    s.push_back(circle({200, 76}, 16));          // head
    s.push_back(curve({194, 62}, {186, 40}, {170, 28}, {160, 24}));
    s.push_back(curve({206, 62}, {214, 40}, {230, 28}, {240, 24}));
    s.push_back(circle({156, 22}, 6));
    s.push_back(circle({244, 22}, 6));
    return p;
}

LinePicture tree() {
    LinePicture p{"tree", {}};
    auto& s = p.strokes;
    s.push_back(lines({{180, 290}, {186, 180}, {214, 180}, {220, 290}}, true));  // trunk
    LineStroke crown{{}, true};
    const vec2 bumps[] = {{200, 44}, {262, 70}, {284, 130}, {246, 180}, {154, 180}, {116, 130}, {138, 70}};
    for (int i = 0; i < 7; ++i) {
        const vec2 a = bumps[i], b = bumps[(i + 1) % 7];
        // `out` points from the crown's middle through the midpoint of the two corners, 34 units
        // long. Shifting both handles by it makes the curve bulge by three quarters of that, 25.5
        // units: between (200, 44) and (262, 70) it peaks near (242, 34). The midpoint must not
        // fall on (200, 120), where there is no direction to normalise.
        const vec2 mid = (a + b) * 0.5f, out = glm::normalize(mid - vec2(200, 120)) * 34.0f;
        curve(crown, a, a + out, b + out, b);
    }
    // The seventh curve ends on the first corner again. Dropping that duplicate leaves 168 points,
    // and the closed flag joins the last one to the first.
    crown.points.pop_back();
    s.push_back(crown);
    for (vec2 c : {vec2(170, 100), vec2(236, 92), vec2(210, 146), vec2(150, 152), vec2(258, 144)})
        s.push_back(circle(c, 11));  // apples
    s.push_back(lines({{10, 290}, {390, 290}}));
    s.push_back(ellipse({330, 62}, {40, 20}));  // a cloud
    s.push_back(ellipse({70, 50}, {34, 16}));
    return p;
}

LinePicture duck() {
    LinePicture p{"duck", {}};
    auto& s = p.strokes;
    LineStroke body;
    curve(body, {150, 160}, {100, 170}, {100, 250}, {200, 252});
    curve(body, {200, 252}, {300, 254}, {330, 210}, {344, 150});
    curve(body, {344, 150}, {310, 176}, {260, 160}, {230, 150});
    // The closing line from (230, 150) to (150, 160) passes just below the head, so the body is a
    // complete shape without relying on the head's circle.
    body.closed = true;
    s.push_back(body);
    s.push_back(circle({160, 110}, 46));                                       // head
    s.push_back(lines({{116, 104}, {64, 114}, {74, 128}, {118, 124}}, true));  // beak
    s.push_back(circle({162, 98}, 8));
    // The two wing curves share both end points, so together they enclose an area although neither
    // stroke is closed.
    s.push_back(curve({190, 190}, {230, 170}, {280, 180}, {290, 206}));  // wing
    s.push_back(curve({190, 190}, {210, 226}, {260, 230}, {290, 206}));
    for (float x : {30.0f, 150.0f, 270.0f})
        s.push_back(curve({x, 280}, {x + 30, 266}, {x + 60, 294}, {x + 100, 280}));  // water
    return p;
}

LinePicture rocket() {
    LinePicture p{"rocket", {}};
    auto& s = p.strokes;
    LineStroke body;
    curve(body, {168, 90}, {170, 50}, {186, 26}, {200, 14});
    curve(body, {200, 14}, {214, 26}, {230, 50}, {232, 90});
    // The nose curves end at (232, 90). These two corners add the right side and the base, and
    // closing the stroke draws the left side back up to (168, 90).
    body.points.push_back({232, 226});
    body.points.push_back({168, 226});
    body.closed = true;
    s.push_back(body);
    s.push_back(lines({{168, 90}, {232, 90}}));
    s.push_back(circle({200, 128}, 20));  // windows
    s.push_back(circle({200, 184}, 12));
    // The inner edge of each fin lies on the hull's side, x = 168 or 232, so fin and hull share
    // that line. Moving the hull's sides means moving the fins too.
    s.push_back(lines({{168, 170}, {128, 246}, {168, 226}}, true));  // fins
    s.push_back(lines({{232, 170}, {272, 246}, {232, 226}}, true));
    LineStroke flame;
    curve(flame, {178, 230}, {178, 262}, {196, 272}, {200, 294});
    curve(flame, {200, 294}, {204, 272}, {222, 262}, {222, 230});
    flame.closed = true;
    s.push_back(flame);
    s.push_back(star({70, 70}, 24, 10));
    s.push_back(star({330, 120}, 20, 8));
    s.push_back(star({90, 220}, 14, 6));
    s.push_back(circle({320, 40}, 16));  // a little planet
    return p;
}

LinePicture turtle() {
    LinePicture p{"turtle", {}};
    auto& s = p.strokes;
    s.push_back(ellipse({318, 178}, {36, 28}));  // head
    s.push_back(circle({330, 170}, 5));
    s.push_back(ellipse({130, 236}, {24, 16}));  // feet
    s.push_back(ellipse({250, 236}, {24, 16}));
    s.push_back(lines({{92, 200}, {56, 214}, {94, 214}}, true));  // tail
    LineStroke shell;
    // The handles at y = 110 pull the curve up without it reaching them: the top is at (214 + 3 *
    // 110 + 3 * 110 + 214) / 8 = 136. Closing the stroke gives the flat bottom at y = 214, where
    // the open pattern below ends.
    curve(shell, {86, 214}, {90, 110}, {290, 110}, {294, 214});
    shell.closed = true;
    s.push_back(shell);
    s.push_back(lines({{150, 214}, {164, 160}, {216, 160}, {230, 214}}));  // shell pattern
    s.push_back(lines({{164, 160}, {148, 132}}));
    s.push_back(lines({{216, 160}, {232, 132}}));
    s.push_back(lines({{112, 170}, {164, 160}}));
    s.push_back(lines({{268, 170}, {216, 160}}));
    s.push_back(lines({{10, 252}, {390, 252}}));
    return p;
}

}  // namespace

const std::vector<LinePicture>& colouringBook() {
    // Built once, on the first call, and kept until the program ends, so callers can hold the
    // reference. A picture's position is its place in the panel: inserting one in the middle
    // shifts the index of those after it.
    static const std::vector<LinePicture> book = {cat(),       fish(), house(), car(),    flower(),
                                                  butterfly(), tree(), duck(),  rocket(), turtle()};
    return book;
}

}  // namespace tumbletop::paint
