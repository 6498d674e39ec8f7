// The command line: what each option sets, and every way it can be wrong.
#include <gtest/gtest.h>

#include "app/AppOptions.h"

using tumbletop::AppOptions;
using tumbletop::parseAppOptions;

namespace {

// Both spellings of a value are covered: joined with an equals sign, as in --seed=42, and as the
// next argument. A lone dash counts as a value for --script, and "my data" keeps its space because
// it arrives as one argument.
TEST(AppOptions, EveryOptionReachesItsField) {
    auto parsed = parseAppOptions({"--headless",      "--script",     "-",        "--seed=42", "--screen",
                                   "2048x1536",       "--data-dir",   "my data",  "--assets",  "pack",
                                   "--log",           "run.log",      "--scene",  "MainMenu",  "--fullscreen",
                                   "--debug-overlay", "--screenshot", "menu.png", "--host",    "sim:OPPO"});
    // Stops here on a failed parse, so the field checks below don't bury the parser's own message.
    ASSERT_TRUE(parsed.ok()) << parsed.error;
    const AppOptions& o = parsed.options;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.script, "-");
    EXPECT_EQ(o.seed, 42u);
    EXPECT_EQ(o.screenWidth, 2048);
    EXPECT_EQ(o.screenHeight, 1536);
    EXPECT_EQ(o.dataDir, "my data");
    EXPECT_EQ(o.assets, "pack");
    EXPECT_EQ(o.logFile, "run.log");
    EXPECT_EQ(o.scene, "MainMenu");
    EXPECT_TRUE(o.fullscreen);
    EXPECT_TRUE(o.debugOverlay);
    EXPECT_EQ(o.screenshot, "menu.png");
    EXPECT_EQ(o.host, "sim:OPPO");

    auto defaults = parseAppOptions({});
    ASSERT_TRUE(defaults.ok());
    EXPECT_FALSE(defaults.options.headless);
    EXPECT_FALSE(defaults.options.debugOverlay);
    EXPECT_EQ(defaults.options.screenWidth, 1280);
    EXPECT_EQ(defaults.options.screenHeight, 800);
    // Seed, data folder and host have no default: they test false until given, which lets a caller
    // tell an absent seed from a chosen one.
    EXPECT_FALSE(defaults.options.seed || defaults.options.dataDir || defaults.options.host);
    EXPECT_TRUE(parseAppOptions({"--help"}).options.help);
}

TEST(AppOptions, BadCommandLinesSayWhatIsWrong) {
    using Args = std::vector<std::string>;
    // A value is missing both at the end of the line and when another option follows, so
    // --headless is not swallowed as a seed; -5 is taken as the value and then refused as a
    // number. 0x800 reads as width 0 and height 800, not as a hexadecimal number.
    const std::pair<Args, const char*> cases[] = {
        {{"--bogus"}, "unknown option '--bogus'"},
        {{"stray"}, "unexpected argument 'stray'"},
        {{"--seed"}, "--seed needs a value"},
        {{"--seed", "--headless"}, "--seed needs a value"},
        {{"--seed", "-5"}, "--seed takes a whole number, not '-5'"},
        {{"--seed", "12ab"}, "--seed takes a whole number"},
        {{"--screen", "1280"}, "--screen takes WIDTHxHEIGHT"},
        {{"--screen", "0x800"}, "--screen takes WIDTHxHEIGHT"},
        {{"--screen", "1280x99999"}, "--screen takes WIDTHxHEIGHT"},
        {{"--host", "sim:HUAWEI"}, "--host takes sim, sim:MI, sim:VIVO or sim:OPPO"},
        {{"--headless=yes"}, "--headless takes no value"},
        {{"--headless"}, "--headless needs --script"},
        {{"--script", "s.txt"}, "--script runs only with --headless"},
    };
    // The message is searched for inside the error, so a row may hold just the start of a longer
    // sentence.
    for (const auto& [args, message] : cases) {
        auto parsed = parseAppOptions(args);
        EXPECT_NE(parsed.error.find(message), std::string::npos) << args.front() << ": " << parsed.error;
    }
}

}  // namespace
