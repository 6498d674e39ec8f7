// Screenshots with no display: the gallery drawn by the software renderer,
// checked at the pixels that matter (where a fill ends, that text is there,
// the tint of a silhouette), and what shows when a picture or font is missing.
#include <gtest/gtest.h>

#include <sstream>

#include "app/gallery/WidgetGallery.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/backend/sdl/ArtBook.h"
#include "engine/backend/sdl/Offscreen.h"
#include "engine/backend/sdl/SdlApp.h"
#include "engine/script/ScriptDriver.h"
#include "engine/ui/Graphic.h"
#include "tests/desktop/DesktopFixtures.h"
#include "tests/desktop/ShotPicture.h"
#include "tests/support/TestWorld.h"

namespace {

namespace fs = std::filesystem;
using tumbletop::testing::element;
using tumbletop::testing::fixtureScene;
using tumbletop::testing::near;
using tumbletop::testing::screenRect;
using tumbletop::testing::shotFile;
using tumbletop::testing::ShotPicture;
using tumbletop::testing::TestWorld;

// Expected colours as red, green and blue from 0 to 255. They repeat what the gallery draws, so a
// change of its colours has to be made here too.
constexpr glm::ivec3 kBar{0, 200, 83}, kTrack{224, 224, 224}, kTeal{0, 137, 123};

// The gallery held still at a known progress.
void stillGallery(TestWorld& w, float progress) {
    // The scene has to be loaded before its gallery can be looked up. The helper returns void
    // because ASSERT_NE leaves the function with a plain return.
    w.load("WidgetGallery");
    auto* gallery = w.get<tumbletop::WidgetGallery>("Gallery");
    ASSERT_NE(gallery, nullptr);
    // Switched off before the progress is set, so that the gallery's own movement does not carry
    // the bar away from the value the test measures.
    gallery->animate = false;
    gallery->setProgress(progress);
    w.frames(2);
}

// A type of its own, so that the PrintTo below is found in this namespace; for a bare glm::ivec2
// the lookup would go to glm's.
struct ScreenSize {
    glm::ivec2 pixels;
};
void PrintTo(const ScreenSize& s, std::ostream* os) {
    *os << s.pixels.x << "x" << s.pixels.y;
}

class GalleryShot : public ::testing::TestWithParam<ScreenSize> {};

TEST_P(GalleryShot, FillEndTextAndTintAreWhereTheSceneSays) {
    const glm::ivec2 size = GetParam().pixels;
    // The fixed seed makes whatever the scene draws at random come out the same in each run.
    TestWorld w({.screen = size, .seed = 7, .registerScenes = tumbletop::registerWidgetGallery});
    stillGallery(w, 0.3f);
    // The width in the name keeps the three sizes from writing to the same file when they run side
    // by side.
    const fs::path file = shotFile("gallery-" + std::to_string(size.x));
    ASSERT_TRUE(engine::sdl::saveScreenshot(w.engine(), file.string()));
    ShotPicture shot(file);
    // Removed before the first check that can end the test early, so a failure leaves no picture
    // behind.
    fs::remove(file);
    ASSERT_TRUE(shot.loaded());
    EXPECT_EQ(shot.width(), size.x);
    EXPECT_EQ(shot.height(), size.y);

    // The green fill stops at 30% of the bar, to within a couple of pixels.
    auto [barMin, barMax] = screenRect(*w.find("Canvas/LeftCard/Progress/Fill"));
    // The Fill element's rectangle spans the whole bar, whatever the progress, so the edge is
    // worked out within it. For a bar from x 100 to 500 the edge is 100 + 0.3 * 400 = 220, and the
    // samples are taken at 217 and 223.
    const float edge = barMin.x + 0.3f * (barMax.x - barMin.x), middle = (barMin.y + barMax.y) * 0.5f;
    EXPECT_TRUE(near(shot.at({edge - 3, middle}), kBar, 6)) << "inside the fill";
    EXPECT_TRUE(near(shot.at({edge + 3, middle}), kTrack, 6)) << "past the fill";
    EXPECT_TRUE(near(shot.at({barMin.x + 20, middle}), kBar, 6));
    EXPECT_TRUE(near(shot.at({barMax.x - 20, middle}), kTrack, 6));

    // The title is white letters with a dark rim over the sky.
    auto [titleMin, titleMax] = screenRect(*w.find("Canvas/Title"));
    // The limits are shares of the area so that they hold at each screen size: a title of 400 by
    // 100 pixels needs more than 1600 white and 800 dark ones.
    const float titleArea = (titleMax.x - titleMin.x) * (titleMax.y - titleMin.y);
    EXPECT_GT(shot.count(titleMin, titleMax, {255, 255, 255}, 12), titleArea * 0.04f);
    // The rim is thin and blends into its neighbours, so its tolerance is wider than the one for
    // the white letters.
    EXPECT_GT(shot.count(titleMin, titleMax, {30, 30, 45}, 40), titleArea * 0.02f);
    // Every greeting has ink in its cell, Chinese included.
    for (const char* language : {"Chinese", "Spanish", "French", "German", "Portuguese", "Italian"}) {
        auto [min, max] = screenRect(*w.find(std::string("Canvas/RightCard/Languages/") + language + "/Label"));
        // A plain count is enough here: an empty cell would give close to none of the ink's
        // colour.
        EXPECT_GT(shot.count(min, max, {93, 64, 55}, 30), 40) << language;
    }

    // The silhouette is the elephant's shape in the tint; the plain elephant has none of it.
    auto [ghostMin, ghostMax] = screenRect(*w.find("Canvas/RightCard/Silhouette"));
    const float ghostArea = (ghostMax.x - ghostMin.x) * (ghostMax.y - ghostMin.y);
    // The narrow tolerance of 3 keeps the elephant's own colours out of the count, which is why
    // the plain one can be held to exactly zero below.
    EXPECT_GT(shot.count(ghostMin, ghostMax, kTeal, 3), ghostArea * 0.15f);
    auto [plainMin, plainMax] = screenRect(*w.find("Canvas/RightCard/Elephant"));
    EXPECT_EQ(shot.count(plainMin, plainMax, kTeal, 3), 0);
}

// Three shapes of screen, 16:10, 16:9 and 4:3, so the layout is checked at different proportions
// and not just at different scales.
INSTANTIATE_TEST_SUITE_P(Screens, GalleryShot,
                         ::testing::Values(ScreenSize{{1280, 800}}, ScreenSize{{1920, 1080}}, ScreenSize{{2048, 1536}}),
                         [](const auto& test) {
                             // Test names may hold only letters, digits and underscores, hence
                             // "1280x800" with a plain x.
                             return std::to_string(test.param.pixels.x) + "x" + std::to_string(test.param.pixels.y);
                         });

TEST(Offscreen, AnUnchangedTextIsNeverRenderedAgainNorWhenOnlyItsColourChanges) {
    TestWorld w({.registerScenes = tumbletop::registerWidgetGallery});
    stillGallery(w, 0.5f);
    engine::sdl::OffscreenRenderer offscreen(w.engine());
    ASSERT_TRUE(offscreen.render());
    // Counts taken after the first render, which has to make each text and picture once. Later
    // renders are measured against them.
    const std::size_t texts = offscreen.painter()->texts().renderCount();
    const std::size_t pictures = offscreen.painter()->pictures().renderCount();
    // Guards against a counter that stays at zero, which would let the equal counts below pass for
    // nothing.
    EXPECT_GT(texts, 10u);
    ASSERT_TRUE(offscreen.render());
    EXPECT_EQ(offscreen.painter()->texts().renderCount(), texts);
    EXPECT_EQ(offscreen.painter()->pictures().renderCount(), pictures);

    auto* title = w.get<engine::Text>("Canvas/Title");
    // A new colour alone must not make the letters again, so the colour has to be applied when the
    // text is drawn and not when it is made.
    title->color = engine::rgba8(255, 0, 0);
    ASSERT_TRUE(offscreen.render());
    EXPECT_EQ(offscreen.painter()->texts().renderCount(), texts);
    title->text = "Tumbletop!";
    ASSERT_TRUE(offscreen.render());
    // Exactly one more: the title's new words are made and the other texts are reused.
    EXPECT_EQ(offscreen.painter()->texts().renderCount(), texts + 1);
}

// Asks the font itself, because ink on a screenshot does not tell a letter from the box a font
// shows for a missing one.
TEST(Offscreen, TheTextFontHasEveryLetterOfTheSixGreetings) {
    TestWorld w;
    engine::sdl::FontBook fonts(w->log(), engine::sdl::textFontOf(w.engine()));
    TTF_Font* font = fonts.get(32);
    ASSERT_NE(font, nullptr);
    // Unicode code points: 0x4F60 and 0x597D are 你 and 好, and the others are signs beyond ASCII
    // such as 0xDF, ß.
    for (Uint32 c : {0x4F60u, 0x597Du, 0xA1u, 0xE1u, 0xE9u, 0xE0u, 0xE7u, 0xE3u, 0xF6u, 0xDFu})
        EXPECT_TRUE(TTF_GlyphIsProvided32(font, c)) << std::hex << c;
}

TEST(Offscreen, TheFontFileIsOpenedOnceAndStillDrawsEverySizeBoldAndOutline) {
    TestWorld w;
    engine::sdl::FontBook fonts(w->log(), engine::sdl::textFontOf(w.engine()));
    // How wide a word comes out with these settings.
    auto width = [&](int size, int outline) {
        TTF_Font* font = fonts.get(size, outline);
        // Stays -1 when there is no font, so the first comparison with `last`, which starts at 0,
        // fails instead of passing by chance.
        int wide = -1;
        if (font) TTF_SizeUTF8(font, "Hallo 你好", &wide, nullptr);
        return wide;
    };
    // Adds up the alpha byte, the top eight bits of each pixel, as a measure of ink. It takes over
    // the surface and frees it; a null one gives 0. Rows are stepped by pitch because they may be
    // padded.
    auto inked = [](SDL_Surface* s) {
        long sum = 0;
        for (int y = 0; s && y < s->h; ++y)
            for (int x = 0; x < s->w; ++x)
                sum += reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch)[x] >> 24;
        if (s) SDL_FreeSurface(s);
        return sum;
    };
    int last = 0;
    // In rising order, since each width must be greater than the one before.
    for (int size : {12, 24, 36, 48, 72}) {
        const int plain = width(size, 0);
        EXPECT_GT(plain, last) << "size " << size;
        last = plain;
        // Bold and an outline come and go without leaving the next text bold or outlined.
        EXPECT_GT(width(size, 3), plain) << "size " << size;
        const long regular = inked(fonts.render("Hallo 你好", size, false)),
                   bold = inked(fonts.render("Hallo 你好", size, true));
        // More than an eighth extra: if the regular text sums to 8000, the bold one must exceed
        // 9000. Two failed renders give 0 and 0 and do not pass.
        EXPECT_GT(bold, regular + regular / 8) << "bold carries more ink, size " << size;
        // Measured again after an outline and bold were used at this size: a setting left on in
        // the shared font would show as another width.
        EXPECT_EQ(width(size, 0), plain) << "size " << size;
    }
    // Five sizes, each plain, outlined and bold, all came from a single opening of the file.
    EXPECT_EQ(fonts.opens(), 1);
}

