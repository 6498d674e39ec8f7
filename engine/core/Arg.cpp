/*
 * Turns a loosely typed argument into the kind an operation asks for, and into text for messages.
 * convertArg is the way in: text goes on to fromText, which accepts a number or bool only if the
 * whole string reads as one, while values that are already numbers or bools are converted
 * directly. A failed conversion comes back as nullopt with nothing logged here, so the caller
 * decides what to report. The functions share no state.
 */
#include "engine/core/Arg.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <locale>
#include <sstream>

#include "engine/core/Saturating.h"

namespace engine {

const char* argKindName(ArgKind kind) {
    switch (kind) {
        case ArgKind::None: return "none";
        case ArgKind::Int: return "int";
        case ArgKind::Float: return "float";
        case ArgKind::Bool: return "bool";
        case ArgKind::String: return "string";
    }
    // Reached only if kind holds a value outside the enum.
    return "?";
}

std::string argToString(const Arg& arg) {
    struct Visitor {
        std::string operator()(std::monostate) const { return ""; }
        std::string operator()(int v) const { return std::to_string(v); }
        // std::to_string writes six digits after the point: 0.5 gives "0.500000" and 0.0000001
        // gives "0.000000", so very small values do not survive a trip through text.
        std::string operator()(float v) const {
            std::string s = std::to_string(v);
            return s;
        }
        std::string operator()(bool v) const { return v ? "true" : "false"; }
        std::string operator()(const std::string& v) const { return v; }
    };
    return std::visit(Visitor{}, arg);
}

namespace {

// A plain decimal: [-]digits[.digits][e[+-]digits], with a digit in the mantissa.
// Checked first because streams also take hexadecimal, "inf" and "nan" in some libraries.
bool isPlainDecimal(const std::string& text) {
    std::size_t i = 0;
    const auto digits = [&] {
        const std::size_t start = i;
        while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) ++i;
        return i - start;
    };
    if (i < text.size() && text[i] == '-') ++i;
    std::size_t mantissa = digits();
    if (i < text.size() && text[i] == '.') {
        ++i;
        mantissa += digits();
    }
    // Digits on one side of the point are enough: "5." and ".5" pass, "." and "-" do not.
    if (mantissa == 0) return false;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
        if (digits() == 0) return false;
    }
    return i == text.size();
}

// std::from_chars for floats is missing from older libc++ (the NDK's), so a
// stream in the classic locale reads it: a decimal point whatever the user's locale.
std::optional<float> parseFloat(const std::string& text) {
    // This check covers the whole text, so the stream read below needs no test for leftover
    // characters.
    if (!isPlainDecimal(text)) return std::nullopt;
    std::istringstream in(text);
    in.imbue(std::locale::classic());
    float v = 0;
    in >> v;
    // Out of range sets the fail bit.
    if (in.fail() || !std::isfinite(v)) return std::nullopt;
    return v;
}

std::optional<Arg> fromText(const std::string& text, ArgKind kind) {
    const char* first = text.data();
    const char* last = text.data() + text.size();
    switch (kind) {
        case ArgKind::None: return Arg{};
        case ArgKind::String: return Arg{text};
        case ArgKind::Int: {
            int v = 0;
            // from_chars skips no blanks and takes no plus sign. It stops at the first character
            // that does not fit: "12px" reads 12 but leaves ptr short of last, so it is refused,
            // as are empty text and numbers beyond int.
            auto [ptr, ec] = std::from_chars(first, last, v);
            if (ec != std::errc{} || ptr != last) return std::nullopt;
            return Arg{v};
        }
        case ArgKind::Float: {
            if (auto v = parseFloat(text)) return Arg{*v};
            return std::nullopt;
        }
        case ArgKind::Bool:
            if (text == "true" || text == "True" || text == "1") return Arg{true};
            if (text == "false" || text == "False" || text == "0") return Arg{false};
            return std::nullopt;
    }
    return std::nullopt;
}
}  // namespace

std::optional<Arg> convertArg(const Arg& value, ArgKind kind) {
    if (kind == ArgKind::None) return Arg{};
    if (const auto* text = std::get_if<std::string>(&value)) return fromText(*text, kind);
    // No value is not the same as zero or empty text: it converts to None alone, so even String
    // gives nullopt.
    if (std::holds_alternative<std::monostate>(value)) return std::nullopt;
    switch (kind) {
        case ArgKind::Int:
            // A plain cast of a float outside int's range would be undefined behaviour, hence the
            // helper.
            if (auto* f = std::get_if<float>(&value)) return Arg{saturatedInt(*f)};
            if (auto* b = std::get_if<bool>(&value)) return Arg{*b ? 1 : 0};
            return value;
        case ArgKind::Float:
            if (auto* i = std::get_if<int>(&value)) return Arg{static_cast<float>(*i)};
            if (auto* b = std::get_if<bool>(&value)) return Arg{*b ? 1.0f : 0.0f};
            return value;
        case ArgKind::Bool:
            if (auto* i = std::get_if<int>(&value)) return Arg{*i != 0};
            // Both 0.0 and -0.0 give false; NaN compares unequal to zero and gives true.
            if (auto* f = std::get_if<float>(&value)) return Arg{*f != 0.0f};
            return value;
        case ArgKind::String: return Arg{argToString(value)};
        case ArgKind::None: return Arg{};
    }
    return std::nullopt;
}

}  // namespace engine
