// The parents' view of saved paintings: newest first as thumbnails, a page
// at a time, and a delete only after the parent says yes.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <utility>

#include <zlib.h>

#include "engine/resources/Png.h"
#include "engine/ui/RasterImage.h"
#include "hub/GameHelper.h"
#include "hub/SavedPaintings.h"
#include "tests/hub/HubTestHelpers.h"
#include "tests/hub/HubWorld.h"

namespace tumbletop {
namespace {

namespace fs = std::filesystem;
using testing::HubWorld;

// A small picture of one colour, as the painting game writes it.
void savePicture(const fs::path& file, std::uint8_t red) {
    engine::RgbaImage image{40, 30, std::vector<std::uint8_t>(40 * 30 * 4, 255)};
    // The buffer starts at 255 throughout, so the first and fourth bytes of a pixel stay full and
    // just green and blue drop. A higher `red` gives a stronger colour: 200 leaves green and blue
    // at 55, 40 leaves them at 215.
    for (std::size_t i = 0; i < image.pixels.size(); i += 4) image.pixels[i + 1] = image.pixels[i + 2] = 255 - red;
    const auto png = engine::encodePng(image);
    // The temporary stream closes at the end of the statement, so the whole picture is on the disk
    // before the hub reads it.
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<long>(png.size()));
}

// A PNG whose header claims `side` x `side` RGBA pixels, with a scrap of
// picture data: small on the disk, enormous once decoded.
void saveHugeHeader(const fs::path& file, std::uint32_t side) {
    std::vector<std::uint8_t> png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // Appends one PNG chunk: length, type, data, checksum. Both numbers are written high byte
    // first, and the length counts the data alone, without the type.
    auto chunk = [&](const char* type, std::vector<std::uint8_t> data) {
        for (int s = 24; s >= 0; s -= 8) png.push_back(static_cast<std::uint8_t>(data.size() >> s));
        const std::size_t start = png.size();
        png.insert(png.end(), type, type + 4);
        png.insert(png.end(), data.begin(), data.end());
        // The checksum covers the type and the data but not the length, so it runs from `start`
        // over four bytes more than the data.
        const auto crc = static_cast<std::uint32_t>(crc32(0, png.data() + start, static_cast<uInt>(data.size() + 4)));
        for (int s = 24; s >= 0; s -= 8) png.push_back(static_cast<std::uint8_t>(crc >> s));
    };
    std::vector<std::uint8_t> header;
    // The side is written twice, as width and then as height, high byte first: 16384 becomes 0, 0,
    // 64, 0.
    for (int i = 0; i < 2; ++i)
        for (int s = 24; s >= 0; s -= 8) header.push_back(static_cast<std::uint8_t>(side >> s));
    header.insert(header.end(), {8, 6, 0, 0, 0});
    chunk("IHDR", header);
    chunk("IDAT", {0x78, 0x01, 0x63, 0x00, 0x00, 0x00, 0x01, 0x00, 0x01});
    chunk("IEND", {});
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(png.data()), static_cast<long>(png.size()));
}

// The listing goes by names and file kind: the files hold just an "x", yet those with a proper
// name are listed. What is left out is reported through the callback with its reason.
TEST(SavedPaintings, ListsTheGamesPicturesNewestFirst) {
    testing::TestWorld w;
    const fs::path folder = w.dataDir() / "Gallery";
    fs::create_directories(folder);
    for (const char* name : {"picture_2024-03-09_17-05-42.png", "picture_2024-03-09_17-05-42-2.png",
                             "picture_2024-03-09_17-05-42-10.png", "picture_2023-12-31_23-59-59.png",
                             "picture_2024-03-10_08-00-00.png", "holiday.png", "picture_2024-03-11_08-00-00.png.tmp",
                             "picture_2024-03-09_17-05-42-99999999999.png"})
        std::ofstream(folder / name) << "x";
    // Its name is valid and its date the latest, so if the kind of entry were not checked it would
    // head the list.
    fs::create_directories(folder / "picture_2030-01-01_00-00-00.png");  // a folder, not a picture
    std::vector<std::string> names, skipped;
    for (const fs::path& p : savedPaintingsIn(folder, [&](const std::string& why) { skipped.push_back(why); }))
        names.push_back(p.filename().string());
    // Newest stamp first, and within one stamp the highest copy first. Copies compare as numbers:
    // 10 comes before 2, where a descending comparison of the text would put 2 first. The name
    // without a suffix counts as copy 1 and so follows both.
    EXPECT_EQ(names, (std::vector<std::string>{"picture_2024-03-10_08-00-00.png", "picture_2024-03-09_17-05-42-10.png",
                                               "picture_2024-03-09_17-05-42-2.png", "picture_2024-03-09_17-05-42.png",
                                               "picture_2023-12-31_23-59-59.png"}));
    // A directory is walked in no specified order, so the reasons are sorted before they are
    // compared.
    std::sort(skipped.begin(), skipped.end());
    EXPECT_EQ(skipped, (std::vector<std::string>{
                           "holiday.png: not a name the painting game gives",
                           "picture_2024-03-09_17-05-42-99999999999.png: not a name the painting game gives",
                           "picture_2024-03-11_08-00-00.png.tmp: not a name the painting game gives",
                           "picture_2030-01-01_00-00-00.png: not a file"}));
    // A folder that does not exist gives an empty list rather than an error.
    EXPECT_TRUE(savedPaintingsIn(w.dataDir() / "none").empty());
}

