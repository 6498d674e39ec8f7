// Timed routines: game time against real time, nesting and waiting on
// another routine, every way of stopping one, and delayed calls by name.
#include <gtest/gtest.h>

#include <cmath>
#include <utility>

#include "engine/core/Engine.h"
#include "tests/support/TestWorld.h"

using namespace engine;
using tumbletop::testing::TestWorld;

namespace {

// Exercises routines and delayed calls through two small components. Timer's routines append a
// word to marks at each point they reach, so a test reads both order and absence from one list;
// WaitProbe records frame numbers instead, for checks of exact length. Each test builds a fresh
// world, starts work, moves simulated time forward and then compares. The names registered in
// describe are the ones that call, invoke and cancelInvoke look up.
class Timer : public ComponentOf<Timer> {
public:
    std::vector<std::string> marks;

    // The clock is the sole difference between the two branches, so routines started with the same
    // length can be compared directly.
    Routine mark(std::string name, WaitKind kind, double seconds) {
        if (kind == WaitKind::GameSeconds)
            co_await wait::seconds(seconds);
        else
            co_await wait::realSeconds(seconds);
        marks.push_back(name);
    }
    Routine child() {
        co_await wait::seconds(0.2);
        marks.push_back("child");
    }
    // Awaiting child() directly runs it as part of this routine: parent-end cannot be marked
    // before child has finished its 0.2 s wait.
    Routine parent() {
        marks.push_back("parent-begin");
        co_await child();
        marks.push_back("parent-end");
    }
    // Takes a handle, so it waits on a routine that was started separately. It goes on when that
    // routine is over, whether it ran to its end or was stopped by handle or name.
    Routine waitFor(RoutineHandle other) {
        co_await wait::routine(other);
        marks.push_back("other-finished");
    }
    // Each wait is far longer than the time a test simulates, so in practice nothing but a stop
    // ends this routine.
    Routine forever() {
        for (;;) co_await wait::seconds(1e9);
    }
    void ping() { marks.push_back("ping"); }
    // Cancelling goes by name, so it takes away both single and repeating calls that are pending
    // for ping.
    void stopPing() {
        marks.push_back("stopPing");
        cancelInvoke("ping");
    }
    // Registered as an operation although it returns a Routine: calling it by name starts the
    // routine, and the mark follows after the wait.
    Routine pong(float seconds) {
        co_await wait::seconds(seconds);
        marks.push_back("pong");
    }
    static void describe(TypeBuilder<Timer>& t) {
        t.op("ping", &Timer::ping);
        t.op("stopPing", &Timer::stopPing);
        t.op("pong", &Timer::pong);
    }
};

// Starts one wait from inside a frame, as games do, and notes the frame it ends in.
class WaitProbe : public ComponentOf<WaitProbe> {
public:
    enum class How { GameWait, RealWait, DelayedCall };
    How how = How::GameWait;
    float seconds = 0;
    // Zero stands for "not yet" in both fields, so the frame count must already be above 0 when
    // the first update runs.
    std::uint64_t startFrame = 0, endFrame = 0;

