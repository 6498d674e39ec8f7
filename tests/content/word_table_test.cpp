/*
 * Loads the shipped vocabulary table and small JSON texts built in memory, and checks what
 * WordTable answers, caps or rejects. The log sink handed to load() and parse() fills a TableLog,
 * so a test can ask for silence or for exactly one line. Categories and languages count from 1 and
 * entries from 0, while the text array of a spoken word counts languages from 0. The malformed and
 * bounded cases start from a valid table and replace its first category, its names or its length.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/art/WordTable.h"
#include "tests/content/ContentPaths.h"

namespace engine::art {
namespace {

// The sink captures this object's address, so the log must stay in place and outlive the call it
// is given to. Each line is copied into a string, since a string_view owns nothing.
struct TableLog {
    std::vector<std::string> lines;
    LogSink sink() {
        return [this](std::string_view line) { lines.emplace_back(line); };
    }
};

WordTable loadRealTable() {
    TableLog log;
    auto table = WordTable::load(content::assetsDir() / "vocabulary" / "words.json", log.sink());
    // The message after << is evaluated only when the check fails, so front() is not called on an
    // empty log.
    EXPECT_TRUE(log.lines.empty()) << log.lines.front();
    // value() throws when the load gave no table, which ends the calling test there instead of
    // letting it query nothing.
    return table.value();
}

TEST(WordTable, RealTableHasEveryCategoryAndVoiceFolder) {
    const WordTable table = loadRealTable();
    // Both arrays are read at c - 1, so they need an item for each category up to kCategoryCount.
    // They differ only at category 4, with 10 entries but 26 spoken words.
    const int entries[] = {10, 10, 26, 10, 10, 15, 17, 34};
    const int voices[] = {10, 10, 26, 26, 10, 15, 17, 34};  // folder 4 says 0..25
    for (int c = 1; c <= kCategoryCount; ++c) {
        // ASSERT rather than EXPECT, because the next line dereferences the pointer.
        ASSERT_NE(table.category(c), nullptr);
        EXPECT_EQ(table.category(c)->entries.size(), size_t(entries[c - 1])) << "category " << c;
        EXPECT_EQ(table.spokenWords(c).size(), size_t(voices[c - 1])) << "folder " << c;
    }
}

TEST(WordTable, WordsAreKeptAsWrittenAndSpokenTrimmed) {
    const WordTable table = loadRealTable();
    // The arguments are category, language and entry. Hence word(8, 3, 6) and
    // spokenWords(8)[6].text[2] below are the same cell, first as written and then trimmed.
    EXPECT_EQ(table.word(1, 4, 1), "Bär");
    EXPECT_EQ(table.word(8, 3, 6), " grand-père");  // the leading space is part of the table
    EXPECT_EQ(table.spokenWords(8)[6].text[2], "grand-père");
    EXPECT_EQ(table.word(7, 6, 16), "peperone");
    EXPECT_EQ(table.word(3, 2, 25), " ");  // letters and numerals show a blank
    EXPECT_EQ(table.word(4, 1, 0), " ");
    EXPECT_EQ(table.spokenWords(3)[0].text[0], "A");
    EXPECT_EQ(table.spokenWords(3)[25].text[5], "Z");
    // The spoken numbers start at 0, so the index is the number itself, even past the ten entries
    // of category 4.
    EXPECT_EQ(table.spokenWords(4)[25].text[3], "25");
    EXPECT_EQ(table.category(1)->entries[0].picture, "animal/sheep");
    EXPECT_EQ(table.languageName(1), "中文");
    EXPECT_EQ(table.languageName(6), "Italiano");
}

// The queries sit just outside the ranges: categories 1 to 8, languages 1 to 6, and entries 0 to 9
// in category 1. A category comes back as null, the other queries as something empty.
TEST(WordTable, OutOfRangeQueriesGiveNothing) {
    const WordTable table = loadRealTable();
    EXPECT_EQ(table.category(0), nullptr);
    EXPECT_EQ(table.category(9), nullptr);
    EXPECT_TRUE(table.word(1, 0, 0).empty());
    EXPECT_TRUE(table.word(1, 7, 0).empty());
    EXPECT_TRUE(table.word(1, 1, -1).empty());
    EXPECT_TRUE(table.word(1, 1, 10).empty());
    EXPECT_TRUE(table.spokenWords(9).empty());
    EXPECT_TRUE(table.languageName(0).empty());
}

TEST(WordTable, ResourcePathFollowsTheSoundsLayout) {
    EXPECT_EQ(WordTable::resourcePath(1, 2, 3), "sounds/1/2/translate_tts.3");
    EXPECT_EQ(WordTable::resourcePath(4, 6, 25), "sounds/4/6/translate_tts.25");
}

// A valid table of eight one-word categories, with one part replaceable.
std::string tableWith(const std::string& names, const std::string& firstCategory, int categories = 8) {
    // The first category is pasted in as it stands, so a caller can pass two joined by a comma, or
    // one with another number.
    std::string text = R"({"language_names": )" + names + R"(, "categories": [)" + firstCategory;
    // Numbering goes on from 2, so a count of 7 leaves out category 8 and nothing else.
    for (int c = 2; c <= categories; ++c) {
        text += R"(, {"category": )" + std::to_string(c) +
                R"(, "name": "x", "entries": [{"picture": "p", "words": ["a","b","c","d","e","f"]}]})";
    }
    return text + "]}";
}
const std::string kNames = R"(["1","2","3","4","5","6"])";
const std::string kGoodFirst =
    R"({"category": 1, "name": "x", "entries": [{"picture": "p", "words": ["a","b","c","d","e","f"]}]})";

TEST(WordTable, MalformedTablesAreRejectedWithOneLine) {
    struct Case {
        const char* what;
        std::string json;
        const char* mentions;
    };
    // The text in the last column ties the rejection to its cause. In the "category nine" row
    // category 1 is absent too, yet the one line must be about the 9.
    const Case cases[] = {
        {"not json", "{oops", "word table unusable"},
        {"five language names", tableWith(R"(["1","2","3","4","5"])", kGoodFirst), "language names"},
        {"five words",
         tableWith(kNames,
                   R"({"category": 1, "name": "x", "entries": [{"picture": "p", "words": ["a","b","c","d","e"]}]})"),
         "category 1 entry 0"},
        {"category missing", tableWith(kNames, kGoodFirst, 7), "category 8 is missing"},
        {"category twice", tableWith(kNames, kGoodFirst + "," + kGoodFirst), "appears twice"},
        {"category nine", tableWith(kNames, R"({"category": 9, "name": "x", "entries": []})"), "category 9"},
        {"no entries", tableWith(kNames, R"({"category": 1, "name": "x", "entries": []})"), "no entries"},
    };
    for (const Case& c : cases) {
        // A fresh log for each case, or the count of one line below would include earlier cases.
        TableLog log;
        EXPECT_FALSE(WordTable::parse(c.json, log.sink()).has_value()) << c.what;
        ASSERT_EQ(log.lines.size(), 1u) << c.what;
        EXPECT_NE(log.lines[0].find(c.mentions), std::string::npos) << c.what << ": " << log.lines[0];
    }
}

TEST(WordTable, BlankCategoriesSpeakTheirLettersOrNumbers) {
    // "ÄB" is three bytes in UTF-8 but two letters, so a split by byte would give three spoken
    // words instead of two.
    const std::string letters =
        R"({"category": 1, "name": "x", "blank_word": " ", "pictures": ["a", "b"], "voices": {"letters": "ÄB"}})";
    TableLog log;
    const auto table = WordTable::parse(tableWith(kNames, letters), log.sink());
    ASSERT_TRUE(table.has_value()) << log.lines.front();
    // An entry out of range would give an empty string, so the blank also proves that the second
    // picture became an entry.
    EXPECT_EQ(table->word(1, 3, 1), " ");
    ASSERT_EQ(table->spokenWords(1).size(), 2u);
    EXPECT_EQ(table->spokenWords(1)[0].text[0], "Ä");  // split by character, not by byte

    const std::string numbers =
        R"({"category": 1, "name": "x", "blank_word": " ", "pictures": ["a"], "voices": {"numbers_up_to": 3}})";
    const auto counted = WordTable::parse(tableWith(kNames, numbers), log.sink());
    ASSERT_TRUE(counted.has_value());
    // The upper number is included and counting starts at 0: a limit of 3 gives 0, 1, 2, 3, four
    // spoken words for a single picture.
    ASSERT_EQ(counted->spokenWords(1).size(), 4u);
    EXPECT_EQ(counted->spokenWords(1)[3].text[4], "3");
}

// Counts the file gives are bounded: a slip of a few zeros keeps the table
// with the limit and one line; what is no count at all rejects the table.
TEST(WordTable, CountsFromTheFileAreBoundedWithOneLine) {
    struct Case {
        const char* voices;
        std::size_t spoken;  // 0 with `kept` false: no table
        bool kept;
        const char* mentions;  // the one log line, or "" for none
    };
    // A highest number of 999 means 1000 spoken words, 0 to 999. The values 1e30 and
    // 99999999999999999999 do not fit a 64-bit integer, so they have to be capped before any
    // conversion to one. 1e400 is too large even for a double and fails like text that is not
    // JSON.
    const Case cases[] = {
        {R"({"numbers_up_to": 25})", 26, true, ""},
        {R"({"numbers_up_to": 1e8})", kMaxSpokenPerFolder, true,
         "numbers_up_to 100000000.0 is above the limit of 999; using 999"},
        {R"({"numbers_up_to": 1e30})", kMaxSpokenPerFolder, true, "above the limit"},
        {R"({"numbers_up_to": 99999999999999999999})", kMaxSpokenPerFolder, true, "above the limit"},
        {R"({"numbers_up_to": -1})", 0, false, "numbers_up_to is not a whole number"},
        {R"({"numbers_up_to": 2.5})", 0, false, "numbers_up_to is not a whole number"},
        {R"({"numbers_up_to": "25"})", 0, false, "numbers_up_to is not a number"},
        {R"({"numbers_up_to": 1e400})", 0, false, "word table unusable"},
        {R"({"letters": ""})", 0, true, "category 1 has an empty letters string"},
    };
    for (const Case& c : cases) {
        const std::string category =
            R"({"category": 1, "name": "x", "blank_word": " ", "pictures": ["a"], "voices": )" + std::string(c.voices) +
            "}";
        TableLog log;
        const auto table = WordTable::parse(tableWith(kNames, category), log.sink());
        EXPECT_EQ(table.has_value(), c.kept) << c.voices;
        if (table) {
            EXPECT_EQ(table->spokenWords(1).size(), c.spoken) << c.voices;
        }
        // An empty `mentions` asks for a silent log, and the continue keeps such a case from the
        // one-line check below.
        if (*c.mentions == 0) {
            EXPECT_TRUE(log.lines.empty()) << c.voices << ": " << log.lines.front();
            continue;
        }
        ASSERT_EQ(log.lines.size(), 1u) << c.voices;
        EXPECT_NE(log.lines[0].find(c.mentions), std::string::npos) << c.voices << ": " << log.lines[0];
    }

    // The limit for letters is a count, 1000, where the one for numbers is the highest number,
    // 999, because 0 is spoken too.
    const std::string many(3000, 'A');
    TableLog log;
    const auto table = WordTable::parse(
        tableWith(kNames,
                  R"({"category": 1, "name": "x", "blank_word": " ", "pictures": ["a"], "voices": {"letters": ")" +
                      many + R"("}})"),
        log.sink());
    ASSERT_TRUE(table.has_value());
    EXPECT_EQ(table->spokenWords(1).size(), static_cast<std::size_t>(kMaxSpokenPerFolder));
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("3000 letters, above the limit of 1000"), std::string::npos) << log.lines[0];
}

TEST(WordTable, AFileFarLargerThanATableIsRefusedUnread) {
    // Named by the process: a sanitizer build's tests may run beside the plain build's.
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("tumbletop-huge-words-" + std::to_string(::getpid()) + ".json");
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before load() looks at it. One byte over the limit is enough.
    std::ofstream(file) << std::string(kMaxTableBytes + 1, ' ');
    TableLog log;
    EXPECT_FALSE(WordTable::load(file, log.sink()).has_value());
    // Removed before the ASSERT, which would return early and leave the file behind.
    std::filesystem::remove(file);
    ASSERT_EQ(log.lines.size(), 1u);
    // Spaces alone are no valid JSON either, so only this message shows that the size was the
    // reason.
    EXPECT_NE(log.lines[0].find("is larger than 1024 KB"), std::string::npos) << log.lines[0];
}

}  // namespace
}  // namespace engine::art
