#include "hub/PaintingName.h"

#include <charconv>

namespace tumbletop {

namespace {

constexpr std::string_view kPrefix = "picture_";
constexpr std::string_view kExtension = ".png";
constexpr std::size_t kStampLength = 19;  // yyyy-MM-dd_HH-mm-ss

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Two or four digits at `at` as a number within [low, high].
bool fieldWithin(std::string_view s, std::size_t at, std::size_t width, int low, int high) {
    int value = 0;
    for (std::size_t i = at; i < at + width; ++i) {
        if (!isDigit(s[i])) return false;
        value = value * 10 + (s[i] - '0');
    }
    return value >= low && value <= high;
}

bool isStamp(std::string_view s) {
    if (s.size() != kStampLength) return false;
    for (std::size_t at : {4u, 7u, 13u, 16u})
        if (s[at] != '-') return false;
    // The seconds go to 60: a clock in a leap second shows it.
    return s[10] == '_' && fieldWithin(s, 0, 4, 0, 9999) && fieldWithin(s, 5, 2, 1, 12) &&
           fieldWithin(s, 8, 2, 1, 31) && fieldWithin(s, 11, 2, 0, 23) && fieldWithin(s, 14, 2, 0, 59) &&
           fieldWithin(s, 17, 2, 0, 60);
}

}  // namespace

std::optional<PaintingName> readPaintingName(std::string_view fileName) {
    if (fileName.size() < kPrefix.size() + kStampLength + kExtension.size() || !fileName.starts_with(kPrefix) ||
        !fileName.ends_with(kExtension))
        return std::nullopt;
    std::string_view rest = fileName.substr(kPrefix.size(), fileName.size() - kPrefix.size() - kExtension.size());
    PaintingName name{std::string(rest.substr(0, kStampLength)), 1};
    if (!isStamp(name.stamp)) return std::nullopt;
    rest.remove_prefix(kStampLength);
    if (rest.empty()) return name;
    // "-N" as the game writes it: N from 2 up, no sign, no leading zero, and
    // within an int (a longer number is no copy the game made).
    if (rest.size() < 2 || rest[0] != '-' || !isDigit(rest[1]) || rest[1] == '0') return std::nullopt;
    const char* first = rest.data() + 1;
    const char* last = rest.data() + rest.size();
    const auto [end, error] = std::from_chars(first, last, name.copy);
    if (error != std::errc() || end != last || name.copy < 2) return std::nullopt;
    return name;
}

std::string paintingFileName(const PaintingName& name) {
    std::string file = std::string(kPrefix) + name.stamp;
    if (name.copy != 1) file += "-" + std::to_string(name.copy);
    return file + std::string(kExtension);
}

}  // namespace tumbletop
