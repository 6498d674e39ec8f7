/*
 * Checks how picture names are turned into drawable entries, first with small JSON texts and then
 * with the packaged catalogue. The small cases load a text into an ArtCatalogue, look at the
 * entries that survive and, where complaints matter, count the lines caught by a Logged. Together
 * they fix the line between a bad entry, which costs only itself, and a bad document, which
 * changes nothing. The last cases load the real file through a fixture and look for the names that
 * the vocabulary table and the games need.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/art/ArtCatalogue.h"
#include "engine/art/WordTable.h"
#include "tests/content/ContentPaths.h"

namespace engine::art {
namespace {

// Collects a catalogue's complaints. The sink holds a pointer to this object, so a Logged must be
// declared before the catalogue that uses it and must not be moved.
struct Logged {
    std::vector<std::string> lines;
    LogSink sink() {
        // The line is copied into a string because a view need not stay valid after the call.
        return [this](std::string_view line) { lines.emplace_back(line); };
    }
};

TEST(ArtCatalogue, ReadsTheThreeKinds) {
    ArtCatalogue art;
    ASSERT_TRUE(art.loadJson(R"({
    "animal/sheep": "🐑",
    "letter/A": {"text": "A"},
    "dice/3": {"procedural": "die", "color": "#FFfe01", "count": 3}})"));
    EXPECT_EQ(art.size(), 3u);
    EXPECT_EQ(art.lookup("animal/sheep").kind, ArtKind::Emoji);
    EXPECT_EQ(art.lookup("animal/sheep").value, "🐑");
    EXPECT_EQ(art.lookup("letter/A").kind, ArtKind::Text);
    const ArtEntry& die = art.lookup("dice/3");
    EXPECT_EQ(die.kind, ArtKind::Procedural);
    EXPECT_EQ(die.value, "die");
    // Hex digits count in either case: FFfe01 gives 255, 254 and 1.
    EXPECT_EQ(die.color, (ArtColor{0xFF, 0xFE, 0x01}));
    EXPECT_EQ(die.count, 3);
}

TEST(ArtCatalogue, UnknownNameLogsOnceAndDrawsThePlaceholder) {
    Logged log;
    ArtCatalogue art(log.sink());
    art.loadJson(R"({"animal/sheep": "🐑"})");
    // The addresses are compared, not the contents: an unknown name gives the one shared
    // placeholder.
    EXPECT_EQ(&art.lookup("animal/unicorn"), &ArtCatalogue::placeholder());
    EXPECT_EQ(ArtCatalogue::placeholder().kind, ArtKind::Procedural);
    art.lookup("animal/unicorn");  // asked every frame by a scene: still one line
    art.lookup("animal/dragon");
    // Three lookups give two lines, one per unknown name.
    ASSERT_EQ(log.lines.size(), 2u);
    EXPECT_NE(log.lines[0].find("animal/unicorn"), std::string::npos);
}

// Seven entries go in and one comes out. Each of the other six breaks a different rule and gets
// its own line, and none of them makes the rest of the text unreadable.
TEST(ArtCatalogue, BadEntriesAreSkippedOneLineEach) {
    Logged log;
    ArtCatalogue art(log.sink());
    art.loadJson(R"({
    "good": "⭐",
    "number": 7,
    "empty_emoji": "",
    "neither": {"colour": "#000000"},
    "unknown_shape": {"procedural": "hexagon"},
    "bad_colour": {"procedural": "circle", "color": "red"},
    "too_many_pips": {"procedural": "die", "count": 12}})");
    EXPECT_EQ(art.names(), std::vector<std::string>{"good"});
    EXPECT_EQ(log.lines.size(), 6u);
    for (const auto& line : log.lines) EXPECT_NE(line.find("skipping"), std::string::npos) << line;
}

// Repeats are settled before an entry is judged. "fixed" starts bad and ends good, so it is kept
// without a line. "broken" starts good and ends bad, so it is dropped, and its earlier value does
// not come back.
TEST(ArtCatalogue, ANameGivenTwiceKeepsItsLastEntry) {
    Logged log;
    ArtCatalogue art(log.sink());
    ASSERT_TRUE(art.loadJson(R"({
    "fixed": "", "fixed": "⭐",
    "broken": "⭐", "broken": {"procedural": "hexagon"},
    "twice": {"text": "A"}, "twice": {"procedural": "ring"}})"));
    // names() comes back in alphabetical order, which the expected lists here and below rely on.
    EXPECT_EQ(art.names(), (std::vector<std::string>{"fixed", "twice"}));
    EXPECT_EQ(art.lookup("twice").value, "ring");
    ASSERT_EQ(log.lines.size(), 1u) << "only the entry that stays bad is reported";
    EXPECT_NE(log.lines[0].find("broken"), std::string::npos);
}

// A "text" that is no string counts as absent, so the entry falls back to its shape. A colour or
// count of the wrong kind makes the entry bad, even 3.0, which equals a valid count. The value
// 4294967299 is 2^32 + 3 and would turn into a valid 3 if it were cut to 32 bits.
TEST(ArtCatalogue, FieldsOfTheWrongKindCountAsAbsentOrBad) {
    ArtCatalogue art;
    ASSERT_TRUE(art.loadJson(R"({
    "text_not_a_string": {"text": {"a": "A"}, "procedural": "ring"},
    "deep_extra": {"procedural": "star", "extra": {"deep": [1, {"text": "X"}]}},
    "colour_in_a_list": {"procedural": "circle", "color": ["#FFFFFF"]},
    "pips_as_text": {"procedural": "die", "count": "3"},
    "pips_as_fraction": {"procedural": "die", "count": 3.0},
    "pips_past_an_int": {"procedural": "die", "count": 4294967299},
    "entry_in_a_list": [{"text": "A"}]})"));
    EXPECT_EQ(art.names(), (std::vector<std::string>{"deep_extra", "text_not_a_string"}));
    EXPECT_EQ(art.lookup("text_not_a_string").kind, ArtKind::Procedural);
    // Unknown fields are ignored, and the "text" nested inside one is not taken for the entry's
    // own.
    EXPECT_EQ(art.lookup("deep_extra").value, "star");
}

// A load takes effect as a whole or not at all. Each failed load here leaves ui/star in place and
// writes one line, five in total.
TEST(ArtCatalogue, UnreadableFileKeepsThePreviousPictures) {
    Logged log;
    ArtCatalogue art(log.sink());
    art.loadJson(R"({"ui/star": "⭐"})");
    EXPECT_FALSE(art.loadJson("[1, 2]"));
    EXPECT_FALSE(art.loadJson("{broken"));
    EXPECT_FALSE(art.loadJson(R"("ui/star")"));
    // The object is complete before the stray text, yet ui/heart must not be taken over.
    EXPECT_FALSE(art.loadJson(R"({"ui/heart": "❤️"} trailing)"));
    EXPECT_FALSE(art.loadFile("no/such/catalogue.json"));
    EXPECT_TRUE(art.contains("ui/star"));
    EXPECT_FALSE(art.contains("ui/heart"));
    EXPECT_EQ(log.lines.size(), 5u);
}

class RealCatalogue : public ::testing::Test {
protected:
    // A fatal failure in SetUp makes gtest skip the test's body, so the cases below can count on a
    // loaded catalogue.
    void SetUp() override { ASSERT_TRUE(art.loadFile(content::assetsDir() / "art" / "catalogue.json")); }
    // Declared before `art`, whose initialiser takes its sink. Members are built in this order and
    // destroyed in reverse.
    Logged log;
    ArtCatalogue art{log.sink()};
};

TEST_F(RealCatalogue, LoadsWithoutComplaint) {
    // front() is evaluated only when the check fails, and then there is at least one line.
    EXPECT_TRUE(log.lines.empty()) << log.lines.front();
    EXPECT_GT(art.size(), 300u);
}

TEST_F(RealCatalogue, HasEveryPictureTheVocabularyGameShows) {
    const auto table = WordTable::load(content::assetsDir() / "vocabulary" / "words.json", {});
    // The table is optional, so it must be checked before the loop reads through it.
    ASSERT_TRUE(table.has_value());
    for (const WordCategory& category : table->categories()) {
        for (const WordEntry& entry : category.entries) {
            EXPECT_TRUE(art.contains(entry.picture)) << "category " << category.number << ": " << entry.picture;
        }
    }
}

TEST_F(RealCatalogue, HasThePicturesTheHubAndGamesRelyOn) {
    const char* names[] = {"flag/cn",        "flag/gb",        "flag/es",
                           "flag/fr",        "flag/de",        "flag/pt",
                           "flag/it",        "language/1",     "language/2",
                           "language/3",     "language/4",     "language/5",
                           "language/6",     "game/quiz",      "game/differences",
                           "game/xylophone", "game/airhockey", "game/odd_one_out",
                           "game/shapes",    "game/dots",      "game/patterns",
                           "game/math",      "game/maze",      "game/balls",
                           "game/paint",     "game/jump",      "game/patterns_math",
                           "game/languages", "game/music",     "ui/star",
                           "ui/heart",       "ui/trophy",      "ui/lock",
                           "ui/parent",      "ui/gear",        "ui/back",
                           "ui/play",        "ui/pause",       "ui/check",
                           "ui/cross",       "ui/question",    "object/key",
                           "object/house",   "object/ball",    "nature/tree",
                           "nature/flower",  "nature/sun",     "nature/cloud",
                           "dice/1",         "dice/9",         "numeral/0",
                           "numeral/9",      "letter/A",       "letter/Z"};
    for (const char* name : names) EXPECT_TRUE(art.contains(name)) << name;
    // The picture for language 1 must be the same as the one for flag/cn.
    EXPECT_EQ(art.lookup("language/1").value, art.lookup("flag/cn").value);
}

}  // namespace
}  // namespace engine::art
