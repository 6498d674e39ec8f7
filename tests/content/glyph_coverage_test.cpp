// Every picture and word the games draw must exist in the fonts we ship: a
// missing glyph would show as an empty box to a child who cannot read yet.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/art/ArtCatalogue.h"
#include "engine/art/FontLocator.h"
#include "engine/art/WordTable.h"
#include "tests/content/ContentPaths.h"
#include "tools/artcheck/GlyphCheck.h"

namespace tumbletop::artcheck {
namespace {

namespace art = engine::art;

// Provides the paths of both real fonts. Tests that cannot find them stop in SetUp instead of
// reporting every glyph as missing.
class GlyphCheck : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(emojiFont.empty());
        ASSERT_FALSE(textFont.empty());
    }
    // Must stay above the two paths, whose initialisers call it. They are filled while the fixture
    // is built, before SetUp checks them.
    art::FontLocator fonts;
    std::filesystem::path emojiFont = fonts.emojiFont(), textFont = fonts.textFont();
};

TEST_F(GlyphCheck, EveryPictureAndWordWeShipIsDrawable) {
    art::ArtCatalogue catalogue;
    ASSERT_TRUE(catalogue.loadFile(content::assetsDir() / "art" / "catalogue.json"));
    const auto table = art::WordTable::load(content::assetsDir() / "vocabulary" / "words.json", {});
    ASSERT_TRUE(table.has_value());
    std::vector<std::string> texts;
    for (const art::WordCategory& category : table->categories()) {
        // The words of every language go into one list, since the same text font has to draw them
        // all.
        for (const art::WordEntry& entry : category.entries)
            texts.insert(texts.end(), entry.words.begin(), entry.words.end());
    }
    // Languages are numbered from 1, so the last number is included.
    for (int k = 1; k <= art::kLanguageCount; ++k) texts.emplace_back(table->languageName(k));

    // Each problem is a failure of its own, so one run lists every glyph that is missing.
    for (const auto& problem : findMissingGlyphs(catalogue, texts, emojiFont, textFont)) ADD_FAILURE() << problem;
}

// Mixes entries that can be drawn with ones that fail in different ways, and only the latter may
// be reported. U+E000 and U+E001 are private-use code points, which have no standard character.
TEST_F(GlyphCheck, NamesEachEntryTheFontsCannotDraw) {
    art::ArtCatalogue catalogue;
    ASSERT_TRUE(catalogue.loadJson(R"({
        "fine/sheep": "🐑",
        "fine/flag": "🇪🇸",
        "fine/letter": {"text": "Œ"},
        "bad/private": "\ue000",
        "bad/flag": "🇿🇿",
        "bad/pieces": "🐑‍🐻",
        "bad/text": {"text": "\ue000"}})"));
    // Only the second character of the last text is missing, and the message must name that one.
    const std::vector<std::string> texts = {"Bär", "œuf", "x\ue001"};

    const auto problems = findMissingGlyphs(catalogue, texts, emojiFont, textFont);
    // Catalogue entries come first in alphabetical order, not in the order of the JSON, and the
    // loose texts follow.
    const char* expected[] = {"bad/flag: not a flag", "bad/pieces: the emoji font draws it as separate pieces",
                              "bad/private: U+E000 is not in the emoji font",
                              "bad/text: U+E000 is not in the text font",
                              "\"x\ue001\": U+E001 is not in the text font"};
    ASSERT_EQ(problems.size(), std::size(expected)) << ::testing::PrintToString(problems);
    for (size_t i = 0; i < problems.size(); ++i) {
        // rfind with position 0 tests whether the message starts with the expected text. Whatever
        // follows is left open.
        EXPECT_EQ(problems[i].rfind(expected[i], 0), 0u) << problems[i];
    }
}

// Even with nothing to draw, a font that cannot be opened is reported, and just once.
TEST_F(GlyphCheck, AFontThatCannotBeOpenedIsTheProblem) {
    art::ArtCatalogue catalogue;
    const auto problems = findMissingGlyphs(catalogue, {}, "no/such/emoji.ttf", textFont);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("cannot open the emoji font"), std::string::npos);
}

}  // namespace
}  // namespace tumbletop::artcheck
