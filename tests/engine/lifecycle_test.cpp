// The order of the hooks, and where routines resume, in one recorded list.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "tests/support/TestWorld.h"

using namespace engine;
using tumbletop::testing::TestWorld;

namespace {

std::vector<std::string> trace;

class Recorder : public ComponentOf<Recorder> {
public:
    std::string tag = "r";
    Routine waitThenMark(float s) {
        trace.push_back(tag + ":routine-begin");
        co_await wait::seconds(s);
        trace.push_back(tag + ":routine-end");
    }
    static void describe(TypeBuilder<Recorder>& t) { t.op("waitThenMark", &Recorder::waitThenMark); }

protected:
    void awake() override { trace.push_back(tag + ":awake"); }
    void onEnable() override { trace.push_back(tag + ":enable"); }
    void start() override { trace.push_back(tag + ":start"); }
    void update() override { trace.push_back(tag + ":update"); }
    void lateUpdate() override { trace.push_back(tag + ":late"); }
    void onDisable() override { trace.push_back(tag + ":disable"); }
    void onDestroy() override { trace.push_back(tag + ":destroy"); }
};

TEST(Lifecycle, SceneBuildWakesAfterFieldsAreSetThenStartsBeforeFirstUpdate) {
    trace.clear();
    TestWorld w({.registerScenes = [](Engine& e) {
        e.scenes().add("S", 0, [](Engine& en) {
            auto& r = en.createObject("A").addComponent<Recorder>();
            r.tag = "a";  // set after addComponent: awake must see it
        });
    }});
    w.load("S");
    w.frame();
    EXPECT_EQ(trace, (std::vector<std::string>{"a:awake", "a:enable", "a:start", "a:update", "a:late"}));
}

TEST(Lifecycle, RoutineByNameWaitsGameTimeAndHoldsAtTimeScaleZero) {
    trace.clear();
    TestWorld w;
    auto& r = w->createObject("A").addComponent<Recorder>();
    w.frame();
    trace.clear();
    ASSERT_TRUE(r.call("waitThenMark", 0.5f));
    w->time().setTimeScale(0);
    w.advance(2.0);
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "r:routine-end"), 0);
    w->time().setTimeScale(1);
    w.advance(0.6);
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "r:routine-end"), 1);
}

TEST(Lifecycle, DeactivationStopsRoutinesAndDestroyEmptiesRefsAtFrameEnd) {
    trace.clear();
    TestWorld w;
    auto& o = w->createObject("A");
    auto& r = o.addComponent<Recorder>();
    Ref<Recorder> ref(r);
    r.startRoutine(r.waitThenMark(0.1f), "waitThenMark");
    o.setActive(false);
    w.advance(0.5);
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "r:routine-end"), 0);
    o.setActive(true);
    w->destroy(o);
    EXPECT_TRUE(ref);  // still there until the frame ends
    w.frame();
    EXPECT_FALSE(ref);
    EXPECT_EQ(trace.back(), "r:destroy");
}

}  // namespace
