// What the scene turns into before any backend paints it: order, button
// looks, clipping, canvas units, meshes seen through the camera.
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderers.h"
#include "engine/render/SceneDraw.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask.h"
#include "tests/desktop/DesktopFixtures.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::DrawPicture;
using tumbletop::testing::element;
using tumbletop::testing::fixtureScene;
using tumbletop::testing::TestWorld;

// Creates a camera on its own object tagged "MainCamera". The object has no parent, so the local
// position is also its world position. The reference returned lets a test go on to set the
// background colour or the rotation; the canvas-only tests here build their lists without calling
// this at all.
engine::Camera& mainCamera(engine::Engine& e, glm::vec3 at, bool orthographic = true) {
    auto& o = e.createObject("Main Camera");
    o.setTag("MainCamera");
    o.transform().setLocalPosition(at);
    auto& c = o.addComponent<engine::Camera>();
    c.orthographic = orthographic;
    return c;
}

// Adds a 100 by 60 image with a colour and no sprite, so tests tell panels apart in the draw list
// by colour. The returned image lets a caller add a button to its object, give it a sprite or
// switch it off.
engine::Image& panel(engine::SceneObject& parent, const char* name, engine::Color color, glm::vec2 at = {0, 0}) {
    auto& image = element(parent, name, at, {100, 60}).addComponent<engine::Image>();
    image.color = color;
    return image;
}

// The scene is built in an order that differs from the expected one: the canvas with sorting order
// 5 comes first, the one with order 1 second and the world sprite last. Creation order therefore
// cannot produce the expected sun, blue, green, red by accident; only blue before green follows
// the order of siblings.
TEST(DrawList, WorldFirstThenCanvasesBySortingOrderThenHierarchy) {
    TestWorld w({.registerScenes = fixtureScene([](engine::Engine& e) {
                     mainCamera(e, {0, 0, -10}).backgroundColor = engine::rgba8(1, 2, 3);
                     auto& top = engine::createCanvas(e, "Top", 5);
                     panel(top, "Red", engine::rgba8(255, 0, 0));
                     auto& bottom = engine::createCanvas(e, "Bottom", 1);
                     panel(bottom, "Blue", engine::rgba8(0, 0, 255));
                     panel(bottom, "Green", engine::rgba8(0, 255, 0));
                     e.createObject("Sun").addComponent<engine::SpriteRenderer>().sprite =
                         engine::picture("nature/sun");
                     // Hidden has its whole object inactive, while Disabled below keeps its object
                     // active and only has the image component off. Either one leaking into the
                     // list would make five pictures instead of four.
                     auto& hidden = panel(bottom, "Hidden", engine::colors::black);
                     hidden.object().setActive(false);
                     panel(bottom, "Disabled", engine::colors::black).setEnabled(false);
                 })});
    w.load("Fixture");
    engine::DrawList list = engine::buildDrawList(w.engine());
    EXPECT_TRUE(engine::sameColor(list.clearColor, engine::rgba8(1, 2, 3)));
    auto pictures = list.all<DrawPicture>();
    ASSERT_EQ(pictures.size(), 4u);
    EXPECT_EQ(pictures[0]->sprite.name, "nature/sun");
    EXPECT_TRUE(engine::sameColor(pictures[1]->color, engine::rgba8(0, 0, 255)));
    EXPECT_TRUE(engine::sameColor(pictures[2]->color, engine::rgba8(0, 255, 0)));
    EXPECT_TRUE(engine::sameColor(pictures[3]->color, engine::rgba8(255, 0, 0)));
}

