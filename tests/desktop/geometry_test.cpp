// The triangles every backend draws: what a filled image keeps, rounded
// panels, lines. Checked by area and by points that must (not) be covered.
#include "engine/render/Geometry.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace engine::geometry;

// Adds up half the absolute cross product of each triangle, so the winding does not matter.
// Overlapping triangles count twice, which means a matching sum also speaks against overlaps. The
// unit square gives 0.5 + 0.5 = 1. Writing i + 2 < size keeps an empty list from wrapping the
// unsigned count.
float area(const Triangles& t) {
    float sum = 0;
    for (std::size_t i = 0; i + 2 < t.size(); i += 3) {
        glm::vec2 a = t[i].position, b = t[i + 1].position, c = t[i + 2].position;
        sum += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
    }
    return sum;
}

// A point is inside a triangle when it lies on the same side of all three edges, whichever way the
// triangle winds.
bool covers(const Triangles& t, glm::vec2 p) {
    for (std::size_t i = 0; i + 2 < t.size(); i += 3) {
        glm::vec2 a = t[i].position, b = t[i + 1].position, c = t[i + 2].position;
        auto side = [](glm::vec2 u, glm::vec2 v, glm::vec2 w) {
            return (v.x - u.x) * (w.y - u.y) - (w.x - u.x) * (v.y - u.y);
        };
        float d1 = side(a, b, p), d2 = side(b, c, p), d3 = side(c, a, p);
        bool neg = d1 < 0 || d2 < 0 || d3<0, pos = d1> 0 || d2 > 0 || d3 > 0;
        // A zero counts as neither sign, so a point exactly on an edge is covered. Test points are
        // therefore best kept off the edges.
        if (!(neg && pos)) return true;
    }
    return false;
}

// One way of filling the unit square: the share of it that must remain, a point that must be kept
// and a point that must be cut away. Points are in 0 to 1, with y growing upwards.
struct FillCase {
    const char* what;
    Fill fill;
    float area;
    glm::vec2 inside, outside;
};

// GoogleTest finds this overload by argument type and prints the case's name in failure messages
// instead of its raw bytes.
void PrintTo(const FillCase& c, std::ostream* os) {
    *os << c.what;
}

class FillRegion : public ::testing::TestWithParam<FillCase> {};

// The area alone would also accept the right amount cut from the wrong side; the two points settle
// which side was kept.
TEST_P(FillRegion, KeepsTheRightPartOfThePicture) {
    const FillCase& c = GetParam();
    Triangles kept = clipToFill(unitQuad(engine::colors::white), c.fill);
    EXPECT_NEAR(area(kept), c.area, 1e-4f);
    EXPECT_TRUE(covers(kept, c.inside));
    EXPECT_FALSE(covers(kept, c.outside));
}

// The second value in each fill is the side it starts from: 0 is left or bottom, 1 is right or
// top, and for the radial kind 2 is the top. Filling 0.3 from the right keeps x from 0.7 to 1, so
// 0.75 is in and 0.65 is out. Three quarters clockwise from the bottom leaves only the lower right
// quarter empty.
INSTANTIATE_TEST_SUITE_P(
    Fills, FillRegion,
    ::testing::Values(
        FillCase{"horizontal from the left", {FillKind::Horizontal, 0, true, 0.3f}, 0.3f, {0.25f, 0.5f}, {0.35f, 0.5f}},
        FillCase{
            "horizontal from the right", {FillKind::Horizontal, 1, true, 0.3f}, 0.3f, {0.75f, 0.5f}, {0.65f, 0.5f}},
        FillCase{"vertical from the bottom", {FillKind::Vertical, 0, true, 0.6f}, 0.6f, {0.5f, 0.55f}, {0.5f, 0.65f}},
        FillCase{"vertical from the top", {FillKind::Vertical, 1, true, 0.25f}, 0.25f, {0.5f, 0.8f}, {0.5f, 0.7f}},
        // Clockwise from the bottom sweeps through the left side first.
        FillCase{"radial quarter, clockwise", {FillKind::Radial360, 0, true, 0.25f}, 0.25f, {0.2f, 0.3f}, {0.8f, 0.3f}},
        FillCase{
            "radial quarter, anticlockwise", {FillKind::Radial360, 0, false, 0.25f}, 0.25f, {0.8f, 0.3f}, {0.2f, 0.3f}},
        FillCase{
            "radial quarter from the top", {FillKind::Radial360, 2, true, 0.25f}, 0.25f, {0.8f, 0.7f}, {0.2f, 0.7f}},
        FillCase{"radial three quarters", {FillKind::Radial360, 0, true, 0.75f}, 0.75f, {0.8f, 0.8f}, {0.8f, 0.2f}}),
    [](const auto& test) {
        // GoogleTest accepts only letters, digits and underscores in these names and needs them to
        // be unique, so two descriptions must not differ in punctuation alone.
        std::string name = test.param.what;
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    });