// On a 1280 by 720 screen one unit is one pixel, so the picture's centre is at (640, 360) and the
// label's at (640, 160), counted from the bottom. The tests below sample these points.
engine::Image& centredPicture(engine::Engine& e, const char* art) {
    auto& canvas = engine::createCanvas(e, "Canvas");
    auto& image = element(canvas, "Picture", {0, 0}, {200, 200}).addComponent<engine::Image>();
    image.sprite = engine::picture(art);
    auto& label = element(canvas, "Label", {0, -200}, {400, 60}).addComponent<engine::Text>();
    label.text = "Hallo";
    label.color = engine::colors::black;
    return image;
}

TEST(Offscreen, AnUnknownPictureIsAGreyPlaceholderWithOneLogLine) {
    TestWorld w({.screen = {1280, 720}, .registerScenes = fixtureScene([](engine::Engine& e) {
                                            centredPicture(e, "animal/dragon_that_is_not_there");
                                        })});
    w.load("Fixture");
    engine::sdl::OffscreenRenderer offscreen(w.engine());
    // Several frames, so that the missing picture is asked for again and a message on each frame
    // would be seen in the log.
    for (int i = 0; i < 3; ++i) {
        w.frame();
        ASSERT_TRUE(offscreen.render());
    }
    const fs::path file = shotFile("placeholder");
    ASSERT_TRUE(offscreen.savePng(file.string()));
    ShotPicture shot(file);
    fs::remove(file);
    EXPECT_TRUE(near(shot.at({640, 360}), {176, 176, 176}, 4));
    int lines = 0;
    // Each line that names the picture adds one, so a repeated message gives more than 1.
    for (const auto& line : w.logLines()) lines += line.find("dragon_that_is_not_there") != std::string::npos;
    EXPECT_EQ(lines, 1);
}

