// The routine bookkeeping's work, counted in entries looked at: starting,
// stopping, asking after and destroying one component's routines must cost
// the same beside 100 other routines as beside 1,600, and a frame's walk must
// grow with the routines in step, not faster. A scan of every routine per call
// (what a game spawning and clearing pieces paid for each piece) shows as a
// sixteen-fold growth here.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/core/Engine.h"
#include "tests/support/TestWorld.h"

using namespace engine;
using tumbletop::testing::TestWorld;

namespace {

class Waiter : public ComponentOf<Waiter> {
public:
    RoutineHandle handle;
    Routine forever() {
        for (;;) co_await wait::seconds(1e9);
    }
    Routine waitOnce() { co_await wait::nextFrame(); }
};

struct Crowd {
    TestWorld world;
    std::vector<SceneObject*> objects;
    explicit Crowd(int count) {
        for (int i = 0; i < count; ++i) {
            SceneObject& o = world->createObject("Waiter");
            auto& w = o.addComponent<Waiter>();
            w.handle = w.startRoutine(w.forever(), "forever");
            objects.push_back(&o);
        }
        world.frame();
    }
    std::uint64_t visits() { return world->routines().visits(); }
    // Entries looked at by `act` on each of the first `calls` objects.
    std::uint64_t workOf(int calls, const std::function<void(SceneObject&)>& act) {
        const std::uint64_t before = visits();
        for (int i = 0; i < calls; ++i) act(*objects[static_cast<std::size_t>(i)]);
        return visits() - before;
    }
};

struct Operation {
    const char* name;
    std::function<void(SceneObject&)> act;
};

TEST(RoutineWork, OneComponentsCallsCostTheSameBesideFewOrManyRoutines) {
    const std::vector<Operation> operations = {
        {"stop by name", [](SceneObject& o) { o.getComponent<Waiter>()->stopRoutine("forever"); }},
        {"stop by handle", [](SceneObject& o) { o.getComponent<Waiter>()->stopRoutine(o.getComponent<Waiter>()->handle); }},
        {"deactivate", [](SceneObject& o) { o.setActive(false); }},
        {"ask whether running",
         [](SceneObject& o) {
             auto* w = o.getComponent<Waiter>();
             EXPECT_TRUE(o.engine().routines().isRunning(w->handle));
         }},
        {"start another", [](SceneObject& o) { o.getComponent<Waiter>()->startRoutine(o.getComponent<Waiter>()->waitOnce()); }},
    };
    constexpr int kCalls = 40;
    for (const Operation& op : operations) {
        SCOPED_TRACE(op.name);
        Crowd few(100), many(1600);
        const std::uint64_t small = few.workOf(kCalls, op.act), large = many.workOf(kCalls, op.act);
        EXPECT_GT(small, 0u) << "the calls look at routines";
        // The same calls: the same work, give or take a compaction of the list.
        EXPECT_LE(large, 2 * small + 4 * kCalls) << "beside 100: " << small << ", beside 1,600: " << large;
    }
}

TEST(RoutineWork, DestroyingPiecesEachFrameStaysInStepWithTheRoutines) {
    // Each frame a sixteenth of the objects is destroyed and as many made: the
    // frame's work may grow with the routines (its walk), four times for four times as many.
    auto frameWork = [](int count) {
        Crowd crowd(count);
        std::size_t next = 0;
        std::uint64_t work = 0;
        for (int frame = 0; frame < 4; ++frame) {
            for (int i = 0; i < count / 16; ++i) {
                crowd.world->destroy(*crowd.objects[next++]);
                SceneObject& o = crowd.world->createObject("Waiter");
                auto& w = o.addComponent<Waiter>();
                w.startRoutine(w.forever(), "forever");
                crowd.objects.push_back(&o);
            }
            const std::uint64_t before = crowd.visits();
            crowd.world.frame();
            work += crowd.visits() - before;
        }
        EXPECT_EQ(crowd.world->routines().count(), static_cast<std::size_t>(count));
        return work;
    };
    const std::uint64_t small = frameWork(400), large = frameWork(1600);
    EXPECT_LE(large, 5 * small) << "400 routines: " << small << ", 1,600: " << large;
    EXPECT_GE(large, 3 * small) << "the frame's walk looks at every routine";
}

}  // namespace
