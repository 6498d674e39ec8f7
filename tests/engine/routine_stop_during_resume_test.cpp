// A routine that, while resumed by the frame loop, stops its owner's other
// routines and starts new ones (a "next question" step does this) must leave
// the loop walking only live entries.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "tests/support/TestWorld.h"

using namespace engine;
using tumbletop::testing::TestWorld;

namespace {

class Restarter : public ComponentOf<Restarter> {
public:
    int waitersFinished = 0;
    int restarts = 0;

    Routine waiter(double seconds) {
        co_await wait::seconds(seconds);
        ++waitersFinished;
    }
    Routine restartAfter(double seconds) {
        co_await wait::seconds(seconds);
        ++restarts;
        stopAllRoutines();  // includes this routine and the waiters due later in the same frame
        startRoutine(waiter(0.5), "waiter");
    }
};

TEST(RoutineScheduler, StoppingAndStartingRoutinesFromAResumedRoutineSkipsTheStoppedOnes) {
    TestWorld w;
    auto& r = w->createObject("A").addComponent<Restarter>();
    w.frame();
    // All due in the same frame; the restarter is resumed first and stops the rest.
    r.startRoutine(r.restartAfter(0.1), "restart");
    for (int i = 0; i < 8; ++i) r.startRoutine(r.waiter(0.1), "waiter");
    w.advance(0.2);
    EXPECT_EQ(r.restarts, 1);
    EXPECT_EQ(r.waitersFinished, 0);
    EXPECT_EQ(w->routines().count(), 1u);  // only the waiter started by the restart
    w.advance(0.6);
    EXPECT_EQ(r.waitersFinished, 1);
    EXPECT_EQ(w->routines().count(), 0u);
}

}  // namespace
