#pragma once

// Reader of the quiz duels' question files: one record per line, fields split at every ASCII
// comma, no header, no quoting. Engine-free: the duel fetches packaged data and writes the log.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace QuestionFile {

// The fields of one line, in file order.
using Record = std::vector<std::string>;

// Which duel reads the file decides how many fields a record must have to be usable.
enum class Kind {
    TrueFalse,       // question_L, answer_L, question_R, answer_R
    MultipleChoice,  // question, A, B, C, D, correct letter (non-empty)
};

struct ReadResult {
    std::vector<Record> records;
    // The text as the duel logs it after "CSV content: ": the fetched text, or the file's lines joined by "\n".
    std::string contentText;
    // One line each for the engine log: an unreadable file, skipped records, replaced bytes.
    std::vector<std::string> diagnostics;
};

// Packaged data fetched through a URL: the text is split at LF only, so a CR before an LF
// stays at the end of its line (and of that line's last field).
ReadResult ReadFetchedText(std::string_view text, Kind kind, std::string_view sourceName);

// A plain file: UTF-8 lines ending at LF, CR or CR LF, the break dropped. A missing or
// unreadable file reads as an empty one, and so does one larger than kMaxFileBytes.
ReadResult ReadFile(const std::filesystem::path& path, Kind kind);
// The shipped files are a few kilobytes; the duel reads its file before its first frame.
inline constexpr std::size_t kMaxFileBytes = 4 * 1024 * 1024;

// Building blocks, exposed for the duels and for tests.
std::vector<std::string> SplitAtLineFeeds(std::string_view text);
std::vector<std::string> SplitTextLines(std::string_view text);
Record SplitFields(std::string_view line);

// White space removed from both ends, as .NET's String.Trim() does: ASCII space and
// controls 9-13, U+0085, and Unicode spaces and separators (U+00A0, U+3000, ...).
std::string trim(std::string_view text);

// Smallest field count a record needs for its duel.
std::size_t RequiredFieldCount(Kind kind);

}  // namespace QuestionFile
