/*
 * Turns comma-separated question text into records, along with the text to log and notes on what
 * went wrong. Fetched text and plain files take different routes to a list of lines, because they
 * treat line breaks differently, and then share the same record parser. Bytes are decoded to
 * well-formed UTF-8 before any splitting, so the later steps can rely on it. Problems are not
 * thrown as exceptions by this code: a bad line is skipped, an unusable file gives no records, and
 * each leaves a diagnostic.
 */
#include "quiz/QuestionFile.h"

#include <cstdint>
#include <fstream>
#include <iterator>
#include <optional>
#include <system_error>

namespace QuestionFile {
namespace {

// U+FFFD as its three UTF-8 bytes, so decoded text can be longer than its input: one bad byte
// grows to three.
constexpr std::string_view kReplacementCharacter = "\xEF\xBF\xBD";
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

struct DecodedCharacter {
    char32_t codePoint;
    std::size_t length;
};

// The well-formed UTF-8 sequence at pos, or none. `validPrefix` gets the length of the longest
// start that could still have been valid, so one bad sequence becomes one replacement.
std::optional<DecodedCharacter> DecodeAt(std::string_view text, std::size_t pos, std::size_t* validPrefix = nullptr) {
    // Has no bounds check of its own, so pos must lie inside the text. The cast matters where char
    // is signed: bytes from 0x80 up would otherwise compare as negative.
    const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(text[pos + i]); };
    const std::uint8_t lead = byte(0);
    // At least one byte is reported even for a hopeless lead, so a caller that skips this many
    // always moves on.
    if (validPrefix != nullptr) {
        *validPrefix = 1;
    }
    if (lead < 0x80) {
        return DecodedCharacter{lead, 1};
    }
    std::size_t length = 0;
    char32_t codePoint = 0;
    // Only the second byte has limits that depend on the lead. E0 80 80, for example, fails at its
    // second byte, because 80 is below A0.
    std::uint8_t secondLow = 0x80;
    std::uint8_t secondHigh = 0xBF;
    // C0 and C1 are left out because they could only start overlong forms of ASCII. They end in
    // the last branch, together with stray continuation bytes and leads above F4.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        codePoint = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        codePoint = lead & 0x0F;
        secondLow = lead == 0xE0 ? 0xA0 : 0x80;   // no overlong forms
        secondHigh = lead == 0xED ? 0x9F : 0xBF;  // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        codePoint = lead & 0x07;
        secondLow = lead == 0xF0 ? 0x90 : 0x80;
        secondHigh = lead == 0xF4 ? 0x8F : 0xBF;  // nothing above U+10FFFF
    } else {
        return std::nullopt;
    }
    for (std::size_t i = 1; i < length; ++i) {
        if (pos + i >= text.size()) {
            return std::nullopt;
        }
        const std::uint8_t next = byte(i);
        const std::uint8_t low = i == 1 ? secondLow : 0x80;
        const std::uint8_t high = i == 1 ? secondHigh : 0xBF;
        if (next < low || next > high) {
            return std::nullopt;
        }
        // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
        codePoint = (codePoint << 6) | (next & 0x3F);
        // Counts the bytes accepted so far. For E2 82 41 it stays at 2, so the caller replaces two
        // bytes by one U+FFFD and then reads 41 as an ordinary letter.
        if (validPrefix != nullptr) {
            *validPrefix = i + 1;
        }
    }
    return DecodedCharacter{codePoint, length};
}

// Text as a UTF-8 reader hands it on: every ill-formed sequence becomes U+FFFD.
std::string DecodeUtf8(std::string_view text, bool& replacedAny) {
    std::string decoded;
    decoded.reserve(text.size());
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t validPrefix = 1;
        if (const auto character = DecodeAt(text, pos, &validPrefix)) {
            decoded.append(text.substr(pos, character->length));
            pos += character->length;
        } else {
            decoded.append(kReplacementCharacter);
            // Set but never cleared here, so the caller has to start it at false.
            replacedAny = true;
            pos += validPrefix;
        }
    }
    return decoded;
}