// A booted hub with its gallery folder in place. Opening the panel reads the folder, so a test
// saves its pictures before it calls enter() or opens the panel again.
struct ParentsWorld {
    HubWorld hub;
    fs::path gallery;
    ParentsWorld() {
        hub.boot();
        gallery = hub.world()->platform().galleryPath;
        fs::create_directories(gallery);
    }
    testing::TestWorld& w() { return hub.world(); }
    // Looked up at each call and dereferenced unchecked, so the parents' screen must be loaded
    // first, as enter() does.
    SavedPaintings& shelf() { return *w().get<SavedPaintings>("ParentalArea"); }
    // Loads the parents' screen and opens the paintings panel. A failed ASSERT here returns from
    // this helper alone; the calling test still runs on.
    void enter() {
        w()->loadScene("ParentalScreen");
        w().frames(2);
        ASSERT_TRUE(w().click("Canvas/Cards/PaintingsCard/Open"));
        w().frame();
    }
    // Slots in the scene are numbered from 1, while askDelete() counts from 0.
    std::string slot(int i) { return "Canvas/PaintingsPanel/Card/Slots/Slot" + std::to_string(i); }
};

TEST(SavedPaintings, ShowsThumbnailsAndDeletesOnlyAfterAYes) {
    ParentsWorld p;
    savePicture(p.gallery / "picture_2024-03-09_17-05-42.png", 200);
    savePicture(p.gallery / "picture_2024-03-10_09-00-00.png", 40);
    p.enter();
    EXPECT_EQ(p.w().get<engine::Text>("Canvas/Cards/PaintingsCard/Label")->text, "画作");
    EXPECT_TRUE(p.w().find("Canvas/PaintingsPanel")->activeSelf());
    EXPECT_FALSE(p.w().find("Canvas/PaintingsPanel/Card/Empty")->activeSelf());
    EXPECT_TRUE(p.w().find(p.slot(2))->activeSelf());
    EXPECT_FALSE(p.w().find(p.slot(3))->activeSelf());
    // The newest, the paler one, comes first, shrunk to its frame.
    auto* first = p.w().get<engine::RasterImage>(p.slot(1) + "/Thumbnail");
    ASSERT_TRUE(first && first->raster);
    // Green 215 is 255 - 40, the mark of the 10 March picture; the older one would show 55 here.
    EXPECT_EQ(engine::unpackPixel(first->raster->at(3, 3)).g, 215);
    // The saved picture is 40 pixels wide, so a thumbnail may shrink it but not enlarge it.
    EXPECT_LE(first->raster->width(), 40);

    ASSERT_TRUE(p.w().click(p.slot(1) + "/Delete"));
    EXPECT_TRUE(p.w().find("Canvas/PaintingsPanel/Confirm")->activeSelf());
    EXPECT_EQ(p.w().get<engine::Text>("Canvas/PaintingsPanel/Confirm/Card/Question")->text, "删除这幅画吗?");
    ASSERT_TRUE(p.w().click("Canvas/PaintingsPanel/Confirm/Card/No"));
    // A no must leave the file on the disk as well as close the question.
    EXPECT_TRUE(fs::exists(p.gallery / "picture_2024-03-10_09-00-00.png"));
    EXPECT_FALSE(p.w().find("Canvas/PaintingsPanel/Confirm")->activeSelf());

    p.w().click(p.slot(1) + "/Delete");
    ASSERT_TRUE(p.w().click("Canvas/PaintingsPanel/Confirm/Card/Yes"));
    EXPECT_FALSE(fs::exists(p.gallery / "picture_2024-03-10_09-00-00.png"));
    EXPECT_TRUE(fs::exists(p.gallery / "picture_2024-03-09_17-05-42.png"));
    // The list holds bare file names and is brought up to date by the delete itself, without
    // reopening the panel. The older picture moves up to the first slot, so the second one is
    // hidden.
    EXPECT_EQ(p.shelf().files, std::vector<std::string>{"picture_2024-03-09_17-05-42.png"});
    EXPECT_FALSE(p.w().find(p.slot(2))->activeSelf());
    // Called directly, since a hidden slot has no button to click. The request is logged and no
    // question opens, so there is nothing a yes could delete.
    p.shelf().askDelete(5);  // an empty slot
    EXPECT_TRUE(p.w().logged("SavedPaintings: no picture in slot 5"));
    EXPECT_FALSE(p.w().find("Canvas/PaintingsPanel/Confirm")->activeSelf());
}