    void update() override {
        // Without this check each frame would start another wait and move startFrame along.
        if (startFrame != 0) return;
        startFrame = engine().time().frameCount();
        if (how == How::DelayedCall)
            invoke("end", seconds);
        else
            startRoutine(waitThenEnd(), "wait");
    }
    Routine waitThenEnd() {
        if (how == How::GameWait)
            co_await wait::seconds(seconds);
        else
            co_await wait::realSeconds(seconds);
        end();
    }
    void end() { endFrame = engine().time().frameCount(); }
    static void describe(TypeBuilder<WaitProbe>& t) { t.op("end", &WaitProbe::end); }
};

// The world has to be declared before timer, whose initialiser creates the object in it. The
// constructor runs one frame so that the component is past its first frame when a test begins.
struct Fixture {
    TestWorld w;
    Timer& timer = w->createObject("T").addComponent<Timer>();
    Fixture() { w.frame(); }
};

TEST(Routines, GameTimeWaitsHoldAtTimeScaleZeroWhileRealTimeWaitsRun) {
    Fixture f;
    f.timer.startRoutine(f.timer.mark("game", WaitKind::GameSeconds, 0.5), "game");
    f.timer.startRoutine(f.timer.mark("real", WaitKind::RealSeconds, 0.5), "real");
    f.w->time().setTimeScale(0);
    // The real-time wait passes its 0.5 s here, while the game-time wait has gained nothing
    // because the scale is 0.
    f.w.advance(0.6);
    EXPECT_EQ(f.timer.marks, std::vector<std::string>{"real"});
    f.w->time().setTimeScale(1);
    f.w.advance(0.45);
    EXPECT_EQ(f.timer.marks, std::vector<std::string>{"real"});  // game time has run 0.45 s of 0.5
    // Game time reaches 0.45 + 0.1 = 0.55 s, past the 0.5 s asked for.
    f.w.advance(0.1);
    EXPECT_EQ(f.timer.marks, (std::vector<std::string>{"real", "game"}));
}

// Delays arrive as floats (0.2f is a hair above 0.2): the wait still ends in the
// first frame whose time has reached it, not one frame later.
TEST(Routines, WaitsAndDelayedCallsEndInTheFirstFrameThatReachesThem) {
    const double delays[] = {0.1, 0.2, 0.25, 0.5, 1.0, 1.8, 3.1};
    const int rates[] = {30, 60, 120};
    const std::pair<WaitProbe::How, const char*> hows[] = {
        {WaitProbe::How::GameWait, "game-time wait"},
        {WaitProbe::How::RealWait, "real-time wait"},
        {WaitProbe::How::DelayedCall, "delayed call"},
    };
    for (int fps : rates)
        for (double delay : delays)
            for (auto [how, label] : hows) {
                // A new world for each combination keeps the frame counts of one probe independent
                // of the others.
                TestWorld w({.frameSeconds = 1.0 / fps});
                WaitProbe& p = w->createObject("P").addComponent<WaitProbe>();
                p.how = how;
                p.seconds = static_cast<float>(delay);
                // The five spare frames let a wait that ends late be reported with its wrong
                // length instead of as never ended.
                w.frames(static_cast<int>(delay * fps) + 5);
                // A part of a frame costs a whole one: 0.25 s at 30 fps is 7.5, so 8 frames.
                // Taking off 1e-9 first keeps a product that lands a hair above a whole number
                // from being rounded up to one frame more.
                const auto frames = static_cast<std::uint64_t>(std::ceil(delay * fps - 1e-9));
                // Must stop the test here: with endFrame still 0 the unsigned subtraction below
                // would wrap round to a huge number.
                ASSERT_NE(p.endFrame, 0u) << label << " of " << delay << " s at " << fps << " fps never ended";
                EXPECT_EQ(p.endFrame - p.startFrame, frames) << label << " of " << delay << " s at " << fps << " fps";
            }
}

TEST(Routines, ANestedRoutineRunsInsideItsCallerAndOthersCanWaitForIt) {
    Fixture f;
    RoutineHandle parent = f.timer.startRoutine(f.timer.parent(), "parent");
    f.timer.startRoutine(f.timer.waitFor(parent), "waiter");
    EXPECT_EQ(f.timer.marks, std::vector<std::string>{"parent-begin"});  // ran up to the child's wait at once
    // One step past the child's 0.2 s is enough for the whole chain: the child ends, its caller
    // goes on, and then the waiter is released.
    f.w.advance(0.25);
    EXPECT_EQ(f.timer.marks, (std::vector<std::string>{"parent-begin", "child", "parent-end", "other-finished"}));
    EXPECT_FALSE(f.w->routines().isRunning(parent));
}

TEST(Routines, StoppedByHandleByNameAllAtOnceAndWithTheirObject) {
    struct Case {
        const char* how;
        std::function<void(Fixture&, RoutineHandle)> stop;
        bool waiterSeesTheEnd;  // a routine waiting on the stopped one goes on
    };
    // Stopping one routine leaves the waiter alive to mark the end. The last three ways take the
    // waiter down as well, since it belongs to the same component, so marks stays empty.
    const Case cases[] = {
        {"handle", [](Fixture& f, RoutineHandle h) { f.timer.stopRoutine(h); }, true},
        {"name", [](Fixture& f, RoutineHandle) { f.timer.stopRoutine("forever"); }, true},
        {"all", [](Fixture& f, RoutineHandle) { f.timer.stopAllRoutines(); }, false},
        {"deactivation", [](Fixture& f, RoutineHandle) { f.timer.object().setActive(false); }, false},
        {"destruction", [](Fixture& f, RoutineHandle) { f.w->destroy(f.timer.object()); }, false},
    };
    for (const Case& c : cases) {
        Fixture f;
        RoutineHandle h = f.timer.startRoutine(f.timer.forever(), "forever");
        f.timer.startRoutine(f.timer.waitFor(h), "waiter");
        ASSERT_TRUE(f.w->routines().isRunning(h));
        c.stop(f, h);
        // Gives a waiter that survived the stop time to be resumed and finish, which is why the
        // count is 0 in either case.
        f.w.frames(2);
        EXPECT_FALSE(f.w->routines().isRunning(h)) << c.how;
        EXPECT_EQ(f.w->routines().count(), 0u) << c.how;
        // Looked up afresh because f.timer refers to a component that is gone after the
        // destruction case; the lookup then gives null and the checks are skipped.
        if (Timer* t = f.w.get<Timer>("T")) {
            EXPECT_EQ(t->marks,
                      c.waiterSeesTheEnd ? std::vector<std::string>{"other-finished"} : std::vector<std::string>{})
                << c.how;
        }
        // Reactivation does not bring a stopped routine back.
        if (Timer* t = f.w.get<Timer>("T")) {
            t->object().setActive(true);
            f.w.frame();
            EXPECT_FALSE(f.w->routines().isRunning(h)) << c.how;
        }
    }
}

TEST(Routines, RoutinesAndDelayedCallsStartByName) {
    Fixture f;
    EXPECT_TRUE(f.timer.call("pong", 0.1f));
    f.timer.invoke("ping", 0.3f);
    f.timer.invoke("ping", 0.5f);
    // Both pending pings must go. Had the one at 0.5 s survived, the later 1.0 s advance would add
    // a third mark.
    f.timer.cancelInvoke("ping");
    f.timer.invoke("ping", 0.3f);
    EXPECT_TRUE(f.timer.isInvoking("ping"));
    f.w.advance(0.35);
    EXPECT_EQ(f.timer.marks, (std::vector<std::string>{"pong", "ping"}));
    f.w.advance(1.0);
    EXPECT_EQ(f.timer.marks.size(), 2u);  // the cancelled calls never come
    EXPECT_FALSE(f.timer.isInvoking("ping"));
}

TEST(Routines, ADelayedCallCancelledByOneDueInTheSameFrameNeverRuns) {
    Fixture f;
    f.timer.invoke("stopPing", 0.2f);
    f.timer.invoke("ping", 0.2f);
    // Three calls fall due at 0.2 s, and stopPing, queued first, runs first. The repeats would
    // have come at 0.7 and 1.2 s, within the 1.5 s simulated, so a surviving one would show.
    f.timer.invokeRepeating("ping", 0.2f, 0.5f);
    f.w.advance(1.5);
    EXPECT_EQ(f.timer.marks, (std::vector<std::string>{"stopPing"}));
    EXPECT_FALSE(f.timer.isInvoking("ping"));
}

TEST(Routines, StartingOnAnInactiveObjectIsRefusedWithALogLine) {
    Fixture f;
    f.timer.object().setActive(false);
    // A refused start gives back a handle that tests as false, and nothing is added to the
    // scheduler.
    EXPECT_FALSE(f.timer.startRoutine(f.timer.forever(), "forever"));
    EXPECT_FALSE(f.timer.call("pong", 1.0f));
    EXPECT_TRUE(f.w.logged("not started"));
    EXPECT_EQ(f.w->routines().count(), 0u);
}

}  // namespace