bool IsWhiteSpace(char32_t c) {
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F ||
           c == 0x3000;
}

std::string_view KindName(Kind kind) {
    return kind == Kind::TrueFalse ? "a true/false record" : "a multiple-choice record";
}

// Puts breaks between lines only, with none after the last, so the logged text has plain LF
// whatever the file used.
std::string JoinLines(const std::vector<std::string>& lines) {
    std::string joined;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) {
            joined += '\n';
        }
        joined += lines[i];
    }
    return joined;
}

// A record the duel cannot read whole is left out, so the duel never reads past its fields.
std::optional<std::string> WhyUnusable(const Record& fields, Kind kind) {
    // The count is checked first, so that index 5 below exists. Surplus fields are no reason to
    // reject a record.
    const std::size_t required = RequiredFieldCount(kind);
    if (fields.size() < required) {
        return std::to_string(fields.size()) + " fields, " + std::string(KindName(kind)) + " needs " +
               std::to_string(required);
    }
    if (kind == Kind::MultipleChoice && fields[5].empty()) {
        return std::string("the correct-answer field is empty");
    }
    return std::nullopt;
}

void ParseRecords(const std::vector<std::string>& lines, Kind kind, std::string_view sourceName,
                  ReadResult& result) {
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // Trimming serves only this test for blank lines, which are dropped without a note; the
        // fields themselves keep their spaces.
        if (trim(lines[i]).empty()) {
            continue;
        }
        Record fields = SplitFields(lines[i]);
        if (const auto reason = WhyUnusable(fields, kind)) {
            result.diagnostics.push_back("Skipped line " + std::to_string(i + 1) + " of " + std::string(sourceName) +
                                         ": " + *reason + ".");
            continue;
        }
        result.records.push_back(std::move(fields));
    }
}

void NoteReplacedBytes(bool replacedAny, std::string_view sourceName, ReadResult& result) {
    if (replacedAny) {
        result.diagnostics.push_back("Invalid UTF-8 in " + std::string(sourceName) + " replaced by U+FFFD.");
    }
}

}  // namespace

std::size_t RequiredFieldCount(Kind kind) {
    return kind == Kind::TrueFalse ? 4 : 6;
}

// Yields at least one line: "a\n" gives "a" and "", and an empty text gives a single empty line,
// which the record parser passes over.
std::vector<std::string> SplitAtLineFeeds(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) {
            lines.emplace_back(text.substr(start));  // as String.Split: text after the last LF is a line, even empty
            return lines;
        }
        lines.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
}

std::vector<std::string> SplitTextLines(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    std::size_t pos = 0;
    while (pos < text.size()) {
        const char c = text[pos];
        if (c != '\n' && c != '\r') {
            ++pos;
            continue;
        }
        lines.emplace_back(text.substr(start, pos - start));
        // CR LF counts as one break. Taken as two, it would add an empty line after each record
        // and shift the reported line numbers.
        pos += (c == '\r' && pos + 1 < text.size() && text[pos + 1] == '\n') ? 2 : 1;
        start = pos;
    }
    // A final break ends the last line; it does not open an empty one.
    if (start < text.size()) {
        lines.emplace_back(text.substr(start));
    }
    return lines;
}

// A line with n commas gives n + 1 fields, empty ones included: "a,,b" gives "a", "" and "b".
// Searching by byte cannot cut a character in two, since a comma's byte never occurs inside a
// longer UTF-8 sequence.
Record SplitFields(std::string_view line) {
    Record fields;
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = line.find(',', start);
        if (comma == std::string_view::npos) {
            fields.emplace_back(line.substr(start));
            return fields;
        }
        fields.emplace_back(line.substr(start, comma - start));
        start = comma + 1;
    }
}

