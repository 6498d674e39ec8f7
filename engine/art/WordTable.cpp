/*
 * Reads the table of words, pictures and spoken texts from JSON and answers lookups by number.
 * load() reads the file with a size cap and hands the text to parse(), which checks the languages
 * and categories and builds each category's entries first, then its spoken words from them. The
 * helpers throw on the first problem, and parse() turns that into one log line and no table, so a
 * caller gets a whole table or none. Counts above a limit are cut and logged instead. In lookups
 * categories and languages count from 1, entries from 0.
 */
#include "engine/art/WordTable.h"

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace engine::art {
namespace {

using nlohmann::json;

// Internal: the first problem found; turned into the single log line.
struct TableError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

std::string where(int category) {
    return "category " + std::to_string(category);
}

// Strips spaces only, so tabs and line breaks stay. Text of nothing but spaces becomes empty.
std::string trimmed(const std::string& s) {
    const auto first = s.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

// Splits UTF-8 text into its code points, each as its own string.
std::vector<std::string> codePoints(const std::string& s) {
    std::vector<std::string> out;
    // The lead byte tells the length of the sequence: "AÉ" is the bytes 41 C3 89 and splits into
    // one of length 1 and one of length 2. A letter written as a base plus a combining accent
    // comes out as two strings.
    for (size_t i = 0; i < s.size();) {
        size_t len = 1;
        const auto lead = static_cast<unsigned char>(s[i]);
        if (lead >= 0xF0)
            len = 4;
        else if (lead >= 0xE0)
            len = 3;
        else if (lead >= 0xC0)
            len = 2;
        out.push_back(s.substr(i, len));
        i += len;
    }
    return out;
}

std::array<std::string, kLanguageCount> sameInEveryLanguage(const std::string& text) {
    std::array<std::string, kLanguageCount> row;
    row.fill(text);
    return row;
}

// Written "entries" take precedence; "blank_word" and "pictures" are read only without them. A
// missing key or a wrong type makes the JSON library throw, which parse() catches like a
// TableError. The entry number in the message counts from 0.
std::vector<WordEntry> readEntries(const json& cat, int number) {
    std::vector<WordEntry> entries;
    if (cat.contains("entries")) {
        for (const json& e : cat.at("entries")) {
            const json& words = e.at("words");
            if (!words.is_array() || words.size() != kLanguageCount) {
                throw TableError(where(number) + " entry " + std::to_string(entries.size()) + ": expected " +
                                 std::to_string(kLanguageCount) + " words");
            }
            WordEntry entry{e.at("picture").get<std::string>(), {}};
            for (int l = 0; l < kLanguageCount; ++l) entry.words[l] = words[l].get<std::string>();
            entries.push_back(std::move(entry));
        }
    } else {
        // A category without written words: every entry shows the same blank.
        const auto blank = cat.at("blank_word").get<std::string>();
        for (const json& picture : cat.at("pictures")) {
            entries.push_back({picture.get<std::string>(), sameInEveryLanguage(blank)});
        }
    }
    if (entries.empty()) throw TableError(where(number) + " has no entries");
    return entries;
}

// A count the file gives, at most `limit`: beyond it the table keeps the
// limit and says so, since a slip of a few zeros must not fill the memory.
int readCount(const json& value, int limit, const std::string& what, const LogSink& log) {
    if (!value.is_number()) throw TableError(what + " is not a number");
    const double wanted = value.get<double>();  // every JSON number fits a double; not every one an int
    // Accepts 2 and 2.0 but refuses -1 and 2.5. The comparison with the limit comes before the
    // cast, since casting a double too large for an int is undefined.
    if (!(wanted >= 0) || wanted != std::floor(wanted)) throw TableError(what + " is not a whole number from 0");
    if (wanted <= limit) return static_cast<int>(wanted);
    if (log)
        log("word table: " + what + " " + value.dump() + " is above the limit of " + std::to_string(limit) +
            "; using " + std::to_string(limit));
    return limit;
}

// Picks one source for what a category speaks: its letters, else the numbers from 0, else the
// words of its entries. The first field of each SpokenWord equals its position in the list. Needs
// the category's entries already read, for the last case.
std::vector<SpokenWord> readVoices(const json& cat, const WordCategory& category, const LogSink& log) {
    std::vector<SpokenWord> spoken;
    const json voices = cat.value("voices", json::object());
    if (voices.contains("letters")) {
        std::vector<std::string> letters = codePoints(voices.at("letters").get<std::string>());
        // An empty letters string still counts as the chosen source, so the category stays silent
        // rather than falling back to its words.
        if (letters.empty() && log)
            log("word table: " + where(category.number) + " has an empty letters string; it speaks no letters");
        if (letters.size() > static_cast<std::size_t>(kMaxSpokenPerFolder)) {
            if (log)
                log("word table: " + where(category.number) + " has " + std::to_string(letters.size()) +
                    " letters, above the limit of " + std::to_string(kMaxSpokenPerFolder) + "; using the first " +
                    std::to_string(kMaxSpokenPerFolder));
            letters.resize(static_cast<std::size_t>(kMaxSpokenPerFolder));
        }
        for (const auto& letter : letters)
            spoken.push_back({static_cast<int>(spoken.size()), sameInEveryLanguage(letter)});
    } else if (voices.contains("numbers_up_to")) {
        // The limit is one lower here because 0 is spoken too: numbers_up_to 10 makes 11 words.
        const int last = readCount(voices.at("numbers_up_to"), kMaxSpokenPerFolder - 1,
                                   where(category.number) + ": numbers_up_to", log);
        for (int n = 0; n <= last; ++n) spoken.push_back({n, sameInEveryLanguage(std::to_string(n))});
    } else {
        for (const WordEntry& entry : category.entries) {
            SpokenWord word{static_cast<int>(spoken.size()), {}};
            // Only the spoken text is trimmed; the entry keeps the spaces the file gives it.
            for (int l = 0; l < kLanguageCount; ++l) word.text[l] = trimmed(entry.words[l]);
            spoken.push_back(std::move(word));
        }
    }
    return spoken;
}

}  // namespace

std::optional<WordTable> WordTable::parse(std::string_view text, const LogSink& log) {
    // A text far larger than any table is no table, whoever read it.
    if (text.size() > kMaxTableBytes) {
        if (log) log("word table unusable: it is larger than " + std::to_string(kMaxTableBytes / 1024) + " KB");
        return std::nullopt;
    }
    try {
        const json root = json::parse(text);
        WordTable table;
        const json& names = root.at("language_names");
        if (!names.is_array() || names.size() != kLanguageCount) {
            throw TableError("expected " + std::to_string(kLanguageCount) + " language names");
        }
        for (int l = 0; l < kLanguageCount; ++l) table.languageNames_[l] = names[l].get<std::string>();

        // Gathers the categories by number first, so the file may list them in any order. The
        // pointers lead into root, which must stay alive and unchanged until the loop below is
        // done.
        std::array<const json*, kCategoryCount> byNumber{};
        for (const json& cat : root.at("categories")) {
            const int number = cat.at("category").get<int>();
            if (number < 1 || number > kCategoryCount) throw TableError("unknown " + where(number));
            if (byNumber[number - 1]) throw TableError(where(number) + " appears twice");
            byNumber[number - 1] = &cat;
        }
        // Going by number puts category n at categories_[n - 1], which category() relies on.
        for (int number = 1; number <= kCategoryCount; ++number) {
            const json* cat = byNumber[number - 1];
            if (!cat) throw TableError(where(number) + " is missing");
            WordCategory category{number, cat->at("name").get<std::string>(), readEntries(*cat, number)};
            table.spoken_[number - 1] = readVoices(*cat, category, log);
            table.categories_.push_back(std::move(category));
        }
        // Reached only when every category from 1 to kCategoryCount was present and readable.
        return table;
    } catch (const std::exception& e) {
        if (log) log(std::string("word table unusable: ") + e.what());
        return std::nullopt;
    }
}

std::optional<WordTable> WordTable::load(const std::filesystem::path& file, const LogSink& log) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        if (log) log("word table unusable: cannot read " + file.string());
        return std::nullopt;
    }
    // A file far larger than any table is refused unread.
    std::string text(kMaxTableBytes + 1, '\0');
    // The buffer has room for one byte more than the limit, which tells a file of exactly the
    // limit from a larger one. A shorter file sets the stream's fail state, so the length comes
    // from gcount() and not from a test of the stream.
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<std::size_t>(in.gcount()));
    if (text.size() > kMaxTableBytes) {
        if (log)
            log("word table unusable: " + file.string() + " is larger than " + std::to_string(kMaxTableBytes / 1024) +
                " KB");
        return std::nullopt;
    }
    return parse(text, log);
}

