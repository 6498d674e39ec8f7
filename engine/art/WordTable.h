#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/art/LogSink.h"

namespace engine::art {

// Languages of the vocabulary game, in table order: 1 English, 2 Spanish,
// 3 French, 4 German, 5 Portuguese, 6 Italian.
inline constexpr int kLanguageCount = 6;
inline constexpr int kCategoryCount = 8;
// The most spoken-word files one voice folder may ask for (letters, or
// numbers from 0): the table asks for 26 and 26.
inline constexpr int kMaxSpokenPerFolder = 1000;
inline constexpr std::size_t kMaxTableBytes = 1024 * 1024;  // the table is some kilobytes

struct WordEntry {
    std::string picture;                            // an art catalogue name
    std::array<std::string, kLanguageCount> words;  // index = language - 1, as written
};

struct WordCategory {
    int number = 0;
    std::string name;
    std::vector<WordEntry> entries;
};

// One spoken-word file: what "sounds/<folder>/<language>/translate_tts.<index>" says.
struct SpokenWord {
    int index = 0;
    std::array<std::string, kLanguageCount> text;  // index = language - 1
};

// The vocabulary table (assets/vocabulary/words.json), read by the vocabulary
// game for its written words and by the voice generator for what to say.
class WordTable {
public:
    // A malformed table gives one log line and no table.
    static std::optional<WordTable> parse(std::string_view json, const LogSink& log);
    static std::optional<WordTable> load(const std::filesystem::path& file, const LogSink& log);

    const std::vector<WordCategory>& categories() const { return categories_; }
    const WordCategory* category(int number) const;  // nullptr outside 1..8

    // The word of entry `index` in `language` (1..6) exactly as written; empty when out of range.
    std::string_view word(int category, int language, int index) const;

    // Every file of voice folder 1..8, in index order. Folder 3 says the letters,
    // folder 4 the numbers 0 up to the table's limit; the others say their words.
    const std::vector<SpokenWord>& spokenWords(int folder) const;

    // The name of language 1..6 as the main menu says it ("中文", "Español", ...).
    std::string_view languageName(int language) const;

    // The resource path of a spoken word, e.g. (1, 2, 3) -> "sounds/1/2/translate_tts.3".
    static std::string resourcePath(int folder, int language, int index);

private:
    std::vector<WordCategory> categories_;                        // numbers 1..8 in order
    std::array<std::vector<SpokenWord>, kCategoryCount> spoken_;  // index = folder - 1
    std::array<std::string, kLanguageCount> languageNames_;
};

}  // namespace engine::art
