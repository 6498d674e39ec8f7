// The device's language from the locales it prefers.
#include <gtest/gtest.h>

#include "engine/platform/SystemLanguage.h"

namespace engine {
namespace {

// Separator, letter case, script and encoding parts make no difference: "zh_CN.UTF-8" and
// "zh-Hant-TW" both give Chinese. Later entries don't count, so {"en_GB", "es"} is English.
TEST(SystemLanguage, TheFirstPreferredLocaleNamesTheLanguage) {
    struct Case {
        std::vector<std::string> locales;
        const char* language;
    };
    const Case cases[] = {
        {{"es_ES"}, "Spanish"},
        {{"pt-BR", "en"}, "Portuguese"},
        {{"zh_CN.UTF-8"}, "Chinese"},
        {{"zh-Hant-TW"}, "Chinese"},
        {{"FR"}, "French"},
        {{"de"}, "German"},
        {{"it_IT"}, "Italian"},
        {{"en_GB", "es"}, "English"},
        {{"nb_NO"}, "Norwegian"},
        {{"C"}, "Unknown"},
        {{"xx"}, "Unknown"},
        {{}, "Unknown"},
        {{""}, "Unknown"},
    };
    for (const Case& c : cases) {
        // Calling front() on an empty list is undefined behaviour, so the failure message names
        // that case "(none)".
        EXPECT_EQ(systemLanguageFromLocales(c.locales), c.language)
            << (c.locales.empty() ? std::string("(none)") : c.locales.front());
    }
}

}  // namespace
}  // namespace engine
