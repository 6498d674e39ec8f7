// Run with the stub data library in place of ICU's (tests/icu/CMakeLists.txt):
// no locale data can be opened, and the game's capitals are still right.
#include <unicode/ures.h>

#include <cstdio>
#include <string>

#include "engine/art/UpperCase.h"

int main() {
    UErrorCode status = U_ZERO_ERROR;
    UResourceBundle* root = ures_open(nullptr, "", &status);
    if (root) ures_close(root);
    if (U_SUCCESS(status) && status != U_USING_DEFAULT_WARNING && status != U_USING_FALLBACK_WARNING) {
        std::printf("ICU's full data is loaded: this check needs the stub data library\n");
        return 1;
    }
    const struct {
        const char* text;
        const char* capitals;
    } cases[] = {{"árbol", "ÁRBOL"}, {"straße", "STRASSE"}, {"ça va", "ÇA VA"}, {"ñandú", "ÑANDÚ"},
                 {"élève", "ÉLÈVE"}, {"苹果 apple", "苹果 APPLE"}, {"città", "CITTÀ"}, {"ü", "Ü"}};
    int wrong = 0;
    for (const auto& c : cases) {
        const std::string got = engine::art::upperCase(c.text);
        if (got != c.capitals) {
            std::printf("%s: %s, not %s\n", c.text, got.c_str(), c.capitals);
            ++wrong;
        }
    }
    if (wrong == 0) std::printf("capitals right with ICU's common library and no data\n");
    return wrong == 0 ? 0 : 1;
}