// Stops at the first ill-formed byte from either side and keeps it. Text that is all white space
// is used up by the forward pass, and the result is empty.
std::string trim(std::string_view text) {
    std::size_t begin = 0;
    while (begin < text.size()) {
        const auto character = DecodeAt(text, begin);
        if (!character || !IsWhiteSpace(character->codePoint)) {
            break;
        }
        begin += character->length;
    }
    // Walk back over whole characters: find each one's lead byte, then decode it.
    std::size_t end = text.size();
    while (end > begin) {
        std::size_t lead = end - 1;
        // Steps back over at most three continuation bytes, the most a character can have, and
        // never past begin. For U+3000, E3 80 80, it goes from the last byte to E3.
        while (lead > begin && end - lead < 4 && (static_cast<std::uint8_t>(text[lead]) & 0xC0) == 0x80) {
            --lead;
        }
        const auto character = DecodeAt(text, lead);
        // The character must end exactly at end. With a letter followed by a stray 80, the walk
        // lands on the letter, whose length of 1 falls short, and trimming stops.
        if (!character || lead + character->length != end || !IsWhiteSpace(character->codePoint)) {
            break;
        }
        end = lead;
    }
    return std::string(text.substr(begin, end - begin));
}

ReadResult ReadFetchedText(std::string_view text, Kind kind, std::string_view sourceName) {
    ReadResult result;
    bool replacedAny = false;
    result.contentText = DecodeUtf8(text, replacedAny);
    NoteReplacedBytes(replacedAny, sourceName, result);
    ParseRecords(SplitAtLineFeeds(result.contentText), kind, sourceName, result);
    return result;
}

ReadResult ReadFile(const std::filesystem::path& path, Kind kind) {
    ReadResult result;
    const std::string sourceName = path.generic_string();
    // With an error code, a failed lookup returns false instead of throwing. Directories are
    // turned away here as well.
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) {
        result.diagnostics.push_back("Question file not found: " + sourceName + "; no questions loaded.");
        return result;
    }
    // Binary mode keeps CR bytes untouched, so the line splitter sees the same breaks on every
    // platform.
    std::ifstream stream(path, std::ios::binary);
    // Read in chunks up to one past the limit: a file that is too large is never read whole.
    std::string bytes;
    char chunk[64 * 1024];
    // The last, partial chunk makes read fail but still has a byte count, so it is appended. A
    // file of exactly 4 MiB is accepted; a larger one stops after at most one more 64 KiB chunk.
    while (stream.is_open() && bytes.size() <= kMaxFileBytes &&
           (stream.read(chunk, sizeof chunk) || stream.gcount() > 0))
        bytes.append(chunk, static_cast<std::size_t>(stream.gcount()));
    // Reaching the end of the file sets only the eof and fail bits, so bad() singles out real read
    // errors.
    if (!stream.is_open() || stream.bad()) {
        result.diagnostics.push_back("Question file could not be read: " + sourceName + "; no questions loaded.");
        return result;
    }
    if (bytes.size() > kMaxFileBytes) {
        result.diagnostics.push_back("Question file " + sourceName + " is larger than " +
                                     std::to_string(kMaxFileBytes / (1024 * 1024)) + " MB; no questions loaded.");
        return result;
    }
    std::string_view content = bytes;
    // Must come before decoding: the mark is valid UTF-8 and would otherwise stay at the front of
    // the first field.
    if (content.starts_with(kByteOrderMark)) {
        content.remove_prefix(kByteOrderMark.size());  // a UTF-8 reader drops the mark
    }
    bool replacedAny = false;
    const std::vector<std::string> lines = SplitTextLines(DecodeUtf8(content, replacedAny));
    NoteReplacedBytes(replacedAny, sourceName, result);
    result.contentText = JoinLines(lines);
    ParseRecords(lines, kind, sourceName, result);
    return result;
}

}  // namespace QuestionFile
