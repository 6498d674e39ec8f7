// Any bytes as the vocabulary table: a table that parses answers every
// question the games and the voice generator ask of it, and no count in it
// asks for more spoken words than the limit. An input starting with "#N" or
// "#L" is spliced into a valid table as its numbers_up_to or its letters, so
// the counts are explored where random bytes would seldom reach them.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/art/WordTable.h"

namespace {

using engine::art::kCategoryCount;
using engine::art::kLanguageCount;

std::string tableWithVoices(std::string_view voices) {
    std::string text = R"({"language_names": ["1","2","3","4","5","6"], "categories": [)"
                       R"({"category": 1, "name": "x", "blank_word": " ", "pictures": ["a"], "voices": )";
    text += voices;
    text += "}";
    for (int c = 2; c <= kCategoryCount; ++c)
        text += R"(, {"category": )" + std::to_string(c) +
                R"(, "name": "x", "entries": [{"picture": "p", "words": ["a","b","c","d","e","f"]}]})";
    return text + "]}";
}

std::string spliced(std::string_view input) {
    if (input.size() < 2 || input[0] != '#') return std::string(input);
    const std::string_view rest = input.substr(2);
    if (input[1] == 'N') return tableWithVoices(R"({"numbers_up_to": )" + std::string(rest) + "}");
    if (input[1] == 'L') return tableWithVoices(R"({"letters": ")" + std::string(rest) + "\"}");
    return std::string(input);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text = spliced(std::string_view(reinterpret_cast<const char*>(data), size));
    auto table = engine::art::WordTable::parse(text, [](std::string_view) {});
    if (!table) return 0;
    for (int category = 0; category <= kCategoryCount + 1; ++category) {
        table->category(category);
        if (table->spokenWords(category).size() > static_cast<std::size_t>(engine::art::kMaxSpokenPerFolder))
            __builtin_trap();
        for (int language = 0; language <= kLanguageCount + 1; ++language)
            for (int index = -1; index < 40; ++index) table->word(category, language, index);
    }
    for (int language = 0; language <= kLanguageCount + 1; ++language) table->languageName(language);
    return 0;
}