// A picture no painting could be (16384 x 16384 pixels in a small file)
// is refused from its header, before any of it is decoded; its neighbours show.
TEST(SavedPaintings, APictureFarLargerThanAPaintingIsRefusedFromItsHeader) {
    ParentsWorld p;
    // 16384 x 16384 is 268435456 pixels, sixteen times the limit of 16777216. The refused picture
    // has the later date, so it takes the first slot and its neighbour is loaded after the
    // failure.
    saveHugeHeader(p.gallery / "picture_2024-03-10_09-00-00.png", 16384);
    savePicture(p.gallery / "picture_2024-03-09_17-05-42.png", 200);
    p.enter();
    // The refused file keeps its slot, with no raster in the frame.
    EXPECT_EQ(p.w().get<engine::RasterImage>(p.slot(1) + "/Thumbnail")->raster, nullptr);
    EXPECT_TRUE(p.w().logged("SavedPaintings: cannot show " + (p.gallery / "picture_2024-03-10_09-00-00.png").string() +
                             ": the picture is 16384 x 16384, more than the 16777216 pixels a painting may have"));
    EXPECT_NE(p.w().get<engine::RasterImage>(p.slot(2) + "/Thumbnail")->raster, nullptr);
}

TEST(SavedPaintings, PagesThroughManyAndSaysWhenThereAreNone) {
    ParentsWorld p;
    GameHelper::IDIOMA = 2;
    // Arrows show only where they lead somewhere.
    auto arrows = [&p] {
        return std::pair(activeSelf(p.w(), "Canvas/PaintingsPanel/Card/Previous"),
                         activeSelf(p.w(), "Canvas/PaintingsPanel/Card/Next"));
    };
    p.enter();
    EXPECT_EQ(arrows(), std::pair(false, false));
    EXPECT_TRUE(p.w().find("Canvas/PaintingsPanel/Card/Empty")->activeSelf());
    EXPECT_EQ(p.w().get<engine::Text>("Canvas/PaintingsPanel/Card/Empty")->text, "Aún no hay dibujos guardados");
    p.w().click("Canvas/PaintingsPanel/Card/Close");
    // Ten pictures with seconds 10 to 19. The damaged file below has second 09, which makes it the
    // oldest of eleven and so the last on the second page.
    for (int i = 0; i < 10; ++i)
        savePicture(p.gallery / ("picture_2024-03-09_17-05-" + std::to_string(10 + i) + ".png"), 100);
    std::ofstream(p.gallery / "picture_2024-03-09_17-05-09.png") << "not a png";  // damaged: an empty frame, one line
    // Opening again must read the folder afresh, as these files were written after the panel was
    // closed.
    p.w().click("Canvas/Cards/PaintingsCard/Open");
    EXPECT_EQ(p.w().get<engine::Text>("Canvas/PaintingsPanel/Card/Page")->text, "1 / 2");
    EXPECT_EQ(arrows(), std::pair(false, true));
    p.w().click("Canvas/PaintingsPanel/Card/Next");
    // The page is counted from 0 here, while the label counts from 1.
    EXPECT_EQ(p.shelf().page, 1);
    EXPECT_EQ(arrows(), std::pair(true, false));
    EXPECT_EQ(p.w().get<engine::Text>("Canvas/PaintingsPanel/Card/Page")->text, "2 / 2");
    // A page holds eight, so eleven files leave three for the second page.
    EXPECT_TRUE(p.w().find(p.slot(3))->activeSelf());
    EXPECT_FALSE(p.w().find(p.slot(4))->activeSelf());
    // The damaged file is still listed, because its name is valid; it fails when its thumbnail is
    // loaded.
    EXPECT_EQ(p.w().get<engine::RasterImage>(p.slot(3) + "/Thumbnail")->raster, nullptr);
    EXPECT_TRUE(p.w().logged("SavedPaintings: cannot show"));
    // Called directly because the arrow is hidden on the last page: the method must keep to the
    // range by itself.
    p.shelf().nextPage();  // no third page
    EXPECT_EQ(p.shelf().page, 1);
    p.w().click("Canvas/PaintingsPanel/Card/Previous");
    EXPECT_EQ(p.shelf().page, 0);

    // Down to one page, by deleting: the arrows go.
    for (int i = 0; i < 3; ++i) {
        // Index 0 each time, since the remaining pictures move up after each delete.
        // confirmDelete() acts on the picture askDelete() chose, so the two go in this order.
        p.shelf().askDelete(0);
        p.shelf().confirmDelete();
    }
    // 11 - 3 = 8 exactly fills one page, the edge where a wrong page count would still offer an
    // empty second page.
    EXPECT_EQ(p.shelf().files.size(), 8u);
    EXPECT_EQ(arrows(), std::pair(false, false));
}

}  // namespace
}  // namespace tumbletop
