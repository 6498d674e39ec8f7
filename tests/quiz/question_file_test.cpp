/*
 * Checks how QuestionFile turns comma-separated text into question records, first on texts made up
 * here, then on the two question files found under TUMBLETOP_ASSETS. One table of cases runs
 * through both ReadFetchedText and ReadFile, because the two may split the same bytes into
 * different lines. Further tests pin down the diagnostics, the byte-order mark, refused files,
 * broken UTF-8 and trimming. The last fixture looks at the raw bytes first, then reads the same
 * file through ReadFile and judges length, repeats and the balance of answers.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "quiz/QuestionFile.h"

namespace {

namespace fs = std::filesystem;
using QuestionFile::Kind;
using QuestionFile::Record;

// A file written for one test, removed with it.
class TempFile {
public:
    explicit TempFile(const std::string& bytes) {
        // The process id keeps test programs running side by side apart; the counter does the same
        // for files within one process.
        static int counter = 0;
        path_ = fs::temp_directory_path() /
                ("question_file_test_" + std::to_string(::getpid()) + "_" + std::to_string(counter++) + ".csv");
        // The unnamed stream is closed at the end of this statement, so the bytes are written
        // before a test opens the path. Binary mode keeps CR and LF as given.
        std::ofstream(path_, std::ios::binary) << bytes;
    }
    ~TempFile() { fs::remove(path_); }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

// One input with the records expected on either path. The number of diagnostics must be the same
// on both.
struct ReaderCase {
    // Becomes part of the test's name, so it must be unique and hold only ASCII letters, digits
    // and underscores.
    const char* name;
    Kind kind;
    std::string text;
    std::vector<Record> fromUrl;   // fetched text, split at LF only
    std::vector<Record> fromFile;  // file lines, any break dropped
    // Counts records skipped as unusable. Blank lines are dropped without a diagnostic.
    std::size_t diagnostics;
};

// The static inside the function is built on first call, so the table is ready when the suite is
// instantiated during static initialization.
const std::vector<ReaderCase>& ReaderCases() {
    static const std::vector<ReaderCase> cases = {
        {"HeaderLikeFirstLineIsAQuestion",
         Kind::TrueFalse,
         "Question_L,Answer_L,Question_R,Answer_R\n猫会飞吗,F,鱼会游泳吗,T\n",
         {{"Question_L", "Answer_L", "Question_R", "Answer_R"}, {"猫会飞吗", "F", "鱼会游泳吗", "T"}},
         {{"Question_L", "Answer_L", "Question_R", "Answer_R"}, {"猫会飞吗", "F", "鱼会游泳吗", "T"}},
         0},
        {"BlankAndWhiteSpaceLinesAreSkippedFieldsStayUntrimmed",
         Kind::TrueFalse,
         "\n   \n\t\n a ,T,b,F\n\xE3\x80\x80\n\t \n",
         {{" a ", "T", "b", "F"}},
         {{" a ", "T", "b", "F"}},
         0},
        {"CrLfKeepsTheCrOnlyOnTheUrlPath",
         Kind::TrueFalse,
         "a,T,b,F\r\nc,F,d,T\r\n",
         {{"a", "T", "b", "F\r"}, {"c", "F", "d", "T\r"}},
         {{"a", "T", "b", "F"}, {"c", "F", "d", "T"}},
         0},
        {"LoneCrEndsALineOnlyOnTheFilePath",
         Kind::TrueFalse,
         "a,T,b,F\rc,F,d,T",
         {{"a", "T", "b", "F\rc", "F", "d", "T"}},
         {{"a", "T", "b", "F"}, {"c", "F", "d", "T"}},
         0},
        {"FullWidthCommaIsText",
         Kind::TrueFalse,
         "苹果，香蕉都是水果,T,一年有，十三个月,F",
         {{"苹果，香蕉都是水果", "T", "一年有，十三个月", "F"}},
         {{"苹果，香蕉都是水果", "T", "一年有，十三个月", "F"}},
         0},
        {"AsciiCommaShiftsLaterFields",
         Kind::TrueFalse,
         "苹果,香蕉都是水果,T,天是蓝的,T",
         {{"苹果", "香蕉都是水果", "T", "天是蓝的", "T"}},
         {{"苹果", "香蕉都是水果", "T", "天是蓝的", "T"}},
         0},
        {"EmptyFieldsCount",
         Kind::MultipleChoice,
         "1+1=?,,,2,,C\n",
         {{"1+1=?", "", "", "2", "", "C"}},
         {{"1+1=?", "", "", "2", "", "C"}},
         0},
        {"ThreeRecordsAndAnEmptyLastLine",
         Kind::MultipleChoice,
         "q1,a,b,c,d,A\nq2,a,b,c,d,B\nq3,a,b,c,d,C\n\n",
         {{"q1", "a", "b", "c", "d", "A"}, {"q2", "a", "b", "c", "d", "B"}, {"q3", "a", "b", "c", "d", "C"}},
         {{"q1", "a", "b", "c", "d", "A"}, {"q2", "a", "b", "c", "d", "B"}, {"q3", "a", "b", "c", "d", "C"}},
         0},
        {"ShortTrueFalseRecordIsSkipped",
         Kind::TrueFalse,
         "a,T,b\nc,F,d,T\n",
         {{"c", "F", "d", "T"}},
         {{"c", "F", "d", "T"}},
         1},
        {"MultipleChoiceNeedsSixFieldsAndALetter",
         Kind::MultipleChoice,
         "q,a,b,c,d\nq,a,b,c,d,\nq,a,b,c,d,D\n",
         {{"q", "a", "b", "c", "d", "D"}},
         {{"q", "a", "b", "c", "d", "D"}},
         2},
        {"EmptyTextGivesNoRecords", Kind::MultipleChoice, "", {}, {}, 0},
    };
    return cases;
}

class QuestionReader : public ::testing::TestWithParam<ReaderCase> {};

// Fetched text comes back byte for byte in contentText, with its CRs and blank lines, even where
// records were skipped.
TEST_P(QuestionReader, UrlPath) {
    const ReaderCase& c = GetParam();
    const auto result = QuestionFile::ReadFetchedText(c.text, c.kind, "Question/Test.csv");
    EXPECT_EQ(result.records, c.fromUrl);
    EXPECT_EQ(result.diagnostics.size(), c.diagnostics);
    EXPECT_EQ(result.contentText, c.text);
}

// contentText is not compared here, since ReadFile rebuilds it from the lines and it can differ
// from the input.
TEST_P(QuestionReader, FilePath) {
    const ReaderCase& c = GetParam();
    TempFile file(c.text);
    const auto result = QuestionFile::ReadFile(file.path(), c.kind);
    EXPECT_EQ(result.records, c.fromFile);
    EXPECT_EQ(result.diagnostics.size(), c.diagnostics);
}

INSTANTIATE_TEST_SUITE_P(Cases, QuestionReader, ::testing::ValuesIn(ReaderCases()),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST(QuestionReaderDiagnostics, NameTheSkippedLineAndTheReason) {
    const auto result = QuestionFile::ReadFetchedText("\nq,a,b,c,d\n", Kind::MultipleChoice, "Question/Ques2.csv");
    ASSERT_EQ(result.diagnostics.size(), 1u);
    EXPECT_EQ(result.diagnostics[0],
              "Skipped line 2 of Question/Ques2.csv: 5 fields, a multiple-choice record needs 6.");
}

TEST(QuestionReaderFile, ContentJoinsLinesWithLineFeedsAndDropsTheMark) {
    // The literal is in two pieces because a hex escape swallows every hex digit after it: written
    // in one piece, the letter a would become part of \xBF.
    TempFile file(
        "\xEF\xBB\xBF"
        "a,T,b,F\r\nc,F,d,T\r\n");
    const auto result = QuestionFile::ReadFile(file.path(), Kind::TrueFalse);
    EXPECT_EQ(result.contentText, "a,T,b,F\nc,F,d,T");
    ASSERT_EQ(result.records.size(), 2u);
    // If the mark were left in, it would be glued to the first field, and this would not equal a
    // plain "a".
    EXPECT_EQ(result.records[0][0], "a");
}

// A directory exists but cannot be read as a file, so it covers a different failure from the
// missing name. Both must give one diagnostic that names the path.
TEST(QuestionReaderFile, MissingOrUnreadablePathGivesAnEmptyPoolAndSaysSo) {
    const fs::path directory = fs::temp_directory_path();
    for (const fs::path& path : {directory / "no_such_question_file.csv", directory}) {
        const auto result = QuestionFile::ReadFile(path, Kind::TrueFalse);
        EXPECT_TRUE(result.records.empty());
        EXPECT_TRUE(result.contentText.empty());
        ASSERT_EQ(result.diagnostics.size(), 1u) << path;
        EXPECT_NE(result.diagnostics[0].find(path.generic_string()), std::string::npos);
    }
}

// One byte over the limit is the smallest size refused. The text is a single one-field line, which
// would earn a diagnostic as a short record too, so the wording has to be checked as well as the
// count.
TEST(QuestionReaderFile, AFileLargerThanAnyQuestionFileIsRefusedWithOneLine) {
    TempFile file(std::string(QuestionFile::kMaxFileBytes + 1, 'a'));
    const auto result = QuestionFile::ReadFile(file.path(), Kind::TrueFalse);
    EXPECT_TRUE(result.records.empty());
    ASSERT_EQ(result.diagnostics.size(), 1u);
    EXPECT_NE(result.diagnostics[0].find("is larger than 4 MB"), std::string::npos) << result.diagnostics[0];
}

TEST(QuestionReaderFile, InvalidUtf8BecomesReplacementCharacters) {
    // FF cannot start a character and C3 is followed by a comma instead of its second byte, so
    // each becomes one U+FFFD and the comma still separates fields. E4 B8 is a three-byte
    // character cut off by the line feed and becomes a single U+FFFD. Three replacements still
    // give one diagnostic.
    TempFile file("a,T,\xFF\xC3,F\xE4\xB8\n");
    const auto result = QuestionFile::ReadFile(file.path(), Kind::TrueFalse);
    ASSERT_EQ(result.records.size(), 1u);
    EXPECT_EQ(result.records[0][2], "\xEF\xBF\xBD\xEF\xBF\xBD");
    EXPECT_EQ(result.records[0][3], "F\xEF\xBF\xBD");
    EXPECT_EQ(result.diagnostics.size(), 1u);
}

// Only the ends are trimmed, and by whole UTF-8 characters: the space inside a text stays, and E3
// 80 is not taken for the ideographic space E3 80 80.
TEST(QuestionFileTrim, RemovesDotNetWhiteSpaceOnly) {
    const std::pair<std::string, std::string> cases[] = {
        {" T ", "T"},
        {"F\r", "F"},
        {"\t\r\n\v\fx\t", "x"},
        {"\xC2\xA0x\xE3\x80\x80", "x"},              // NBSP, ideographic space
        {"\xE2\x80\x83x\xE2\x80\xA9\xC2\x85", "x"},  // em space, paragraph separator, NEL
        {"\xE2\x80\x8Bx", "\xE2\x80\x8Bx"},          // zero-width space is not white space
        {"\xEF\xBB\xBFx", "\xEF\xBB\xBFx"},          // nor is the byte-order mark
        {"中 文", "中 文"},
        {"  \t ", ""},
        {"", ""},
        {"x\xE3\x80", "x\xE3\x80"},  // a cut-off character is kept as it is
    };
    for (const auto& [input, expected] : cases) {
        EXPECT_EQ(QuestionFile::trim(input), expected) << '"' << input << '"';
    }
}

// The files the app ships: every record must be usable by its duel and fit for a child.
class ShippedQuestionFile : public ::testing::Test {
protected:
    // A question a young reader gets through within the turn.
    static constexpr std::size_t kLongestQuestion = 12;

    // Characters, not bytes: UTF-8 continuation bytes do not count.
    static std::size_t characters(const std::string& text) {
        std::size_t n = 0;
        // The top two bits of a continuation byte are 10, so masking with C0 gives 80. 猫 is E7 8C
        // AB: only E7 counts, which makes one character.
        for (unsigned char c : text) n += (c & 0xC0) != 0x80 ? 1 : 0;
        return n;
    }

    static fs::path AssetPath(const char* relative) {
        const char* assets = std::getenv("TUMBLETOP_ASSETS");
        if (assets == nullptr) {
            // ADD_FAILURE marks the test as failed but carries on; the ASSERT macros cannot be
            // used in a function that returns a value.
            ADD_FAILURE() << "TUMBLETOP_ASSETS is not set; run the tests through ctest";
            return {};
        }
        return fs::path(assets) / relative;
    }

    static std::string RawBytes(const fs::path& path) {
        std::ifstream stream(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
    }

    // Works on the raw bytes because ReadFile drops the mark and the CRs, which would hide them. A
    // failed ASSERT leaves only this helper, not the calling test.
    static void ExpectPlainUtf8WithLineFeeds(const fs::path& path) {
        const std::string bytes = RawBytes(path);
        ASSERT_FALSE(bytes.empty()) << path;
        EXPECT_FALSE(bytes.starts_with("\xEF\xBB\xBF")) << "byte-order mark in " << path;
        EXPECT_EQ(bytes.find('\r'), std::string::npos) << "CR in " << path;
        EXPECT_TRUE(bytes.ends_with("\n")) << path;
    }
};

TEST_F(ShippedQuestionFile, TrueFalseRecordsAreWellFormed) {
    const fs::path path = AssetPath("Question/Ques1.csv");
    ExpectPlainUtf8WithLineFeeds(path);
    const auto result = QuestionFile::ReadFile(path, Kind::TrueFalse);
    EXPECT_TRUE(result.diagnostics.empty());
    EXPECT_GE(result.records.size(), 64u);
    std::set<std::string> questions;
    int trueAnswers[2] = {0, 0};  // the computer's side (left), the child's (right)
    for (const Record& record : result.records) {
        // Must stop the test on a wrong size, as the loop below indexes fields 0 to 3.
        ASSERT_EQ(record.size(), 4u) << record[0];
        for (std::size_t side : {0u, 1u}) {
            // Side 0 uses fields 0 and 1, side 1 fields 2 and 3: question first, then its answer.
            const std::string text = QuestionFile::trim(record[2 * side]);
            EXPECT_FALSE(text.empty());
            EXPECT_LE(characters(text), kLongestQuestion) << text;
            // Both sides share one set, so a question on the left of one record and the right of
            // another is a repeat too.
            EXPECT_TRUE(questions.insert(text).second) << "asked twice: " << text;
            const std::string answer = QuestionFile::trim(record[2 * side + 1]);
            EXPECT_TRUE(answer == "T" || answer == "F") << text << " -> '" << answer << "'";
            trueAnswers[side] += answer == "T" ? 1 : 0;
        }
    }
    // Each side as many "yes" as "no" answers, within a tenth, so that always
    // pressing one button neither wins for the child nor for the computer.
    for (std::size_t side : {0u, 1u}) {
        // With 64 records the margin of 0.05 allows 29 to 35 true answers on a side.
        const double share = trueAnswers[side] / static_cast<double>(result.records.size());
        EXPECT_NEAR(share, 0.5, 0.05) << (side == 0 ? "left" : "right") << " side";
    }
}

TEST_F(ShippedQuestionFile, MultipleChoiceRecordsAreWellFormed) {
    const fs::path path = AssetPath("Question/Ques2.csv");
    ExpectPlainUtf8WithLineFeeds(path);
    const auto result = QuestionFile::ReadFile(path, Kind::MultipleChoice);
    EXPECT_TRUE(result.diagnostics.empty());
    EXPECT_GE(result.records.size(), 84u);
    std::set<std::string> questions;
    std::map<char, int> letters;
    for (const Record& record : result.records) {
        ASSERT_EQ(record.size(), 6u) << record[0];
        EXPECT_FALSE(QuestionFile::trim(record[0]).empty());
        EXPECT_TRUE(questions.insert(record[0]).second) << "asked twice: " << record[0];
        EXPECT_LE(characters(record[0]), kLongestQuestion) << record[0];
        std::set<std::string> options;
        for (std::size_t i = 1; i <= 4; ++i) {
            // Options must already be trimmed in the file, whereas the true/false test trims its
            // fields before judging them.
            EXPECT_EQ(record[i], QuestionFile::trim(record[i])) << "stray white space in " << record[0];
            EXPECT_FALSE(record[i].empty()) << record[0];
            options.insert(record[i]);
        }
        EXPECT_EQ(options.size(), 4u) << "repeated option in " << record[0];
        // Exactly one byte, so a letter followed by a space fails here and the index below is
        // valid.
        ASSERT_EQ(record[5].size(), 1u) << record[0];
        const char letter = record[5][0];
        EXPECT_TRUE(letter >= 'A' && letter <= 'D') << record[0];
        ++letters[letter];
    }
    // Spread over the letters, so that no single button is a safe guess.
    for (char letter : {'A', 'B', 'C', 'D'}) {
        // Integer division: 84 records ask for at least 14 of each letter, where an even spread
        // would give 21. A letter that never occurred reads as 0 from the map and fails.
        EXPECT_GE(letters[letter], static_cast<int>(result.records.size()) / 6) << letter;
    }
}

}  // namespace
