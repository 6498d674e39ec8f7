#include "engine/art/UpperCase.h"

#include <unicode/locid.h>
#include <unicode/unistr.h>

namespace engine::art {

std::string upperCase(std::string_view utf8) {
    icu::UnicodeString text =
        icu::UnicodeString::fromUTF8(icu::StringPiece(utf8.data(), static_cast<int32_t>(utf8.size())));
    // Invalid sequences come back as U+FFFD: keep the caller's bytes instead.
    if (text.indexOf(static_cast<UChar32>(0xFFFD)) >= 0 && utf8.find("\xEF\xBF\xBD") == std::string_view::npos)
        return std::string(utf8);
    std::string out;
    text.toUpper(icu::Locale::getRoot()).toUTF8String(out);
    return out;
}

}  // namespace engine::art
