// The painting scene played with fingers: strokes and fills on the canvas,
// the pictures, the palette, and saving to the gallery folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/platform/HostMediaStore.h"
#include "engine/resources/Png.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "minigames/paint/PaintPalette.h"
#include "tests/support/FailingFileCalls.h"
#include "tests/minigames/paint/PaintWorld.h"

namespace tumbletop {
namespace {

namespace fs = std::filesystem;
using testing::PaintWorld;

// Lists a folder in sorted order, because directory iteration has no fixed order and the tests
// compare whole lists. The error_code overload makes a missing folder give an empty list instead
// of throwing, so "nothing was written" and "the folder was never made" look alike to callers.
std::vector<fs::path> filesIn(const fs::path& folder) {
    std::vector<fs::path> out;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(folder, ec)) out.push_back(e.path());
    std::sort(out.begin(), out.end());
    return out;
}

// Reads the message from the first child of the loading layout, so that child must carry the Text
// component; the success and failure tests both depend on that order.
std::string loadingText(PaintWorld& w) {
    return w.game().loadingLayout->child(0)->getComponent<engine::Text>()->text;
}

// Compares every raster pixel with its distance to the two-segment path a-b-c. Near the path it
// must be blue and away from it paper, so both a gap between frames and a stray blot are caught.
TEST(PaintGame, AFingerPaintsAlongItsPathOnlyEvenAtTwoHundredPixelsAFrame) {
    PaintWorld w;
    w.open();
    PaintCanvas& canvas = w.canvas();
    canvas.setColor(7);                                     // blue
    const glm::vec2 a(100, 300), b(300, 300), c(300, 460);  // raster pixels
    w.touchDown(3, w.screenOf(a));
    w.frame();
    w.touchMove(3, w.screenOf(b));  // 200 pixels in one frame
    w.frame();
    // The release is at c, which no move has reported, so the whole leg from b to c is painted
    // only if the lifting position extends the stroke too.
    w.touchUp(3, w.screenOf(c));
    w.frame();
    const float r = canvas.brushRadiusPixels();
    const engine::Pixel blue = paint::kPalette[7].pixel();
    int gaps = 0, spills = 0;
    for (int y = 0; y < canvas.size().y; ++y)
        for (int x = 0; x < canvas.size().x; ++x) {
            const glm::vec2 p(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
            auto toSegment = [&](glm::vec2 s, glm::vec2 e) {
                // Projects the pixel centre onto the segment and clamps to its ends, which makes
                // the expected band round at both ends. For pixel (350, 300) against a-b, t is
                // 250.5 * 200 / 40000 = 1.25, clamped to 1, so the distance is taken to b and is
                // about 50.5. The segments must have length, or this divides by zero.
                const float t = std::clamp(glm::dot(p - s, e - s) / glm::dot(e - s, e - s), 0.0f, 1.0f);
                return glm::length(p - (s + t * (e - s)));
            };
            const float d = std::min(toSegment(a, b), toSegment(b, c));
            const engine::Pixel got = w.painting().at(x, y);
            // Pixels within one pixel of the rim on either side count as neither gap nor spill,
            // since rounding decides them. Counting keeps a failure to one number instead of a
            // message for each pixel.
            if (d < r - 1 && got != blue) ++gaps;
            if (d > r + 1 && got != paint::kPaper) ++spills;
        }
    EXPECT_EQ(gaps, 0);
    EXPECT_EQ(spills, 0);
    EXPECT_EQ(canvas.surface().undoDepth(), 1u);  // one stroke, one step
}

TEST(PaintGame, AStrokeToAFarPointPaintsToTheCanvasEdgeAndNoFurther) {
    PaintWorld w;
    w.open();
    PaintCanvas& canvas = w.canvas();
    canvas.setColor(7);
    const glm::vec2 start = w.screenOf({100, 300});
    w.touchDown(0, start);
    w.frame();
    // Keeps the y of the start, so the stroke stays level and its row can be checked at the far
    // edge. The x lies far beyond any raster, so the stroke has to be cut to the canvas, not
    // walked to its end.
    w.touchMove(0, {1e9f, start.y});
    w.frame();
    w.touchUp(0, {1e9f, start.y});
    w.frame();
    const engine::Pixel blue = paint::kPalette[7].pixel();
    // Right is the last valid column. Below is a row three pixels past the brush's lower rim,
    // which shows that the stroke keeps its width where it leaves the canvas.
    const int right = canvas.size().x - 1, below = 300 + static_cast<int>(canvas.brushRadiusPixels()) + 3;
    EXPECT_EQ(w.painting().at(100, 300), blue);
    EXPECT_EQ(w.painting().at(right, 300), blue);
    EXPECT_EQ(w.painting().at(right, below), paint::kPaper);
    EXPECT_EQ(canvas.surface().undoDepth(), 1u);
}

TEST(PaintGame, TwoFingersPaintTwoStrokesThatUndoTogether) {
    PaintWorld w;
    w.open();
    w.touchDown(0, w.screenOf({100, 100}));
    // Both fingers go down before the first frame and their strokes overlap until both are lifted,
    // which is what makes them a single undo step.
    w.touchDown(1, w.screenOf({100, 400}));
    w.frame();
    w.touchMove(0, w.screenOf({300, 100}));
    w.touchMove(1, w.screenOf({300, 400}));
    w.frame();
    w.touchUp(0, w.screenOf({300, 100}));
    w.touchUp(1, w.screenOf({300, 400}));
    w.frame();
    EXPECT_NE(w.painting().at(200, 100), paint::kPaper);
    EXPECT_NE(w.painting().at(200, 400), paint::kPaper);
    // Row 250 is halfway between the strokes at 100 and 400, where paint would show if the
    // positions of the two fingers were mixed into one path.
    EXPECT_EQ(w.painting().at(200, 250), paint::kPaper);  // nothing joins the two fingers
    ASSERT_TRUE(w.click("Canvas/UndoButton"));
    // One click has to blank the canvas; with a step for each finger, one of the strokes would
    // still be there.
    EXPECT_EQ(w.canvas().surface().paintedPixels(), 0);
    w.frame();
    EXPECT_FALSE(w.get<engine::Button>("Canvas/UndoButton")->interactable);  // nothing left to undo
}

TEST(PaintGame, TheFillButtonFillsInsideTheLinesAndTheEraserPaintsPaper) {
    PaintWorld w;
    w.open();
    w.click("Canvas/Tool_fill");
    w.canvas().setColor(2);
    w.tap(w.screenOf({5, 5}));  // the background around the cat
    const long long filled = w.canvas().surface().paintedPixels();
    // The fill must cover more than a third of the canvas, so it has spread through the background
    // and not just dabbed the spot under the finger.
    EXPECT_GT(filled, w.canvas().size().x * w.canvas().size().y / 3);
    EXPECT_EQ(w.painting().at(w.canvas().size().x / 2, w.canvas().size().y * 3 / 4), paint::kPaper);  // the body stays
    // The list is compared whole: the fill plays one pop, and choosing the tool and the colour
    // adds no sound.
    EXPECT_EQ(w.soundNames(), std::vector<std::string>{"sounds/sfx/pop"});
    w.click("Canvas/Tool_eraser");
    w.click("Canvas/Size3");  // a size keeps the eraser
    EXPECT_EQ(w.canvas().tool, PaintCanvas::Tool::Eraser);
    // The point lies in the background filled above, so erasing is visible both as a paper pixel
    // and as a lower painted count.
    w.tap(w.screenOf({20, 20}));
    EXPECT_EQ(w.painting().at(20, 20), paint::kPaper);
    EXPECT_LT(w.canvas().surface().paintedPixels(), filled);
}

TEST(PaintGame, ChoosingAPictureClearsThePaintingEvenTheSameOne) {
    PaintWorld w;
    w.open();
    EXPECT_EQ(w.game().currentPicture, 0);
    // Goes to another picture, chooses that same one again, then returns to the first. The middle
    // round would fail if choosing the current picture were skipped as no change.
    for (int picture : {3, 3, 0}) {
        // Paints something first; without it the checks for an empty canvas and an empty undo list
        // below would pass even if nothing had been cleared.
        w.tap(w.screenOf({200, 200}));
        ASSERT_GT(w.canvas().surface().paintedPixels(), 0);
        ASSERT_TRUE(w.click("Canvas/PicturesButton"));
        ASSERT_TRUE(w.find("Canvas/PicturePanel")->activeSelf());
        ASSERT_TRUE(
            w.click("Canvas/PicturePanel/Card/Picture_" + w.game().listPaint[static_cast<std::size_t>(picture)].name));
        EXPECT_EQ(w.canvas().surface().paintedPixels(), 0);
        EXPECT_EQ(w.canvas().surface().undoDepth(), 0u);  // the old painting does not come back
        EXPECT_EQ(w.game().currentPicture, picture);
        EXPECT_FALSE(w.find("Canvas/PicturePanel")->activeSelf());
        // The line layer on display has to be the raster the surface uses for its walls, or fills
        // would stop at lines other than the ones the child sees.
        EXPECT_EQ(w.game().capaSuperior->raster, w.canvas().surface().lineArt());
    }
    // While the panel is open, a tap on it picks nothing and paints nothing.
    w.click("Canvas/PicturesButton");
    w.frame();
    w.tap(w.screenOf({20, 20}));  // beside the card of pictures
    EXPECT_EQ(w.canvas().surface().paintedPixels(), 0);
    EXPECT_FALSE(w.find("Canvas/PicturePanel")->activeSelf());  // the tap beside the pictures closed it
    // An index past the end of the list is logged and refused, and the current picture stays.
    w.game().selectChangeBackground(99);
    EXPECT_TRUE(w.logged("Game11_Paint: no picture 99"));
    EXPECT_EQ(w.game().currentPicture, 0);
}

// Each call flips the panel and the canvas layer together, whichever of the two names is used, so
// only the number of calls matters. After two or four calls the panel is hidden and the canvas is
// on layer 0; after three or five the panel shows and the canvas ignores raycasts.
TEST(PaintGame, ThePaletteOnlyToggles) {
    PaintWorld w;
    w.open();
    auto& dialog = *w.get<PaletteDialog>("Canvas/PaletteButton");
    engine::SceneObject& panel = *w.find("Canvas/PalettePanel");
    engine::SceneObject& canvasObject = w.canvas().object();
    ASSERT_EQ(canvasObject.layer(), 0);
    dialog.OpenPalette();
    dialog.ClosePalette();
    EXPECT_EQ(canvasObject.layer(), 0);
    EXPECT_FALSE(panel.activeSelf());
    dialog.OpenPalette();  // unpaired: both stay the other way
    EXPECT_EQ(canvasObject.layer(), PaintCanvas::kIgnoreRaycastLayer);
    EXPECT_TRUE(panel.activeSelf());
    dialog.OpenPalette();  // "open" again closes: it only toggles
    EXPECT_EQ(canvasObject.layer(), 0);
    EXPECT_FALSE(panel.activeSelf());
    dialog.ClosePalette();  // an unpaired close opens
    EXPECT_EQ(canvasObject.layer(), PaintCanvas::kIgnoreRaycastLayer);
    EXPECT_TRUE(panel.activeSelf());
}

TEST(PaintGame, PressingAColourChoosesItAndClosesThePaletteATenthLater) {
    PaintWorld w;
    w.open();
    w.tap(w.find("Canvas/PaletteButton")->transform().position());  // a press on the palette button opens it
    engine::SceneObject& panel = *w.find("Canvas/PalettePanel");
    ASSERT_TRUE(panel.activeSelf());
    ASSERT_EQ(w.canvas().object().layer(), PaintCanvas::kIgnoreRaycastLayer);
    // The canvas is on the ignored layer while the palette is open, so this tap can close the
    // palette without leaving a dot underneath.
    w.tap(w.screenOf({20, 20}));  // beside the colours, over the canvas: no paint, and the palette closes
    EXPECT_EQ(w.canvas().surface().paintedPixels(), 0);
    ASSERT_FALSE(panel.activeSelf());
    ASSERT_EQ(w.canvas().object().layer(), 0);
    w.tap(w.find("Canvas/PaletteButton")->transform().position());
    ASSERT_TRUE(panel.activeSelf());

    // Only a press so far, with no release: the colour has to change on touch down.
    w.touchDown(0, w.find("Canvas/PalettePanel/Card/Color_green")->transform().position());
    w.frame();
    EXPECT_EQ(w.canvas().colorIndex, 4);
    // Checked at 0.05 s and again at 0.15 s, on either side of the tenth of a second the panel
    // stays up.
    w.advance(0.05);
    EXPECT_TRUE(panel.activeSelf());  // the child sees the choice first
    w.advance(0.1);
    EXPECT_FALSE(panel.activeSelf());
    EXPECT_EQ(w.canvas().object().layer(), 0);
    // The finger is lifted over the palette button, though it was pressed on a colour. If that
    // counted as a press on the button the palette would open again, and the tap that follows
    // would not paint.
    w.touchUp(0, w.find("Canvas/PaletteButton")->transform().position());
    w.frame();
    w.tap(w.screenOf({300, 300}));
    EXPECT_EQ(w.painting().at(300, 300), paint::kPalette[4].pixel());
}

TEST(PaintSaving, WritesAPngOfThePaintingIntoTheGalleryAndTellsTheHost) {
    PaintWorld w;
    w.open();
    w.canvas().selectFill();
    w.canvas().setColor(0);
    w.tap(w.screenOf({5, 5}));
    // Taken before the save, as the reference for the decoded file further down.
    const engine::RgbaImage painted = w.canvas().capture(0);
    ASSERT_TRUE(w.click("Canvas/SaveButton"));
    // The click only marks the save as running and shows the layout; the work is finished in the
    // frame that follows, after which the flag is down again.
    EXPECT_TRUE(w.game().IS_SAVING_PHOTO);
    EXPECT_TRUE(w.game().loadingLayout->activeSelf());
    // If this click were not ignored, a second file would turn up in the gallery listing below.
    w.click("Canvas/SaveButton");  // a tap during the save does nothing
    w.frame();

    const fs::path gallery = w->platform().galleryPath;
    EXPECT_EQ(gallery, w.dataDir() / "Gallery");
    // The name is built from the world's fixed clock with each part padded to two digits: 9 March,
    // 17:05:42 becomes 2024-03-09_17-05-42.
    const fs::path final = gallery / "picture_2024-03-09_17-05-42.png";
    ASSERT_EQ(filesIn(gallery), std::vector<fs::path>{final});
    EXPECT_TRUE(filesIn(w.dataDir() / "screenshots").empty());  // moved, not copied
    std::ifstream in(final, std::ios::binary);
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration. The default-constructed iterator marks the end of the stream.
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto decoded = engine::decodePng(bytes);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(*decoded, painted);

    // The scan request is built in steps on the host: the file address is parsed into a Uri, the
    // Uri goes into an Intent, and the activity broadcasts it. The nested argument text checked
    // below shows that the Uri names the final file, not the private one.
    const auto parses = w.host->callsOf("parse");
    ASSERT_EQ(parses.size(), 1u);
    EXPECT_EQ(parses[0].target, "android.net.Uri");
    EXPECT_EQ(parses[0].argument(), "file://" + final.string());
    const auto broadcasts = w.host->callsOf("sendBroadcast");
    ASSERT_EQ(broadcasts.size(), 1u);
    EXPECT_EQ(broadcasts[0].target, engine::RecordingHostBridge::kActivityClass);
    EXPECT_EQ(broadcasts[0].argument(),
              "android.content.Intent(android.intent.action.MEDIA_SCANNER_SCAN_FILE, "
              "android.net.Uri(file://" +
                  final.string() + "))");
    // Each host object made for the broadcast has to be released again, or handles would pile up
    // with every save.
    EXPECT_EQ(w.host->openHandles(), 0u);

    EXPECT_FALSE(w.game().IS_SAVING_PHOTO);
    EXPECT_EQ(loadingText(w), "确定!");
    EXPECT_EQ(w.soundNames().back(), "sounds/sfx/win");
    EXPECT_EQ(w.game().lastSavedFile, "picture_2024-03-09_17-05-42.png");
    for (const char* line : {"Create", "Path:", "Create path_final", "MovePhoto", "picturePath: ", "path_final: "})
        EXPECT_TRUE(w.logged(line)) << line;
    // The message is still up at 1.4 s and gone at 1.6 s, which brackets how long it is shown.
    w.advance(1.4);
    EXPECT_TRUE(w.game().loadingLayout->activeSelf());
    w.advance(0.2);
    EXPECT_FALSE(w.game().loadingLayout->activeSelf());
    EXPECT_GT(w.canvas().surface().paintedPixels(), 0);  // the painting stays on the canvas
}

TEST(PaintSaving, TwoSavesInOneSecondGiveTwoFiles) {
    PaintWorld w;
    w.open();
    for (int i = 0; i < 3; ++i) {
        // Dabs at x = 50, 90 and 130, so each save has a different painting. The clock stands
        // still, so all three ask for the same file name.
        w.tap(w.screenOf({50.0f + 40.0f * static_cast<float>(i), 50}));
        w.click("Canvas/SaveButton");
        w.frame();
    }
    const fs::path gallery = w->platform().galleryPath;
    // The first save takes the plain name and the later ones get -2 and -3. The plain name comes
    // last here because '-' sorts before '.'.
    EXPECT_EQ(filesIn(gallery), (std::vector<fs::path>{gallery / "picture_2024-03-09_17-05-42-2.png",
                                                       gallery / "picture_2024-03-09_17-05-42-3.png",
                                                       gallery / "picture_2024-03-09_17-05-42.png"}));
    EXPECT_EQ(w.game().lastSavedFile, "picture_2024-03-09_17-05-42-3.png");
}

TEST(PaintSaving, AGalleryThatCannotBeWrittenShowsTheFailureAndKeepsThePainting) {
    PaintWorld w;
    w.open();
    // A regular file stands where a folder is needed, so creating the gallery fails whatever
    // rights the test runs with; taking away write permission would not stop a privileged user.
    const fs::path blocker = w.dataDir() / "not-a-folder";
    std::ofstream(blocker) << "a file where the gallery's parent should be";
    w->platform().galleryPath = (blocker / "Gallery").string();
    w.tap(w.screenOf({100, 100}));
    const long long painted = w.canvas().surface().paintedPixels();
    w.click("Canvas/SaveButton");
    w.frame();
    EXPECT_TRUE(w.game().lastSaveFailed);
    EXPECT_FALSE(w.game().IS_SAVING_PHOTO);
    EXPECT_NE(loadingText(w), "确定!");
    EXPECT_EQ(loadingText(w), saveFailedText(1));
    EXPECT_EQ(w.soundNames().back(), "sounds/sfx/wrong");
    EXPECT_EQ(w.game().loadingLayout->findChild("Picture")->getComponent<engine::Image>()->sprite,
              engine::picture("ui/cross"));
    EXPECT_TRUE(w.logged("Game11_Paint: the picture was not saved: cannot create"));
    EXPECT_TRUE(w.host->callsOf("sendBroadcast").empty());
    EXPECT_EQ(w.game().lastSavedFile, "");
    EXPECT_EQ(w.canvas().surface().paintedPixels(), painted);
    w.advance(1.6);
    EXPECT_FALSE(w.game().loadingLayout->activeSelf());
    // The picture waits in the private folder; the next save goes beside it.
    w->platform().galleryPath = (w.dataDir() / "Gallery").string();
    w.click("Canvas/SaveButton");
    w.frame();
    // The failed save never reached the gallery, so the plain name is still free there and no
    // number is added.
    EXPECT_EQ(w.game().lastSavedFile, "picture_2024-03-09_17-05-42.png");
    // The one file left is the picture from the failed save; the new one has moved on to the
    // gallery.
    EXPECT_EQ(filesIn(w.dataDir() / "screenshots").size(), 1u);
}

// A disk that fills or fails at any point of a save: the picture is never
// seen half written. A gallery on another disk gets a copy; failing, only
// the private copy stays, whole. A failing private folder keeps nothing.
TEST(PaintSaving, AFullOrFailingDiskLeavesNoBrokenPicture) {
    using Call = testing::FailingFileCalls::Call;
    // One failure at one stage of the save. The folder it strikes also decides what must survive,
    // so inGallery selects both the disk that fails and the checks made afterwards.
    struct Case {
        const char* what;
        bool inGallery;  // else in the private folder
        Call call;
        double writtenPart;  // of the picture's bytes, before a write fails
        std::errc error;
        // The system's own text for the error, which has to reach the log so the cause can be told
        // from it.
        const char* message;
    };
    const Case cases[] = {
        {"gallery full at once", true, Call::Write, 0.0, std::errc::no_space_on_device, "No space left on device"},
        {"gallery full after a byte", true, Call::Write, 1e-9, std::errc::no_space_on_device,
         "No space left on device"},
        {"gallery fails midway", true, Call::Write, 0.5, std::errc::io_error, "Input/output error"},
        {"gallery fails at the last byte", true, Call::Write, 0.9999, std::errc::io_error, "Input/output error"},
        {"gallery sync fails", true, Call::Sync, 0, std::errc::io_error, "Input/output error"},
        {"gallery close reports the full disk", true, Call::Close, 0, std::errc::no_space_on_device,
         "No space left on device"},
        {"gallery rename fails", true, Call::Rename, 0, std::errc::io_error, "Input/output error"},
        {"gallery has no room for a file", true, Call::Create, 0, std::errc::no_space_on_device,
         "No space left on device"},
        {"private folder full midway", false, Call::Write, 0.5, std::errc::no_space_on_device,
         "No space left on device"},
        {"private sync fails", false, Call::Sync, 0, std::errc::io_error, "Input/output error"},
    };
    // Each case gets a world of its own, so files, log lines and the failure flag of one case
    // cannot satisfy the checks of the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PaintWorld w;
        w.open();
        w.tap(w.screenOf({100, 100}));
        const engine::RgbaImage painted = w.canvas().capture(0);
        // Encodes the same painting up front to learn the file's length, from which the point of
        // failure is worked out.
        const std::size_t size = engine::encodePng(painted).size();
        const fs::path gallery = w->platform().galleryPath, screenshots = w.dataDir() / "screenshots";
        auto disk = std::make_shared<testing::FailingFileCalls>();
        disk->folder = c.inGallery ? gallery : screenshots;
        // The folder is made with the ordinary calls before the failing ones are installed, so the
        // failure strikes the picture file and not the making of its folder.
        fs::create_directories(disk->folder);
        // A plain rename cannot cross file systems, so the picture has to be written out again in
        // the gallery. That is what brings the create, write, sync and close failures there into
        // play.
        disk->otherFileSystem = true;
        disk->failing = c.call;
        // Turns the fraction into a byte count, rounded down: half of a 20001-byte picture lets
        // 10000 bytes through. A fraction below 1 always leaves at least one byte unwritten, so
        // the write is sure to fail.
        disk->bytesBeforeFailure = static_cast<std::size_t>(c.writtenPart * static_cast<double>(size));
        disk->error = c.error;
        w->provide<engine::FileCalls>(disk);

        w.click("Canvas/SaveButton");
        w.frame();
        EXPECT_TRUE(w.game().lastSaveFailed);
        EXPECT_EQ(loadingText(w), saveFailedText(1));
        EXPECT_TRUE(w.logged(std::string("the picture was not saved: ")));
        EXPECT_TRUE(w.logged(c.message));
        EXPECT_TRUE(w.host->callsOf("sendBroadcast").empty());
        EXPECT_TRUE(filesIn(gallery).empty()) << "neither a cut picture nor a temporary file";
        // Listed before the retry below, which also passes through this folder.
        const std::vector<fs::path> kept = filesIn(screenshots);
        if (c.inGallery) {
            ASSERT_EQ(kept.size(), 1u);
            std::ifstream in(kept[0], std::ios::binary);
            const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
            // The decoder's result is compared without unwrapping it, so a file that does not
            // decode counts as a mismatch.
            EXPECT_EQ(engine::decodePng(bytes), painted);
        } else {
            EXPECT_TRUE(kept.empty());
        }

        // The disk mended, the next save gets there whole, by copy.
        disk->failing = Call::None;
        // No time has passed since the failure, so its message has not yet run out; a retry must
        // be accepted without waiting for it.
        w.click("Canvas/SaveButton");
        w.frame();
        EXPECT_FALSE(w.game().lastSaveFailed);
        // The plain name shows that the failed attempt left nothing in the gallery that would hold
        // it.
        ASSERT_EQ(filesIn(gallery), std::vector<fs::path>{gallery / "picture_2024-03-09_17-05-42.png"});
        std::ifstream in(gallery / "picture_2024-03-09_17-05-42.png", std::ios::binary);
        EXPECT_EQ(engine::decodePng(std::vector<std::uint8_t>((std::istreambuf_iterator<char>(in)), {})), painted);
    }
}

// On Android the gallery is the host's media store: the game hands it the
// private copy by path and sends no scan broadcast (the store indexes it).
TEST(PaintSaving, WithTheHostsMediaStoreThePictureIsHandedOverWithoutAScan) {
    PaintWorld w;
    // Set before the scene opens, so the game runs as on Android from its first frame.
    w->platform().isAndroid = true;
    w.open();
    w.click("Canvas/SaveButton");
    w.frame();
    EXPECT_EQ(loadingText(w), "确定!");
    const auto saves = w.host->callsOf("save");
    ASSERT_EQ(saves.size(), 1u);
    EXPECT_EQ(saves[0].target, engine::kHostGalleryClass);
    const std::string kept = (w.dataDir() / "screenshots/picture_2024-03-09_17-05-42.png").string();
    // The order is part of the contract with the host method: activity, path of the private copy,
    // folder in the store, then the name to show.
    EXPECT_EQ(saves[0].arguments, (std::vector<std::string>{engine::RecordingHostBridge::kActivityClass, kept,
                                                            "DCIM/Lumora/", "picture_2024-03-09_17-05-42.png"}));
    EXPECT_TRUE(w.host->callsOf("sendBroadcast").empty());
    EXPECT_EQ(w.game().lastSavedFile, "picture_2024-03-09_17-05-42.png");
    EXPECT_EQ(w.host->openHandles(), 0u);

    w.host->failMethod("save");  // the store is full: the picture waits in the private folder
    w.click("Canvas/SaveButton");
    w.frame();
    EXPECT_TRUE(w.game().lastSaveFailed);
    // Only the refused picture is here; the private copy from the successful save before it has
    // not been left beside it.
    EXPECT_EQ(filesIn(w.dataDir() / "screenshots").size(), 1u);
}

TEST(PaintSaving, AHostThatThrowsDoesNotUndoASavedPicture) {
    PaintWorld w;
    w.open();
    // The broadcast comes after the file is in place, so its failure must not turn the save into a
    // failed one. The handles have to be released on this path too.
    w.host->failMethod("sendBroadcast");
    w.click("Canvas/SaveButton");
    w.frame();
    EXPECT_EQ(loadingText(w), "确定!");
    EXPECT_EQ(w.host->openHandles(), 0u);
}

// A scene with the game and its layers but no canvas.
void sceneWithoutCanvas(engine::Engine& e) {
    Game11_Paint& game = e.createObject("Game11_Paint").addComponent<Game11_Paint>();
    // With real pictures in the list, index 1 is valid, so the refusal tested below comes from the
    // missing canvas and not from a bad index.
    game.listPaint = paint::colouringBook();
    game.loadingLayout = e.createObject("LoadingLayout");
    game.loadingLayout->setActive(false);
}

TEST(PaintGame, WithoutACanvasSavesAndPicturesDoNothingButSaySo) {
    PaintWorld w;
    w->scenes().add("NoCanvas", 90, sceneWithoutCanvas);
    w.load("NoCanvas");
    w.frame();
    EXPECT_TRUE(w.logged("Game11_Paint: the scene has no painting canvas"));
    // The canvas is reached through a static instance, so this also shows that none is left over
    // from another scene.
    EXPECT_EQ(PaintCanvas::instance(), nullptr);
    w.game().onClickSave();
    w.frame();
    // The save must not stay marked as running when there is nothing to save, or later clicks
    // would be ignored as taps during a save.
    EXPECT_FALSE(w.game().IS_SAVING_PHOTO);
    EXPECT_FALSE(w.game().loadingLayout->activeSelf());
    EXPECT_TRUE(w.logged("Game11_Paint: no painting canvas; nothing to save"));
    w.game().selectChangeBackground(1);
    EXPECT_TRUE(w.logged("Game11_Paint: no painting canvas; the picture stays as it is"));
    // Index 0 is a real picture, so -1 stands for none chosen; the refused choice must not be
    // recorded.
    EXPECT_EQ(w.game().currentPicture, -1);
    // The save gives up before touching the disk, so not even an empty gallery folder appears.
    EXPECT_FALSE(fs::exists(w.dataDir() / "Gallery"));
}

}  // namespace
}  // namespace tumbletop
