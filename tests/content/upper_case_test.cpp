// Words in capitals, as the vocabulary game shows them.
#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <string>

#include "engine/art/UpperCase.h"
#include "engine/art/WordTable.h"
#include "tests/content/ContentPaths.h"

namespace engine::art {
namespace {

TEST(UpperCase, AccentsLigaturesAndTheSharpS) {
    struct Case {
        const char* word;
        const char* shown;
    };
    const Case cases[] = {
        {"Bär", "BÄR"},
        {"weiß", "WEISS"},  // the sharp s is written SS in capitals (not the capital ẞ)
        {"Großmutter", "GROSSMUTTER"},
        {"Fuß", "FUSS"},
        {"œuf", "ŒUF"},
        {"éléphant", "ÉLÉPHANT"},
        {"piña", "PIÑA"},
        {"maçã", "MAÇÃ"},
        {"iglù", "IGLÙ"},
        {" grand-père", " GRAND-PÈRE"},  // the leading space stays
        {"dedos dos pés", "DEDOS DOS PÉS"},
        {"", ""},
        {"ABC 12", "ABC 12"},
    };
    for (const Case& c : cases) EXPECT_EQ(upperCase(c.word), c.shown) << c.word;
}

TEST(UpperCase, TextThatIsNotUtf8ComesBackUnchanged) {
    const std::string broken = "b\xC3\x28r";
    EXPECT_EQ(upperCase(broken), broken);
}

// Every word of the vocabulary table, checked against capitals spelt out by
// hand: ASCII letters by the C library, the other letters from this list.
// A new letter in the table fails here until its capital is added.
TEST(UpperCase, EveryWordOfTheVocabularyTable) {
    const std::map<std::string, std::string> capitals = {
        {"ß", "SS"}, {"à", "À"}, {"á", "Á"}, {"â", "Â"}, {"ã", "Ã"}, {"ä", "Ä"}, {"ç", "Ç"}, {"è", "È"},
        {"é", "É"},  {"ê", "Ê"}, {"í", "Í"}, {"ñ", "Ñ"}, {"ó", "Ó"}, {"ô", "Ô"}, {"ö", "Ö"}, {"ù", "Ù"},
        {"ú", "Ú"},  {"ü", "Ü"}, {"œ", "Œ"}, {"Ä", "Ä"}, {"Ü", "Ü"}, {"Ö", "Ö"}, {"É", "É"}};
    const auto table = WordTable::load(content::assetsDir() / "vocabulary" / "words.json", {});
    ASSERT_TRUE(table.has_value());
    int checked = 0;
    for (const WordCategory& category : table->categories()) {
        for (const WordEntry& entry : category.entries) {
            for (const std::string& word : entry.words) {
                std::string expected;
                bool known = true;
                for (std::size_t i = 0; i < word.size();) {
                    const auto b = static_cast<unsigned char>(word[i]);
                    if (b < 0x80) {
                        expected += static_cast<char>(std::toupper(b));
                        ++i;
                        continue;
                    }
                    const std::size_t len = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : 2;
                    auto capital = capitals.find(word.substr(i, len));
                    if (capital == capitals.end()) {
                        ADD_FAILURE() << "no capital listed for the letter " << word.substr(i, len) << " of " << word;
                        known = false;
                        break;
                    }
                    expected += capital->second;
                    i += len;
                }
                if (!known) continue;
                EXPECT_EQ(upperCase(word), expected) << "category " << category.number;
                ++checked;
            }
        }
    }
    EXPECT_GT(checked, 0);
}

}  // namespace
}  // namespace engine::art
