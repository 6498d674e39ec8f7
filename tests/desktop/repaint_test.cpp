// Repainting only the part of the screen that changed: a target that keeps
// its pixels ends each frame exactly as if the whole frame had been painted.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>

#include "app/gallery/WidgetGallery.h"
#include "engine/anim/Tweens.h"
#include "engine/backend/sdl/SdlPainter.h"
#include "engine/render/SceneDraw.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "minigames/MinigameScenes.h"
#include "tests/desktop/DesktopFixtures.h"
#include "tests/desktop/SoftwareTarget.h"
#include "tests/support/TestWorld.h"

namespace {

using tumbletop::testing::TestWorld;

using Target = tumbletop::testing::SoftwareTarget;
using tumbletop::testing::differingPixels;
using tumbletop::testing::largestColourDifference;

// A picture gliding over see-through panels and a label whose words change.
void glidingScene(engine::Engine& e) {
    using tumbletop::testing::element;
    engine::SceneObject& canvas = engine::createCanvas(e, "Canvas");
    element(canvas, "Back", {0, 0}, {1280, 800}).addComponent<engine::Image>().color = engine::rgba8(120, 200, 240);
    // A see-through panel over the backdrop: repainting part of it has to start from the backdrop
    // again, because blending the veil a second time over old pixels would make it whiter.
    auto& veil = element(canvas, "Veil", {-100, 0}, {700, 500}).addComponent<engine::Image>();
    veil.color = engine::Color(1, 1, 1, 0.4f);
    veil.cornerRadius = 40;
    auto& sheep = element(canvas, "Sheep", {-500, -200}, {160, 160}).addComponent<engine::Image>();
    sheep.sprite = engine::picture("animal/sheep");
    // The path runs 1000 units across and 450 up. It enters the veil at its left edge, x -450, and
    // leaves past its right edge, x 250, so the damaged part meets both plain and blended ground.
    e.system<engine::Tweens>().tweenPosition(sheep.object(), "glide", {500, 250, 0}, 1.0f, engine::Ease::Linear);
    auto& label = element(canvas, "Label", {300, 300}, {400, 80}).addComponent<engine::Text>();
    label.text = "1";
    label.color = engine::colors::black;
}

void countUp(TestWorld& w, int frame) {
    // The words change length as well: frame 0 gives "0", frame 7 "917" and frame 14 "1834", so
    // digits that were shown must be cleared where the new ones do not cover them.
    if (frame % 7 == 0) w.get<engine::Text>("Canvas/Label")->text = std::to_string(frame * 131);
}

// A child tapping the xylophone's keys one after another: each note sends a burst
// of turned, tinted notes over the keys, a part of the screen at a time.
void tapKeys(TestWorld& w, int frame) {
    constexpr float kKeyX[8] = {197, 323, 450, 577, 703, 830, 957, 1083};
    const glm::vec2 at(kKeyX[frame / 30 % 8], 351);
    if (frame % 30 == 0) w.touchDown(0, at);
    if (frame % 30 == 3) w.touchUp(0, at);
}

// A finger painting round the middle of the canvas: only the stroke's part is painted again.
void paintInCircles(TestWorld& w, int frame) {
    const float a = 0.2f * static_cast<float>(frame);
    const glm::vec2 at(640 + 250 * std::cos(a), 400 + 200 * std::sin(a));
    if (frame % 30 == 0)
        w.touchDown(0, at);
    else if (frame % 30 == 29)
        w.touchUp(0, at);
    else
        w.touchMove(0, at);
}

struct RepaintCase {
    const char* name;
    std::function<void(engine::Engine&)> registerScenes;
    const char* scene;
    // Called before each frame is run; null for a scene that changes by itself.
    void (*each)(TestWorld&, int frame);
    // GoogleTest finds this through argument-dependent lookup and prints the name instead of the
    // struct's raw bytes.
    friend void PrintTo(const RepaintCase& c, std::ostream* os) { *os << c.name; }
};

class Repaints : public ::testing::TestWithParam<RepaintCase> {};

void expectPartialRepaintsGiveWholeFrames(const RepaintCase& c) {
    TestWorld w({.registerScenes = c.registerScenes});
    w.load(c.scene);
    Target partial(w.engine(), 1280, 800), whole(w.engine(), 1280, 800);
    engine::DrawList shown;
    int partialFrames = 0;
    for (int i = 0; i < 90; ++i) {
        if (c.each) c.each(w, i);
        w.frame();
        engine::DrawList list = engine::buildDrawList(w.engine());
        const SDL_Rect damage = partial.painter.damage(shown, list);
        partialFrames += i > 0 && damage.w * damage.h < 1280 * 800 / 2;
        partial.paint(list, i > 0 ? &shown : nullptr);
        whole.paint(list);
        ASSERT_EQ(differingPixels(partial.surface, whole.surface), 0) << "frame " << i;
        shown = std::move(list);
    }
    EXPECT_GT(partialFrames, 10) << "the scene should have given partial repaints";
}

TEST_P(Repaints, OnlyTheChangedPartPaintedAgainGivesTheWholeFrame) {
    expectPartialRepaintsGiveWholeFrames(GetParam());
}

// Turned notes drawn straight into the pixels, clipped to the damage.
TEST(Repaint, TheXylophonePlayedGivesWholeFramesWhenRepaintedInPart) {
    expectPartialRepaintsGiveWholeFrames(
        RepaintCase{"XylophonePlayed", tumbletop::registerMinigameScenes, "Game2_Xilofono", tapKeys});
}

// The painter blends by its own rounding, each blend within one level of SDL's
// (which rounds one way on x86 and another in plain C on ARM); a translucent
// layer over another carries the one below's level too, so a scene stays within two.
TEST_P(Repaints, DrawnStraightIntoThePixelsOrThroughSdlEachFrameIsWithinTwoLevels) {
    const RepaintCase& c = GetParam();
    TestWorld w({.registerScenes = c.registerScenes});
    w.load(c.scene);
    Target direct(w.engine(), 1280, 800), throughSdl(w.engine(), 1280, 800, false);
    for (int i = 0; i < 40; ++i) {
        if (c.each) c.each(w, i);
        w.frame();
        const engine::DrawList list = engine::buildDrawList(w.engine());
        direct.paint(list);
        throughSdl.paint(list);
        // SDL's blending can leave the target's alpha a little below opaque; only the colours count.
        ASSERT_LE(largestColourDifference(direct.surface, throughSdl.surface), 2) << "frame " << i;
    }
    EXPECT_GT(direct.painter.inks().masks(), 0u) << "rounded shapes drawn from masks";
}

INSTANTIATE_TEST_SUITE_P(
    Scenes, Repaints,
    ::testing::Values(
        // Moves a slider, tweens, confetti and a bar: changes large and small.
        RepaintCase{"WidgetGallery", tumbletop::registerWidgetGallery, "WidgetGallery", nullptr},
        RepaintCase{"GlidingPicture", tumbletop::testing::fixtureScene(glidingScene), "Fixture", countUp},
        RepaintCase{"Painting", tumbletop::registerMinigameScenes, "Game11_Paint", paintInCircles}),
    [](const ::testing::TestParamInfo<RepaintCase>& param) { return std::string(param.param.name); });

TEST(Repaint, AMovedPanelDamagesWhereItWasAndWhereItIsOnly) {
    TestWorld w;
    Target t(w.engine(), 400, 300);
    // A 50 by 50 square with its left edge at x; the list has y upwards, so its y 100 to 150 is
    // 150 to 200 from the top.
    auto panel = [](float x) {
        engine::DrawPicture p;
        p.quad = {glm::vec2(x, 100), glm::vec2(x, 150), glm::vec2(x + 50, 150), glm::vec2(x + 50, 100)};
        p.color = engine::colors::red;
        return p;
    };
    engine::DrawList before{.width = 400, .height = 300}, after = before;
    before.commands = {panel(10), panel(300)};
    // The first panel covers 10 to 60 and then 40 to 90, so the damage must join both places. The
    // second is equal in both lists and must add nothing.
    after.commands = {panel(40), panel(300)};
    const SDL_Rect d = t.painter.damage(before, after);
    // From x 10 to 90, y 150 to 200 on a y-down screen of 300 (a couple of pixels to spare).
    EXPECT_LE(d.x, 10);
    EXPECT_GE(d.x + d.w, 90);
    EXPECT_LT(d.x + d.w, 300) << "the panel that stayed is not painted again";
    EXPECT_LE(d.y, 150);
    EXPECT_GE(d.y + d.h, 200);
    EXPECT_LT(d.h, 60);

    EXPECT_EQ(t.painter.damage(after, after).w, 0);
    // Three commands against two: the lists no longer pair up one to one, and the answer is the
    // full 400 by 300.
    after.commands.push_back(panel(200));
    const SDL_Rect grown = t.painter.damage(before, after);
    EXPECT_EQ(grown.w * grown.h, 400 * 300) << "a list that grew is painted whole";
}

}  // namespace