// Covers two ways a button shows that it is pressed: Plain has no sprite and is darkened and
// moved, Swap has a sprite and changes it for another. Each state is read from a newly built draw
// list, without running a frame in between.
TEST(DrawList, ButtonsShowPressedAndDisabledStates) {
    TestWorld w({.registerScenes = fixtureScene([](engine::Engine& e) {
                     auto& canvas = engine::createCanvas(e, "Canvas");
                     panel(canvas, "Plain", engine::colors::white).object().addComponent<engine::Button>();
                     auto& swap = panel(canvas, "Swap", engine::colors::white, {200, 0});
                     swap.sprite = engine::picture("ui/star");
                     swap.object().addComponent<engine::Button>().spriteState.pressed = engine::picture("ui/heart");
                 })});
    w.load("Fixture");
    // Finds an element's picture by place: the midpoint of two opposite quad corners must lie
    // within 10 pixels of the element's position. That leaves room for a pressed button's small
    // shift, yet cannot reach the other panel 200 units away. The red test skips the black shadow,
    // which lies close to its panel. If several match, the last one drawn wins.
    auto pictureOf = [&](const char* name) {
        const DrawPicture* found = nullptr;
        engine::DrawList list = engine::buildDrawList(w.engine());
        const glm::vec2 centre(w.find(std::string("Canvas/") + name)->transform().position());
        for (const DrawPicture* p : list.all<DrawPicture>())
            if (glm::distance((p->quad[0] + p->quad[2]) * 0.5f, centre) < 10 && p->color.r > 0.1f) found = p;
        // Returned by value because the list the pointer came from ends with this call. When
        // nothing matches, the caller gets a default DrawPicture.
        return found ? *found : DrawPicture{};
    };
    auto shadows = [&] {
        int n = 0;
        engine::DrawList list = engine::buildDrawList(w.engine());
        // Comparing with exactly zero works here because both panels are white, and a pressed one
        // is darkened without reaching black. A black panel added to this scene would be counted
        // as a shadow.
        for (const DrawPicture* p : list.all<DrawPicture>()) n += p->color.r == 0.0f;  // shadows are black
        return n;
    };
    // Taken before any button is touched, as the baseline for the colour and height comparisons
    // below.
    const DrawPicture idle = pictureOf("Plain");
    EXPECT_EQ(shadows(), 1);  // plain panels get a shadow, pictures do not

    w.get<engine::Button>("Canvas/Plain")->setPressed(true);
    w.get<engine::Button>("Canvas/Swap")->setPressed(true);
    const DrawPicture pressed = pictureOf("Plain");
    // Only red is compared, which is enough for a white panel. In the next check a smaller y means
    // lower on the screen, as y grows upwards in these coordinates.
    EXPECT_LT(pressed.color.r, idle.color.r);
    EXPECT_LT(pressed.quad[0].y, idle.quad[0].y);  // sinks onto its shadow
    EXPECT_EQ(pictureOf("Swap").sprite.name, "ui/heart");

    // Released first, so that the disabled look is the only one left to measure. White has alpha
    // 1, so 0.5 means half transparent.
    w.get<engine::Button>("Canvas/Plain")->setPressed(false);
    w.get<engine::Button>("Canvas/Plain")->interactable = false;
    EXPECT_NEAR(pictureOf("Plain").color.a, 0.5f, 1e-5f);
}

// Inside and After have the same size and the same centre, so they differ only in their parent.
// The order of commands is what shows that the mask applies to View's child and has ended before
// its sibling is drawn.
TEST(DrawList, AMaskClipsItsChildrenOnly) {
    TestWorld w({.screen = {1280, 720}, .registerScenes = fixtureScene([](engine::Engine& e) {
                                            auto& canvas = engine::createCanvas(e, "Canvas");
                                            auto& view = element(canvas, "View", {0, 0}, {200, 100});
                                            view.addComponent<engine::RectMask>();
                                            panel(view, "Inside", engine::colors::white);
                                            panel(canvas, "After", engine::colors::white);
                                        })});
    w.load("Fixture");
    engine::DrawList list = engine::buildDrawList(w.engine());
    std::vector<std::string> order;
    // The commands are variants in painting order, so this walks them directly; all() picks out a
    // single kind and would lose where the clips fall between the pictures.
    for (const auto& c : list.commands) {
        if (auto* clip = std::get_if<engine::DrawClip>(&c)) {
            // A clip command with a rectangle starts clipping, and one without a rectangle ends
            // it.
            order.push_back(clip->rect ? "clip" : "unclip");
            if (clip->rect) {
                // The rectangle is left, bottom, right, top in pixels. View is 200 by 100 around
                // the screen centre (640, 360), which gives 640 - 100 = 540, 360 - 50 = 310, 740
                // and 410.
                EXPECT_EQ(*clip->rect, glm::vec4(540, 310, 740, 410));
            }
        } else if (std::holds_alternative<DrawPicture>(c)) {
            order.push_back("picture");
        }
    }
    EXPECT_EQ(order, (std::vector<std::string>{"clip", "picture", "unclip", "picture"}));
}

