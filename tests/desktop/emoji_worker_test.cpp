// Emoji rendered on the worker thread are the font's own pictures, whether
// they were asked for ahead, taken without asking, or asked for, let go and
// taken later; asking ahead and then taking renders once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/art/FontLocator.h"
#include "engine/backend/sdl/EmojiFont.h"
#include "engine/backend/sdl/EmojiWorker.h"

namespace {

using engine::sdl::ArgbImage;
using engine::sdl::EmojiFont;
using engine::sdl::EmojiWorker;

const std::string kElephant = "\xF0\x9F\x90\x98", kFlag = "\xF0\x9F\x87\xAB\xF0\x9F\x87\xB7", kCat = "\xF0\x9F\x90\xB1";

ArgbImage direct(const std::string& text) {
    ArgbImage out;
    EmojiFont font(engine::art::FontLocator().emojiFont());
    EXPECT_TRUE(font.render(text, out)) << text;
    return out;
}

TEST(EmojiWorker, WhatIsTakenIsTheFontsPictureHoweverItWasAskedFor) {
    EmojiWorker worker(engine::art::FontLocator().emojiFont());
    ASSERT_TRUE(worker.fontOpen());
    // Asked ahead in one order and taken in another, as a painter that skips hidden pictures would.
    for (const std::string& text : {kElephant, kFlag, kCat}) worker.ask(text);
    for (const std::string& text : {kCat, kElephant, kFlag}) {
        ArgbImage got;
        ASSERT_TRUE(worker.take(text, got)) << text;
        const ArgbImage want = direct(text);
        EXPECT_EQ(got.width, want.width);
        EXPECT_EQ(got.height, want.height);
        EXPECT_EQ(got.pixels, want.pixels) << text;
    }
    EXPECT_EQ(worker.rendered(), 3u) << "asking twice, or asking then taking, renders once";

    worker.ask(kCat);
    worker.ask(kCat);
    worker.forgetUntaken();  // not drawn after all
    ArgbImage again;
    ASSERT_TRUE(worker.take(kCat, again));  // never asked for now: rendered on the spot
    EXPECT_EQ(again.pixels, direct(kCat).pixels);

    ArgbImage none;
    EXPECT_FALSE(worker.take("\ue000", none)) << "a character the font lacks is no picture";
    for (int i = 0; i < 20; ++i) worker.ask(std::string(1, static_cast<char>('a' + i)));
}  // closing with work queued neither hangs nor renders into a worker that is gone

TEST(EmojiWorker, WithoutTheFontNothingIsDrawnAndNothingWaitsForever) {
    EmojiWorker worker("/no/such/font.ttf");
    worker.ask(kElephant);
    EXPECT_FALSE(worker.fontOpen());
    ArgbImage out;
    EXPECT_FALSE(worker.take(kElephant, out));
    EXPECT_FALSE(worker.take(kCat, out));
    EXPECT_TRUE(out.pixels.empty());
}

}  // namespace
