// Any bytes as the vocabulary table: a table that parses answers every
// question the games and the voice generator ask of it.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/art/WordTable.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto table = engine::art::WordTable::parse(std::string_view(reinterpret_cast<const char*>(data), size),
                                               [](std::string_view) {});
    if (!table) return 0;
    for (int category = 0; category <= engine::art::kCategoryCount + 1; ++category) {
        table->category(category);
        table->spokenWords(category);
        for (int language = 0; language <= engine::art::kLanguageCount + 1; ++language)
            for (int index = -1; index < 40; ++index) table->word(category, language, index);
    }
    for (int language = 0; language <= engine::art::kLanguageCount + 1; ++language) table->languageName(language);
    return 0;
}