TEST(Offscreen, WithoutFontsPicturesAndTextsShowPlaceholdersAndFramesGoOn) {
    // The process id keeps test runs at the same time from sharing, and removing, one another's
    // folder.
    const fs::path empty = fs::path(::testing::TempDir()) / ("tumbletop-nofonts-" + std::to_string(::getpid()));
    fs::create_directories(empty);
    TestWorld w({.screen = {1280, 720},
                 .registerScenes = fixtureScene([](engine::Engine& e) { centredPicture(e, "animal/lion"); })});
    // Put in place before the renderer exists, so that already the first frame finds no fonts.
    engine::sdl::provideFontFolder(w.engine(), empty);
    w.load("Fixture");
    engine::sdl::OffscreenRenderer offscreen(w.engine());
    for (int i = 0; i < 3; ++i) {
        w.frame();
        ASSERT_TRUE(offscreen.render());
    }
    const fs::path file = shotFile("nofonts");
    ASSERT_TRUE(offscreen.savePng(file.string()));
    ShotPicture shot(file);
    fs::remove(file);
    fs::remove_all(empty);
    // The lion is a known picture but is drawn from the emoji font, so without that font it gets
    // the same grey as an unknown one.
    EXPECT_TRUE(near(shot.at({640, 360}), {176, 176, 176}, 4));
    // A soft bar in the text's colour where "Hallo" would be.
    glm::ivec3 background = shot.at({20, 20});
    // The label is black, so the bar must be more than 40 darker than a corner of the screen that
    // has nothing on it.
    glm::ivec3 bar = shot.at({640, 160});
    EXPECT_LT(bar.r, background.r - 40);
    EXPECT_TRUE(w.logged("NotoColorEmoji.ttf not found"));
    EXPECT_TRUE(w.logged("NotoSansCJK-Regular.ttc not found"));
}