TEST(FillRegion, NothingAtZeroAndEverythingAtOne) {
    const Triangles quad = unitQuad(engine::colors::white);
    for (FillKind kind : {FillKind::Horizontal, FillKind::Vertical, FillKind::Radial360}) {
        // A fill of zero must give no triangles at all, not triangles without area, which an area
        // check could not tell apart.
        EXPECT_TRUE(clipToFill(quad, Fill{kind, 0, true, 0.0f}).empty());
        EXPECT_NEAR(area(clipToFill(quad, Fill{kind, 0, true, 1.0f})), 1.0f, 1e-5f);
    }
}

// The cut at x = 0.4 creates new vertices, whose texture coordinate must be interpolated to 0.4 as
// well. If it stayed at 1, the whole picture would be squeezed into the part that is left.
TEST(FillRegion, InterpolatesTextureCoordinatesAtTheCut) {
    Triangles kept = clipToFill(unitQuad(engine::colors::white), Fill{FillKind::Horizontal, 0, true, 0.4f});
    float maxU = 0;
    for (const Vertex& v : kept) {
        EXPECT_NEAR(v.uv.x, v.position.x, 1e-5f);  // the picture is cut, not squeezed
        maxU = std::max(maxU, v.uv.x);
    }
    EXPECT_NEAR(maxU, 0.4f, 1e-5f);
}

// Positions run from 0 to 1 across the box, so a radius of 20 on a box of 200 by 100 is 0.1 wide
// and 0.2 high. The inner end of that corner is the vertex (0.1, 0.2) looked for below.
TEST(RoundedBox, CornersSampleTheInkDiscAndTheMiddleIsSolid) {
    Triangles box = roundedBox({200, 100}, 20, engine::colors::white);
    EXPECT_NEAR(area(box), 1.0f, 1e-5f);  // the rounding is in the texture, not the outline
    bool cornerFromDisc = false, solidMiddle = false;
    for (const Vertex& v : box) {
        // Neighbouring pieces can put several vertices on one position with different texture
        // coordinates, so one match is enough and is remembered.
        if (v.position == glm::vec2(0, 0)) cornerFromDisc = cornerFromDisc || v.uv == glm::vec2(0, 1);
        if (v.position == glm::vec2(0.1f, 0.2f)) solidMiddle = solidMiddle || v.uv == kSolid;
    }
    EXPECT_TRUE(cornerFromDisc);
    EXPECT_TRUE(solidMiddle);
    // A radius larger than half the short side is cut to it: a pill, not a tangle.
    for (const Vertex& v : roundedBox({200, 40}, 500, engine::colors::white)) {
        // Uncut, a radius of 500 on a height of 40 would be 12.5 in these units, far outside 0 to
        // 1.
        EXPECT_GE(v.position.y, 0.0f);
        EXPECT_LE(v.position.y, 1.0f);
    }
}

// A square picture in a box of 200 by 100 is 100 wide, leaving 50 on each side, which is 0.25 of
// the width. In the second case a 2:1 picture in a square of 100 is 50 high, leaving 25 above and
// below.
TEST(AspectFit, CentresThePictureInTheLongerSide) {
    auto [min, max] = aspectFit({200, 100}, 1.0f);
    EXPECT_NEAR(min.x, 0.25f, 1e-6f);
    EXPECT_NEAR(max.x, 0.75f, 1e-6f);
    EXPECT_NEAR(min.y, 0.0f, 1e-6f);
    auto [tallMin, tallMax] = aspectFit({100, 100}, 2.0f);
    EXPECT_NEAR(tallMin.y, 0.25f, 1e-6f);
    EXPECT_NEAR(tallMax.y, 0.75f, 1e-6f);
}

// A width of 10 covers 5 on each side of the path. So (50, 3) lies on the first side and (97, 50)
// on the second, while (3, 50) is covered only when the last point is joined back to the first.
TEST(Polyline, CoversTheSegmentsAndClosesTheLoop) {
    const std::vector<glm::vec2> square{{0, 0}, {100, 0}, {100, 100}, {0, 100}};
    Triangles open = strokePolyline(square, 10, engine::colors::white, false);
    Triangles closed = strokePolyline(square, 10, engine::colors::white, true);
    EXPECT_TRUE(covers(open, {50, 3}));
    EXPECT_TRUE(covers(open, {97, 50}));
    EXPECT_FALSE(covers(open, {50, 50}));
    EXPECT_FALSE(covers(open, {3, 50}));  // the open line has no side back to the start
    EXPECT_TRUE(covers(closed, {3, 50}));
    EXPECT_TRUE(strokePolyline({}, 10, engine::colors::white, true).empty());
}

// Covers shapes asked for by name. A name that is not known gives an empty list, so a misspelt one
// shows up here as a missing shape.
TEST(ProceduralShapes, EveryCatalogueShapeHasTriangles) {
    for (const char* shape : {"circle", "ring", "square", "rounded_rect", "triangle", "diamond", "cross", "star",
                              "board", "table", "dome", "die", "eraser", "sharpener"}) {
        Triangles t = proceduralShape(shape, engine::colors::white, 5, {100, 100});
        EXPECT_FALSE(t.empty()) << shape;
        for (const Vertex& v : t) {
            EXPECT_GE(v.position.x, 0.0f) << shape;
            EXPECT_LE(v.position.x, 1.0f) << shape;
        }
    }
    EXPECT_TRUE(proceduralShape("spaceship", engine::colors::white, 0, {100, 100}).empty());
}

}  // namespace
