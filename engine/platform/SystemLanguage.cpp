#include "engine/platform/SystemLanguage.h"

#include <array>
#include <cctype>
#include <string_view>
#include <utility>

namespace engine {

namespace {

// ISO 639-1 codes of the languages a device is likely to report.
constexpr std::array<std::pair<std::string_view, std::string_view>, 24> kNames{{
    {"ar", "Arabic"},  {"ca", "Catalan"},   {"cs", "Czech"},   {"da", "Danish"},     {"de", "German"},
    {"el", "Greek"},   {"en", "English"},   {"es", "Spanish"}, {"fi", "Finnish"},    {"fr", "French"},
    {"he", "Hebrew"},  {"hu", "Hungarian"}, {"it", "Italian"}, {"ja", "Japanese"},   {"ko", "Korean"},
    {"nl", "Dutch"},   {"no", "Norwegian"}, {"pl", "Polish"},  {"pt", "Portuguese"}, {"ro", "Romanian"},
    {"ru", "Russian"}, {"sv", "Swedish"},   {"tr", "Turkish"}, {"zh", "Chinese"},
}};

}  // namespace

std::string systemLanguageFromLocales(const std::vector<std::string>& locales) {
    if (locales.empty()) return "Unknown";
    // The language is what comes before the region ("pt" of "pt-BR", "pt_BR.UTF-8").
    std::string code;
    for (char c : locales.front()) {
        if (!std::isalpha(static_cast<unsigned char>(c))) break;
        code += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    if (code == "nb" || code == "nn") code = "no";
    for (const auto& [iso, name] : kNames)
        if (iso == code) return std::string(name);
    return "Unknown";
}

}  // namespace engine
