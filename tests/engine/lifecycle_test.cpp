// The order of the hooks, and where routines resume, in one recorded list.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "tests/support/TestWorld.h"

using namespace engine;
using tumbletop::testing::TestWorld;

namespace {

// Drives small worlds frame by frame and checks which component hooks run, and in what order.
// Recorder and Probe append "tag:hook" lines to one shared list, and their routines append to it
// too, so hooks and resumptions can be compared in a single sequence. The list outlives each test,
// so a test clears it before the part it measures. It then runs frames and compares the whole list
// or counts one line in it.
std::vector<std::string> trace;

class Recorder : public ComponentOf<Recorder> {
public:
    std::string tag = "r";
    // A member coroutine, so it reads the tag again when it resumes; the end mark appears only if
    // the engine resumes it after s seconds of game time.
    Routine waitThenMark(float s) {
        trace.push_back(tag + ":routine-begin");
        co_await wait::seconds(s);
        trace.push_back(tag + ":routine-end");
    }
    // Registers the routine under a string, which is what lets call("waitThenMark", 0.5f) find and
    // start it.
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
    // The tag reads "a" even in awake, so waking was held back until the scene's build function
    // had set it.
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
    // Four times the 0.5 s wait passes here, yet at time scale zero none of it counts towards the
    // routine.
    w.advance(2.0);
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "r:routine-end"), 0);
    w->time().setTimeScale(1);
    // 0.6 s leaves a margin over the 0.5 s wait, so the result does not hang on which frame
    // crosses it.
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
    // Five times the 0.1 s wait has gone by; the missing end mark shows that deactivation stopped
    // the routine.
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "r:routine-end"), 0);
    o.setActive(true);
    w->destroy(o);
    EXPECT_TRUE(ref);  // still there until the frame ends
    w.frame();
    EXPECT_FALSE(ref);
    EXPECT_EQ(trace.back(), "r:destroy");
}

}  // namespace

namespace {

// Records hooks and routine resumptions under its tag, with an optional
// per-update action so a test can change the world in the middle of a phase.
class Probe : public ComponentOf<Probe> {
public:
    // A component woken inside addComponent records its awake and enable under this default,
    // before the caller can set another tag.
    std::string tag = "p";
    std::function<void(Probe&)> onUpdate;