// At 1920 by 1080 one canvas unit is 1080 / 720 = 1.5 pixels, so each size expected below is the
// scene's value times 1.5. At 1280 by 720 the factor would be 1 and a forgotten scale would go
// unnoticed.
TEST(DrawList, CanvasContentIsSizedInCanvasUnits) {
    TestWorld w({.screen = {1920, 1080},
                 .registerScenes = fixtureScene([](engine::Engine& e) {
                     auto& canvas = engine::createCanvas(e, "Canvas");
                     auto& label = element(canvas, "Label", {0, 0}, {300, 50}).addComponent<engine::Text>();
                     label.text = "Hallo";
                     label.fontSize = 32;
                     auto& line = element(canvas, "Line", {100, 0}, {10, 10}).addComponent<engine::LineRenderer>();
                     // Makes the positions relative to the Line element, which sits 100 units
                     // right of the canvas centre. The line thus runs from 100 to 150 units right
                     // of the centre.
                     line.useWorldSpace = false;
                     line.positions = {{0, 0, 0}, {50, 0, 0}};
                     line.width = 4;
                 })});
    w.load("Fixture");
    engine::DrawList list = engine::buildDrawList(w.engine());
    auto texts = list.all<engine::DrawText>();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0]->pixelSize, 48);  // 1080 pixels for 720 units
    // The label's box is 300 units wide, and 300 * 1.5 = 450 pixels.
    EXPECT_NEAR(texts[0]->box.x, 450.0f, 1e-3f);
    EXPECT_EQ(texts[0]->centre, glm::vec2(960, 540));
    auto shapes = list.all<engine::DrawShape>();
    ASSERT_EQ(shapes.size(), 1u);
    // The stroke arrives as loose triangles, so its thickness and right end are read from the
    // bounds of all their vertices. The starting values lie far outside the screen, so the first
    // vertex replaces them.
    float minY = 1e9f, maxY = -1e9f, maxX = -1e9f;
    for (const auto& v : shapes[0]->triangles) {
        minY = std::min(minY, v.position.y), maxY = std::max(maxY, v.position.y), maxX = std::max(maxX, v.position.x);
    }
    EXPECT_NEAR(maxY - minY, 6.0f, 1e-3f);                  // 4 units wide
    // The centre is at 960, the line ends 150 * 1.5 = 225 pixels further right, and the cap adds
    // half the width, 2 * 1.5 = 3, which makes 1188.
    EXPECT_NEAR(maxX, 960 + (100 + 50) * 1.5f + 3, 1e-3f);  // the end, plus its round cap
}

TEST(DrawList, MeshesShowOnlyTheFacesTurnedToTheCameraFarthestFirst) {
    struct Case {
        const char* what;
        bool orthographic;
        glm::vec3 camera, euler;
        // How many of the box's six faces are turned towards the camera.
        std::size_t faces;
    };
    // Seen straight on from z = -10, only the front of the box shows. From (0, 6, -6), tilted 45
    // degrees down at the origin, the front and the top both show. The two cases also cover both
    // projections.
    for (const Case& c : {Case{"face on", true, {0, 0, -10}, {0, 0, 0}, 1},
                          Case{"from above and in front", false, {0, 6, -6}, {45, 0, 0}, 2}}) {
        TestWorld w({.registerScenes = fixtureScene([c](engine::Engine& e) {
                         mainCamera(e, c.camera, c.orthographic).transform().setLocalEulerAngles(c.euler);
                         auto& box = e.createObject("Box").addComponent<engine::MeshRenderer>();
                         box.mesh = std::make_shared<engine::Mesh>(engine::Mesh::box({2, 2, 2}));
                     })});
        w.load("Fixture");
        engine::DrawList list = engine::buildDrawList(w.engine());
        auto shapes = list.all<engine::DrawShape>();
        ASSERT_EQ(shapes.size(), 1u) << c.what;
        // Each visible face is two triangles of three vertices, so one face gives 6 vertices and
        // two give 12. The whole mesh is a single shape, however many faces show.
        EXPECT_EQ(shapes[0]->triangles.size(), c.faces * 2 * 3) << c.what;
    }
}

// With no speed and no gravity the particles stay where they were emitted, at the canvas centre,
// which is pixel (640, 360) on this screen.
TEST(DrawList, ParticlesOnACanvasAreDotsAtTheirPositions) {
    TestWorld w({.screen = {1280, 720},
                 .registerScenes = fixtureScene([](engine::Engine& e) {
                     auto& canvas = engine::createCanvas(e, "Canvas");
                     auto& ps = element(canvas, "Burst", {0, 0}, {10, 10}).addComponent<engine::ParticleSystem>();
                     ps.startSpeed = 0;
                     ps.gravity = 0;
                 })});
    w.load("Fixture");
    // Emitted after loading and with no frame run afterwards, so the list is built from exactly
    // these three particles.
    w.get<engine::ParticleSystem>("Canvas/Burst")->emit(3);
    engine::DrawList list = engine::buildDrawList(w.engine());
    auto shapes = list.all<engine::DrawShape>();
    ASSERT_EQ(shapes.size(), 1u);
    // Each dot is a quad of two triangles, 6 vertices, and all three dots share one shape. The 20
    // pixels allowed below leave room for the dots' own size.
    EXPECT_EQ(shapes[0]->triangles.size(), 3u * 6u);
    for (const auto& v : shapes[0]->triangles) EXPECT_LT(glm::distance(v.position, glm::vec2(640, 360)), 20.0f);
}

}  // namespace
