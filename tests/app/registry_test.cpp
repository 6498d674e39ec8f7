// Every scene of the game loads and runs a few seconds on its own, headless.
#include <gtest/gtest.h>

#include "app/GameRegistry.h"
#include "tests/support/TestWorld.h"

namespace {

TEST(GameRegistry, EveryRegisteredSceneRunsWithoutAnErrorInTheLog) {
    std::vector<std::string> names;
    {
        // This world serves only to list the names, and the block ends it before the first scene's
        // own world is made.
        tumbletop::testing::TestWorld w({.registerScenes = tumbletop::registerAllScenes});
        names = w->scenes().names();
    }
    ASSERT_FALSE(names.empty());
    ::testing::Test::RecordProperty("scenes", static_cast<int>(names.size()));
    for (const std::string& name : names) {
        // A new world per scene keeps state and log lines of one scene from being blamed on the
        // next.
        tumbletop::testing::TestWorld w({.registerScenes = tumbletop::registerAllScenes});
        w.load(name);
        EXPECT_EQ(w->activeSceneName(), name);
        w.advance(3.0);
        // The tap brings input handling into the check, and the second after it lets its effects
        // reach the log.
        w.tap({640, 400});
        w.advance(1.0);
        for (const auto& line : w->log().recent())
            EXPECT_NE(line.level, engine::LogLevel::Error) << name << ": " << line.text;
    }
}

}  // namespace
