// Named operations take their arguments as text from scripts and the host:
// numbers read the same with any standard library.
#include <gtest/gtest.h>

#include <climits>
#include <limits>
#include <optional>
#include <string>

#include "engine/core/Arg.h"

using namespace engine;

namespace {

// Checks how convertArg turns the text or number given to a named operation into the type that
// operation takes. A refused conversion comes back empty, and asFloat passes that on as nullopt,
// so one table can hold accepted and refused texts side by side. The tests share no state and can
// run in any order.
std::optional<float> asFloat(const std::string& text) {
    auto arg = convertArg(Arg{text}, ArgKind::Float);
    if (!arg) return std::nullopt;
    return std::get<float>(*arg);
}

TEST(ArgText, FloatsAreReadAsPlainDecimalsOnly) {
    // 1e99 is well formed but lies beyond the largest float, about 3.4e38, so it is refused rather
    // than read as infinity.
    const struct {
        const char* text;
        std::optional<float> value;
    } cases[] = {
        {"1.5", 1.5f},   {"-2", -2.0f},      {".25", 0.25f},      {"3.", 3.0f},       {"1e3", 1000.0f},
        {"2.5E-1", 0.25f}, {"0", 0.0f},      {"", std::nullopt},  {"-", std::nullopt}, {".", std::nullopt},
        {" 1", std::nullopt}, {"1 ", std::nullopt}, {"+1", std::nullopt}, {"1.5x", std::nullopt},
        {"1,5", std::nullopt}, {"1e", std::nullopt}, {"0x10", std::nullopt}, {"inf", std::nullopt},
        {"nan", std::nullopt}, {"1e99", std::nullopt}, {"--1", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(asFloat(c.text), c.value);
    }
}

TEST(ArgText, IntsAndBoolsRejectTrailingText) {
    EXPECT_EQ(std::get<int>(*convertArg(Arg{std::string("-12")}, ArgKind::Int)), -12);
    EXPECT_FALSE(convertArg(Arg{std::string("12a")}, ArgKind::Int));
    EXPECT_FALSE(convertArg(Arg{std::string("1.5")}, ArgKind::Int));
    EXPECT_EQ(std::get<bool>(*convertArg(Arg{std::string("True")}, ArgKind::Bool)), true);
    EXPECT_FALSE(convertArg(Arg{std::string("yes")}, ArgKind::Bool));
}

TEST(ArgText, AFloatForAnIntOperationStopsAtTheEndsOfInt) {
    // Fractions are cut toward zero, so 2.9 gives 2 and -2.9 gives -2. A plain cast of 3e9 or NaN
    // to int is undefined in C++, so the ends of int and 0 are asked for explicitly.
    const std::pair<float, int> cases[] = {
        {2.9f, 2}, {-2.9f, -2}, {3e9f, INT_MAX}, {-3e38f, INT_MIN}, {std::numeric_limits<float>::quiet_NaN(), 0}};
    for (auto [given, expected] : cases) EXPECT_EQ(std::get<int>(*convertArg(Arg{given}, ArgKind::Int)), expected) << given;
}

}  // namespace
