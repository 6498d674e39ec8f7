// Painted rasters and their PNG files: what changed since a revision, a PNG
// that reads back as it was written, and files the decoder must refuse.
#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "engine/render/Raster.h"
#include "engine/resources/Png.h"

namespace {

using engine::PixelRect;
using engine::Raster;

// Exercises the change tracking of a raster and the writing, reading and shrinking of PNG
// pictures, all in memory. The raster test keeps revision numbers and asks what changed after
// each. The PNG tests build their pictures from simple formulas, so a misplaced pixel or channel
// shows up as a difference, and they damage encoded files to see that the decoder gives a reason.
TEST(Raster, TellsEachReaderWhatChangedSinceTheRevisionItSaw) {
    Raster r(100, 50);
    const std::uint64_t start = r.revision();
    EXPECT_TRUE(r.changedSince(start).empty());
    EXPECT_EQ(r.changedSince(0), (PixelRect{0, 0, 100, 50}));  // a new reader takes everything
    r.markChanged({10, 10, 5, 5});
    const std::uint64_t middle = r.revision();
    r.markChanged({40, 20, 10, 2});
    r.markChanged({95, 45, 20, 20});  // clipped to the raster
    // The answer is one rectangle around all the marks: the last is cut to 95..100 by 45..50, so
    // the union runs from 10,10 to 100,50, which is 90 by 40.
    EXPECT_EQ(r.changedSince(start), (PixelRect{10, 10, 90, 40}));
    EXPECT_EQ(r.changedSince(middle), (PixelRect{40, 20, 60, 30}));
    for (int i = 0; i < 1000; ++i) r.set(i % 100, 0, 1);
    EXPECT_EQ(r.changedSince(middle), (PixelRect{0, 0, 100, 50}));  // too old: the whole raster
}

// Gives each channel its own formula, so swapped channels or rows do not compare equal. The casts
// wrap at 256: x = 37 gives red 259, stored as 3.
engine::RgbaImage gradient(int w, int h) {
    engine::RgbaImage image{w, h, std::vector<std::uint8_t>(static_cast<std::size_t>(w * h * 4))};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            std::uint8_t* p = &image.pixels[static_cast<std::size_t>((y * w + x) * 4)];
            p[0] = static_cast<std::uint8_t>(x * 7);
            p[1] = static_cast<std::uint8_t>(y * 13);
            p[2] = static_cast<std::uint8_t>((x * y) % 251);
            p[3] = static_cast<std::uint8_t>(255 - x);
        }
    return image;
}

// Bytes that deflate cannot pack: the file outgrows the pieces its data is packed in.
engine::RgbaImage noise(int w, int h) {
    engine::RgbaImage image{w, h, std::vector<std::uint8_t>(static_cast<std::size_t>(w * h * 4))};
    std::uint32_t state = 12345;
    for (std::uint8_t& b : image.pixels) b = static_cast<std::uint8_t>((state = state * 1664525u + 1013904223u) >> 24);
    return image;
}

TEST(Png, ReadsBackExactlyWhatItWrote) {
    for (const engine::RgbaImage& image : {gradient(1, 1), gradient(37, 23), gradient(256, 3), noise(300, 200)}) {
        std::string error;
        auto back = engine::decodePng(engine::encodePng(image), &error);
        ASSERT_TRUE(back) << error;
        EXPECT_EQ(*back, image);
    }
    EXPECT_GT(engine::encodePng(noise(300, 200)).size(), 200000u);
}

TEST(Png, RefusesDamagedOrUnsupportedFilesWithAReason) {
    const std::vector<std::uint8_t> good = engine::encodePng(gradient(20, 10));
    // True only when there is no picture and the error text is filled in; taking the file by value
    // leaves the good copy untouched.
    auto refused = [](std::vector<std::uint8_t> file) {
        std::string error;
        const bool read = engine::decodePng(file, &error).has_value();
        return !read && !error.empty();
    };
    std::vector<std::uint8_t> flipped = good;
    flipped[good.size() / 2] ^= 0x40;  // inside the picture data: its checksum no longer fits
    std::vector<std::uint8_t> sixteenBit = good;
    // Skips the 8-byte signature, the chunk's 8 bytes of length and type, and 8 bytes of width and
    // height, which leads to byte 24.
    sixteenBit[8 + 8 + 8] = 16;  // the header's bit depth
    EXPECT_TRUE(refused({}));
    EXPECT_TRUE(refused({'G', 'I', 'F', '8', '9', 'a', 0, 0}));
    // Cuts off the 12-byte end chunk and the last 8 bytes of the chunk before it.
    EXPECT_TRUE(refused(std::vector<std::uint8_t>(good.begin(), good.end() - 20)));
    EXPECT_TRUE(refused(flipped));
    EXPECT_TRUE(refused(sixteenBit));
}

// Decoding row by row into the small picture gives what shrinking the whole
// decoded picture gives, pixel for pixel; a picture that fits stays whole.
TEST(Png, DecodesStraightToTheShrunkSizeAsShrinkingTheWholeDoes) {
    const glm::ivec2 cases[][2] = {
        {{37, 23}, {10, 10}}, {{256, 3}, {16, 16}}, {{5, 200}, {3, 50}}, {{99, 98}, {1, 1}},
        {{64, 64}, {64, 20}}, {{20, 10}, {40, 40}}, {{1, 1}, {1, 1}},
    };
    for (const auto& [picture, box] : cases) {
        SCOPED_TRACE(::testing::Message() << picture.x << "x" << picture.y << " into " << box.x << "x" << box.y);
        const engine::RgbaImage image = gradient(picture.x, picture.y);
        const std::vector<std::uint8_t> file = engine::encodePng(image);
        std::string error;
        auto small = engine::decodePngShrunk(file, box.x, box.y, &error);
        ASSERT_TRUE(small) << error;
        EXPECT_EQ(*small, engine::shrinkToFit(image, box.x, box.y));
        EXPECT_EQ(engine::pngSize(file.data(), 33), picture);
    }
    const std::vector<std::uint8_t> good = engine::encodePng(gradient(20, 10));
    EXPECT_FALSE(engine::decodePngShrunk(std::vector<std::uint8_t>(good.begin(), good.end() - 20), 5, 5));
    EXPECT_FALSE(engine::pngSize(good.data(), 32));
}

TEST(Png, ShrinksByAveragingAndKeepsTheShape) {
    engine::RgbaImage image{4, 2, std::vector<std::uint8_t>(32, 0)};
    // The width is even, so i % 2 is the column's parity in both rows.
    for (int i = 0; i < 8; ++i) image.pixels[static_cast<std::size_t>(i * 4)] = i % 2 ? 200 : 100;  // columns alternate
    const engine::RgbaImage small = engine::shrinkToFit(image, 2, 2);
    ASSERT_EQ(small.width, 2);
    // Halving 4 to fit the width of 2 also halves the height, giving 2 by 1 rather than filling
    // the 2 by 2 limit.
    ASSERT_EQ(small.height, 1);
    // Each result pixel covers a 2 by 2 block: (100 + 200 + 100 + 200) / 4 = 150.
    EXPECT_EQ(small.pixels[0], 150);
    // A picture already within the limits comes back unchanged and is not enlarged.
    EXPECT_EQ(engine::shrinkToFit(image, 10, 10), image);
}

}  // namespace