TEST(ShotCommand, WritesThePictureOfTheSceneAndRefusesAnUnwritablePath) {
    TestWorld w({.registerScenes = tumbletop::registerWidgetGallery});
    engine::HeadlessBackend backend;
    w->setBackend(&backend);
    std::ostringstream out, err;
    engine::ScriptDriver driver(w.engine(), backend, out, err);
    // Teaches the driver the `shot` command; the script below depends on it.
    engine::sdl::addScriptCommands(driver);
    const fs::path file = shotFile("script");
    std::istringstream script("scene WidgetGallery\nwait 0.2\nshot " + file.string() + "\n");
    // Zero means the script ran to its end; otherwise what it wrote to `err` is shown with the
    // failure.
    EXPECT_EQ(driver.run(script), 0) << err.str();
    ShotPicture shot(file);
    fs::remove(file);
    EXPECT_EQ(shot.width(), 1280);
    EXPECT_EQ(shot.height(), 800);
    const fs::path nowhere = fs::path(::testing::TempDir()) / "no-such-folder" / "x.png";
    // Run line by line, a command reports failure by throwing: here for a folder that does not
    // exist, and next for a missing path.
    EXPECT_THROW(driver.runLine("shot " + nowhere.string()), engine::ScriptError);
    EXPECT_THROW(driver.runLine("shot"), engine::ScriptError);
    // `backend` is declared after `w` and so is destroyed first; detaching it keeps the engine
    // from holding a pointer to it.
    w->setBackend(nullptr);
}

}  // namespace