const WordCategory* WordTable::category(int number) const {
    if (number < 1 || number > static_cast<int>(categories_.size())) return nullptr;
    return &categories_[number - 1];
}

// word(2, 1, 0) is the first entry of category 2 in the first language. A number out of range
// gives an empty view. The view points into the table and must not outlive it.
std::string_view WordTable::word(int number, int language, int index) const {
    const WordCategory* cat = category(number);
    if (!cat || language < 1 || language > kLanguageCount || index < 0 ||
        index >= static_cast<int>(cat->entries.size())) {
        return {};
    }
    return cat->entries[index].words[language - 1];
}

const std::vector<SpokenWord>& WordTable::spokenWords(int folder) const {
    // Gives a folder out of range something lasting to refer to, so callers can loop over the
    // result without a check.
    static const std::vector<SpokenWord> none;
    if (folder < 1 || folder > kCategoryCount) return none;
    return spoken_[folder - 1];
}

std::string_view WordTable::languageName(int language) const {
    if (language < 1 || language > kLanguageCount) return {};
    return languageNames_[language - 1];
}

// Builds the path without checking ranges or whether the sound exists: (3, 2, 14) gives
// "sounds/3/2/translate_tts.14".
std::string WordTable::resourcePath(int folder, int language, int index) {
    return "sounds/" + std::to_string(folder) + "/" + std::to_string(language) + "/translate_tts." +
           std::to_string(index);
}

}  // namespace engine::art
