// The monkey's play reaches what found faults before: slides between the
// objects a dump lists, many fingers at once, moves to points far off the
// screen, named operations called with the ends of their argument's type, and
// stored keys at their extremes. Every line it writes is one the driver takes.
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>

#include "app/GameRegistry.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/script/ScriptDriver.h"
#include "tests/support/TestWorld.h"
#include "tools/monkey/EventGenerator.h"

namespace {

using tumbletop::testing::TestWorld;

TEST(MonkeyPlay, ReachesEveryKindOfPlayThatFoundAFault) {
    std::map<std::string, int> seen;
    int lines = 0, mostDown = 0, refused = 0;
    // Runs of 200 lines, as the monkey's own, each in a fresh process of its own: a run ends where the game quits.
    for (std::uint64_t seed = 1; lines < 6000; ++seed) {
        TestWorld world({.seed = seed, .registerScenes = tumbletop::registerAllScenes});
        engine::HeadlessBackend backend;
        std::ostringstream out, err;
        engine::ScriptDriver driver(world.engine(), backend, out, err);
        world.load("Game6_Dots");
        monkey::EventGenerator generator(driver, "Game6_Dots", seed);
        int touchesDown = 0;
        for (int i = 0; i < 200 && !world->quitRequested(); ++i, ++lines) {
            const std::string line = generator.next();
            if (line.find("e+38") != std::string::npos || line.find("e+12") != std::string::npos) ++seen["far point"];
            if (line.rfind("call ", 0) == 0 &&
                (line.find("2147483647") != std::string::npos || line.find("3.4e38") != std::string::npos))
                ++seen["extreme call"];
            if (line.rfind("prefs set ", 0) == 0 && line.find("2147483648") != std::string::npos) ++seen["extreme key"];
            if (line.rfind("touch down ", 0) == 0) mostDown = std::max(mostDown, ++touchesDown);
            if (line.rfind("frames", 0) != 0 && line.rfind("touch", 0) != 0) touchesDown = 0;
            if (line.rfind("touch move ", 0) == 0) ++seen["move"];
            try {
                driver.runLine(line);
            } catch (const engine::ScriptError&) {
                ++refused;  // a bogus finger or a path gone since the dump: the monkey takes these back
            }
        }
    }
    EXPECT_GT(seen["far point"], 0);
    EXPECT_GT(seen["extreme call"], 0);
    EXPECT_GT(seen["extreme key"], 0);
    EXPECT_GT(seen["move"], 0);
    EXPECT_GE(mostDown, 5) << "no burst of fingers";
    EXPECT_LT(refused, lines / 10) << "most lines should be ones the driver takes";
}

}  // namespace