namespace {

// On white: a half-clear red panel, a blue panel with round corners of 60
// units, and a heart silhouette tinted pure blue. The software renderer
// draws them from ready pieces (colour and turn baked in); they must look as
// blended, tinted and turned on the spot would.
void piecesScene(engine::Engine& e) {
    auto& canvas = engine::createCanvas(e, "Canvas");
    auto& back = element(canvas, "Back", {0, 0}, {1280, 720}).addComponent<engine::Image>();
    back.color = engine::colors::white;
    // Half red over white keeps red at 255 and brings green and blue to about 128. Its centre is
    // at x 640 - 400 = 240, where the test samples it.
    element(canvas, "Veil", {-400, 0}, {300, 300}).addComponent<engine::Image>().color = engine::Color(1, 0, 0, 0.5f);
    auto& round = element(canvas, "Round", {0, 0}, {300, 300}).addComponent<engine::Image>();
    round.color = engine::Color(0, 0, 1, 1);
    round.cornerRadius = 60;
    auto& heart = element(canvas, "Heart", {400, 0}, {300, 300}).addComponent<engine::Image>();
    // A silhouette takes its shape from the picture and its colour from the tint, so the red heart
    // must come out blue.
    heart.sprite = engine::silhouetteOf("heart/red");
    heart.color = engine::Color(0, 0, 1, 1);
}

}  // namespace

TEST(Offscreen, ReadyPiecesLookLikeBlendedTintedAndTurnedShapes) {
    TestWorld w({.screen = {1280, 720}, .registerScenes = fixtureScene(piecesScene)});
    w.load("Fixture");
    engine::sdl::OffscreenRenderer offscreen(w.engine());
    w.frame();
    ASSERT_TRUE(offscreen.render());
    ASSERT_TRUE(offscreen.render());  // the second frame draws from the pieces kept
    const fs::path file = shotFile("pieces");
    ASSERT_TRUE(offscreen.savePng(file.string()));
    ShotPicture shot(file);
    fs::remove(file);
    ASSERT_TRUE(shot.loaded());
    EXPECT_TRUE(near(shot.at({240, 360}), {255, 128, 128}, 3));
    // Each corner: clear at its tip, filled half a radius in, whichever way it turns.
    const glm::vec2 lo{490, 210}, hi{790, 510};
    // The panel's 300 units about (640, 360) give the corners above, and one unit is one pixel
    // here, so the radius is 60 pixels.
    const float r = 60;
    for (glm::vec2 corner : {lo, hi, glm::vec2(lo.x, hi.y), glm::vec2(hi.x, lo.y)}) {
        // The diagonal direction from this corner to the middle: (1, 1) for the corner at (490,
        // 210) and (-1, -1) for the opposite one.
        const glm::vec2 inward = glm::sign(glm::vec2(640, 360) - corner);
        SCOPED_TRACE(::testing::Message() << corner.x << "," << corner.y);
        // 9 pixels in from (490, 210) is (499, 219), about 72 from the arc's centre at (550, 270)
        // and so outside the radius of 60. The next sample, 30 pixels in, is about 42 away and
        // inside.
        EXPECT_TRUE(near(shot.at(corner + inward * (0.15f * r)), {255, 255, 255}, 8));
        EXPECT_TRUE(near(shot.at(corner + inward * (0.5f * r)), {0, 0, 255}, 8));
    }
    // A little below the heart's centre at (1040, 360), well within the shape.
    EXPECT_TRUE(near(shot.at({1040, 330}), {0, 0, 255}, 8));
}