    // Resumes twice within one frame: after the updates but before the late updates, then again
    // once the late updates are over.
    Routine nextFrameThenEndOfFrame() {
        co_await wait::nextFrame();
        trace.push_back(tag + ":routine");
        co_await wait::endOfFrame();
        trace.push_back(tag + ":end-of-frame");
    }

protected:
    void awake() override { trace.push_back(tag + ":awake"); }
    void onEnable() override { trace.push_back(tag + ":enable"); }
    void start() override { trace.push_back(tag + ":start"); }
    void fixedUpdate() override { trace.push_back(tag + ":fixed"); }
    void update() override {
        trace.push_back(tag + ":update");
        // Runs after the update mark, so whatever the action triggers is listed behind it.
        if (onUpdate) onUpdate(*this);
    }
    void lateUpdate() override { trace.push_back(tag + ":late"); }
    void onDisable() override { trace.push_back(tag + ":disable"); }
    void onDestroy() override { trace.push_back(tag + ":destroy"); }
};

// Drops the lines that contain the given text. The frame tests use it to leave out fixed steps,
// whose number in a frame depends on the time built up so far.
std::vector<std::string> without(const std::vector<std::string>& lines, const std::string& hook) {
    std::vector<std::string> out;
    for (const auto& l : lines)
        if (l.find(hook) == std::string::npos) out.push_back(l);
    return out;
}

TEST(Lifecycle, OneFrameRunsFixedStepsUpdatesRoutinesLateUpdatesThenEndOfFrameRoutines) {
    TestWorld w;
    auto& p = w->createObject("P").addComponent<Probe>();
    w.frame();
    // Started between frames, so the next-frame wait ends in the first of the two frames below;
    // the second shows no routine lines because the routine has finished.
    p.startRoutine(p.nextFrameThenEndOfFrame(), "probe");
    trace.clear();
    w.frames(2);  // 0.05 s of game time so far: a fixed step of 0.02 s in each of these frames
    EXPECT_EQ(trace, (std::vector<std::string>{"p:fixed", "p:update", "p:routine", "p:late", "p:end-of-frame",
                                               "p:fixed", "p:update", "p:late"}));
}

TEST(Lifecycle, FixedStepsFollowScaledTime) {
    struct Case {
        float timeScale;
        int fixedStepsPerSecond;
    };
    for (Case c : {Case{1.0f, 50}, Case{0.5f, 25}, Case{2.0f, 100}, Case{0.0f, 0}}) {
        TestWorld w;
        w->createObject("P").addComponent<Probe>();
        // Uses up the start and leaves 1/60 s of game time, less than one 0.02 s step. The sums
        // below therefore end between two steps: at scale 1, 61/60 s is 50.8 steps, which gives
        // 50.
        w.frame();
        w->time().setTimeScale(c.timeScale);
        trace.clear();
        // Sixty frames make one real second, so scale 0.5 gives 0.5 s of game time, or 25 steps of
        // 0.02 s.
        w.frames(60);
        EXPECT_EQ(std::count(trace.begin(), trace.end(), "p:fixed"), c.fixedStepsPerSecond)
            << "time scale " << c.timeScale;
    }
}

TEST(Lifecycle, ObjectsCreatedDuringUpdatesWakeAtOnceAndStartNextFrame) {
    TestWorld w;
    auto& a = w->createObject("A").addComponent<Probe>();
    a.tag = "a";
    a.onUpdate = [](Probe& self) {
        self.onUpdate = nullptr;
        auto& b = self.engine().createObject("B").addComponent<Probe>();
        EXPECT_EQ(trace.back(), "p:enable");  // woken inside addComponent, before its tag is set
        b.tag = "b";
    };
    trace.clear();
    w.frame();
    // The new component gets neither update nor late update in the frame that created it.
    EXPECT_EQ(without(trace, "fixed"),
              (std::vector<std::string>{"a:start", "a:update", "p:awake", "p:enable", "a:late"}));
    trace.clear();
    w.frame();
    // Starts that are due run before the updates, so b:start comes ahead of a:update although A is
    // older.
    EXPECT_EQ(without(trace, "fixed"),
              (std::vector<std::string>{"b:start", "a:update", "b:update", "a:late", "b:late"}));
}

TEST(Lifecycle, ObjectDestroyedDuringUpdatesMissesTheRestOfTheFrameAndLeavesAtItsEnd) {
    TestWorld w;
    auto& a = w->createObject("A").addComponent<Probe>();
    auto& b = w->createObject("B").addComponent<Probe>();
    a.tag = "a";
    b.tag = "b";
    Ref<Probe> refB(b);
    w.frame();
    a.onUpdate = [refB](Probe& self) {
        self.onUpdate = nullptr;
        self.engine().destroy(refB->object());
        EXPECT_TRUE(refB);  // still there until the frame ends
    };
    trace.clear();
    w.frame();
    // B's update had not been reached when A destroyed it, so it is skipped along with its late
    // update; disable and destroy follow A's late update.
    EXPECT_EQ(without(trace, "fixed"), (std::vector<std::string>{"a:update", "a:late", "b:disable", "b:destroy"}));
    EXPECT_FALSE(refB);
    EXPECT_EQ(w->find("B"), nullptr);
}

TEST(Lifecycle, InactiveObjectSleepsUntilActivatedThenWakesEnablesAndStarts) {
    TestWorld w;
    auto& o = w->createObject("A");
    o.setActive(false);
    trace.clear();
    o.addComponent<Probe>();
    w.frames(3);
    // An empty list means that not even awake or a fixed step ran on the inactive object.
    EXPECT_TRUE(trace.empty());
    o.setActive(true);
    w.frame();
    EXPECT_EQ(without(trace, "fixed"),
              (std::vector<std::string>{"p:awake", "p:enable", "p:start", "p:update", "p:late"}));
    trace.clear();
    // Both switches happen between frames and still record a disable and an enable; they are not
    // merged into nothing.
    o.setActive(false);
    o.setActive(true);
    w.frame();
    // Awake and start happen once in a component's life.
    EXPECT_EQ(without(trace, "fixed"), (std::vector<std::string>{"p:disable", "p:enable", "p:update", "p:late"}));
}

TEST(Lifecycle, ASceneLoadedTwiceBeforeItsFirstFrameStartsOnlyTheSecondCopy) {
    // The first copy's components die while still waiting for their start.
    TestWorld w({.registerScenes = [](Engine& e) {
        e.scenes().add("S", 0, [](Engine& en) {
            for (int i = 0; i < 20; ++i) en.createObject("P" + std::to_string(i)).addComponent<Probe>();
        });
    }});
    w.load("S");
    w.load("S");
    trace.clear();
    w.frame();
    // Two loads created 40 components; a count above 20 would mean that some of the replaced
    // copies were started as well.
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "p:start"), 20);
}

}  // namespace
