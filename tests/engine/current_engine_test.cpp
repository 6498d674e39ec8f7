// Engine::current() for class-level helpers must never name a destroyed engine,
// whatever order tests create and destroy engines in.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Engine.h"

using engine::Engine;

TEST(CurrentEngine, FollowsTheNewestLiveEngineWhateverTheOrderOfDestruction) {
    auto first = std::make_unique<Engine>(engine::EngineConfig{.echoLog = false});
    auto second = std::make_unique<Engine>(engine::EngineConfig{.echoLog = false});
    EXPECT_EQ(&Engine::current(), second.get());
    first.reset();  // the older one goes first
    EXPECT_EQ(&Engine::current(), second.get());
    auto third = std::make_unique<Engine>(engine::EngineConfig{.echoLog = false});
    second.reset();
    EXPECT_EQ(&Engine::current(), third.get());
    third.reset();
    EXPECT_FALSE(Engine::hasCurrent());
}
