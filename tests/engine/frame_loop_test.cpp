// The window's frame loop on a fake clock: a still screen is drawn once and
// then the loop sleeps until input or the next timer; what animates gets a
// frame at every frame time, paced rather than spun; time slept reaches the
// game whole, so timers keep their length while nothing is drawn.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <optional>
#include <sstream>

#include "engine/anim/Tweens.h"
#include "engine/core/Engine.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/physics3d/Collider.h"
#include "engine/physics3d/Physics3D.h"
#include "engine/physics3d/Rigidbody.h"
#include "engine/platform/FrameLoop.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SceneDraw.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/TestWorld.h"

using namespace engine;
using tumbletop::testing::TestWorld;

namespace {

// Paints only what changed, as the desktop window does, and counts the paints.
class CountingWindow : public Backend {
public:
    int paints = 0;
    void pollInput(Input&) override {}
    void render(Engine& engine) override {
        changed_ = repaint_.changed(buildDrawList(engine));
        if (changed_) ++paints;
    }
    bool frameChanged() const override { return changed_; }

private:
    RepaintCheck repaint_;
    bool changed_ = true;
};

// A clock that moves only when the loop waits.
class FakeHost : public FrameLoop::Host {
public:
    double clock = 0;
    double slept = 0;              // paced waits between frames
    int waits = 0;                 // waits for events on a still screen
    bool waitedForever = false;    // a wait with no timer to end it
    bool inputQueued = false;      // an event is waiting: the next wait returns at once
    std::function<void()> onWait;  // called as each wait begins
    // A press comes at this time: it ends a paced wait there.
    std::optional<double> pressAt;

    double now() override { return clock; }
    void waitForEvents(double seconds) override {
        if (onWait) onWait();
        ++waits;
        if (inputQueued) {
            inputQueued = false;
            return;
        }
        if (seconds < 0) {
            waitedForever = true;
            return;
        }
        clock += seconds;
    }
    void waitForPress(double seconds) override {
        if (onWait) onWait();
        double until = clock + seconds;
        if (pressAt && *pressAt < until) {
            until = std::max(clock, *pressAt);
            pressAt.reset();
        }
        slept += until - clock;
        clock = until;
    }
    bool closed() override { return false; }
};

// Turns the panel red on a touch, and records when its timers fire.
class Panel : public ComponentOf<Panel> {
public:
    std::optional<double> firedAtGameTime;
    std::optional<double> firedAtRealTime;

    Routine after(WaitKind kind, double seconds) {
        if (kind == WaitKind::GameSeconds)
            co_await wait::seconds(seconds);
        else
            co_await wait::realSeconds(seconds);
        fire();
    }
    void fire() {
        firedAtGameTime = engine().time().timePrecise();
        firedAtRealTime = engine().time().realtimeSinceStartup();
    }
    static void describe(TypeBuilder<Panel>& t) { t.op("fire", &Panel::fire); }

protected:
    bool animating() const override { return false; }  // answers touches only
    void update() override {
        for (const Touch& touch : engine().input().touches())
            if (touch.phase == TouchPhase::Began) getComponent<Image>()->color = colors::red;
    }
};

struct Window {
    TestWorld w;
    CountingWindow window;
    FakeHost host;
    FrameLoop loop{w.engine(), host};
    Panel* panel = nullptr;
    Image* image = nullptr;

    Window() {
        SceneObject& canvas = createCanvas(w.engine(), "Canvas");
        SceneObject& box = createElement(canvas, "Box", {200, 100});
        image = &box.addComponent<Image>();
        panel = &box.addComponent<Panel>();
        w->setBackend(&window);
    }
    ~Window() { w->setBackend(nullptr); }
    // Steps until the screen is still (at most `limit` frames); the frames run.
    int settle(int limit = 10) {
        int n = 0;
        while (n < limit && (n == 0 || !loop.idle())) {
            loop.step();
            ++n;
        }
        return n;
    }
};

TEST(FrameLoop, StillScreenPaintsOnceThenSleepsUntilATouch) {
    Window f;
    f.settle();
    ASSERT_TRUE(f.loop.idle());
    EXPECT_EQ(f.window.paints, 1);
    EXPECT_FALSE(f.loop.wakeAt().has_value());

    // Nothing queued and no timer: the loop waits for input, with no limit, and paints nothing.
    f.loop.step();
    EXPECT_TRUE(f.host.waitedForever);
    EXPECT_EQ(f.window.paints, 1);

    f.w.touchDown(0, {640, 400});
    f.host.inputQueued = true;
    f.loop.step();
    EXPECT_EQ(f.image->color, colors::red);
    EXPECT_EQ(f.window.paints, 2);
    EXPECT_FALSE(f.loop.idle()) << "a finger still down keeps the frames coming";
}

// A press between two paced frames is read by a frame that runs at once, not at
// the next frame time, and shows in that very frame; the pace goes on from it.
TEST(FrameLoop, APressEndsThePacedWaitAndShowsInTheFrameThatReadsIt) {
    Window f;
    f.settle();
    ParticleSystem& sparks = f.w->createObject("Sparks").addComponent<ParticleSystem>();
    sparks.looping = true;
    sparks.play();
    f.host.inputQueued = true;
    f.loop.step();
    f.loop.step();
    ASSERT_FALSE(f.loop.idle()) << "the sparks keep the frames paced";
    const double interval = 1.0 / 60;
    const double pressAt = f.host.clock + interval / 4;
    f.host.pressAt = pressAt;
    f.w.touchDown(0, {640, 400});  // read by the next frame's input poll
    const int paints = f.window.paints;
    f.loop.step();
    EXPECT_DOUBLE_EQ(f.host.clock, pressAt) << "the press waited for the next frame time";
    EXPECT_EQ(f.image->color, colors::red) << "the frame that read the press does not show it";
    EXPECT_EQ(f.window.paints, paints + 1);
    f.loop.step();
    EXPECT_NEAR(f.host.clock, pressAt + interval, 1e-9) << "the frame after the press came too soon or too late";
}

// Counts the scene's starts in the store, as the menu counts the app's starts.
class StartCounter : public ComponentOf<StartCounter> {
protected:
    void start() override { engine().prefs().setInt("STARTS", engine().prefs().getInt("STARTS", 0) + 1); }
};

TEST(FrameLoop, SavesWhatAFrameChangedBeforeWaitingNotInsideTheFrame) {
    Window f;
    f.panel->object().addComponent<StartCounter>();
    const std::filesystem::path file = f.w.dataDir() / "prefs.json";
    std::vector<std::string> storeAtWaits;
    f.host.onWait = [&] {
        std::ifstream in(file);
        std::stringstream text;
        text << in.rdbuf();
        storeAtWaits.push_back(text.str());
    };
    f.loop.step();
    EXPECT_FALSE(std::filesystem::exists(file)) << "the first frame waited for the disk";
    f.loop.step();
    ASSERT_FALSE(storeAtWaits.empty()) << "the loop did not wait between the frames";
    EXPECT_NE(storeAtWaits.front().find("\"STARTS\": 1"), std::string::npos)
        << "the loop waited with the change unsaved: " << storeAtWaits.front();
}

TEST(FrameLoop, RunningTweenPaintsEveryFrameAtTheTargetRate) {
    Window f;
    f.settle();
    // As a tap would start it, waking the loop.
    f.w->system<Tweens>().tweenFloat(f.panel->object(), "fade", 1, 0, 1.0f, Ease::Linear,
                                     [image = f.image](float a) { image->color.a = a; });
    f.host.inputQueued = true;
    f.loop.step();
    const int before = f.window.paints;
    const double start = f.host.clock;
    f.host.slept = 0;
    for (int i = 0; i < 30; ++i) f.loop.step();
    EXPECT_EQ(f.window.paints - before, 30);
    // Paced, not spun: 30 frames took 30 frame times, all of them spent asleep.
    EXPECT_NEAR(f.host.clock - start, 30.0 / 60, 1.0 / 60 + 1e-9);
    EXPECT_NEAR(f.host.slept, f.host.clock - start, 1.0 / 60 + 1e-9);

    f.w->time().setTargetFrameRate(30);
    const double at = f.host.clock;
    for (int i = 0; i < 10; ++i) f.loop.step();
    EXPECT_NEAR(f.host.clock - at, 10.0 / 30, 1.0 / 30 + 1e-9);
}

struct TimerCase {
    const char* name;
    float timeScale;
    double expectedRealSeconds;
    void (*start)(Panel&);
    friend void PrintTo(const TimerCase& c, std::ostream* os) { *os << c.name; }
};

class FrameLoopTimers : public ::testing::TestWithParam<TimerCase> {};

TEST_P(FrameLoopTimers, FireOnTimeWhileNothingIsPainted) {
    const TimerCase& c = GetParam();
    Window f;
    f.settle();
    f.w->time().setTimeScale(c.timeScale);
    const double start = f.host.clock;
    const double gameStart = f.w->time().timePrecise();
    c.start(*f.panel);
    f.host.inputQueued = true;  // the tap that set the timer
    int frames = 0;
    while (!f.panel->firedAtGameTime && frames < 20) {
        f.loop.step();
        ++frames;
    }
    ASSERT_TRUE(f.panel->firedAtGameTime.has_value()) << "still waiting after " << f.host.clock - start << " s";
    EXPECT_LT(frames, 5) << "the loop slept through the wait instead of running frames";
    EXPECT_EQ(f.window.paints, 1);
    EXPECT_FALSE(f.host.waitedForever);
    const double real = f.host.clock - start;
    EXPECT_GE(real, c.expectedRealSeconds - 1e-6);
    EXPECT_LE(real, c.expectedRealSeconds + 1.0 / 60 + 1e-6);
    EXPECT_NEAR(*f.panel->firedAtGameTime - gameStart, c.expectedRealSeconds * c.timeScale, 1.0 / 60 + 1e-6);
}

INSTANTIATE_TEST_SUITE_P(
    Waits, FrameLoopTimers,
    ::testing::Values(TimerCase{"GameSeconds", 1, 3.0,
                                [](Panel& p) { p.startRoutine(p.after(WaitKind::GameSeconds, 3)); }},
                      TimerCase{"GameSecondsAtHalfSpeed", 0.5f, 6.0,
                                [](Panel& p) { p.startRoutine(p.after(WaitKind::GameSeconds, 3)); }},
                      TimerCase{"RealSecondsWhilePaused", 0, 3.0,
                                [](Panel& p) { p.startRoutine(p.after(WaitKind::RealSeconds, 3)); }},
                      TimerCase{"DelayedCall", 1, 3.0, [](Panel& p) { p.invoke("fire", 3); }}),
    [](const ::testing::TestParamInfo<TimerCase>& param) { return std::string(param.param.name); });

TEST(FrameLoop, GameTimeWaitAtTimeScaleZeroSleepsUntilInput) {
    Window f;
    f.settle();
    f.w->time().setTimeScale(0);
    f.panel->startRoutine(f.panel->after(WaitKind::GameSeconds, 3));
    f.loop.step();
    f.loop.step();
    EXPECT_TRUE(f.host.waitedForever);
    EXPECT_FALSE(f.panel->firedAtGameTime.has_value());
}

// A computer player that acts every tenth frame, and a serve timer counted in
// fixed steps: neither moves anything on the frames between.
class EveryTenthFrame : public ComponentOf<EveryTenthFrame> {
public:
    int frames = 0;

protected:
    void update() override { ++frames; }
};
class ServeTimer : public ComponentOf<ServeTimer> {
public:
    int steps = 0;

protected:
    void fixedUpdate() override { ++steps; }
};

SceneObject& ball3D(TestWorld& w, bool kinematic) {
    SceneObject& o = w->createObject("Puck");
    o.addComponent<Rigidbody>().isKinematic = kinematic;
    o.addComponent<SphereCollider>().radius = 0.1f;
    return o;
}

// Each keeps the next frame coming although the screen may not have changed yet.
struct DemandCase {
    const char* name;
    void (*arrange)(TestWorld&, SceneObject& box);
    friend void PrintTo(const DemandCase& c, std::ostream* os) { *os << c.name; }
};

class FrameDemandSources : public ::testing::TestWithParam<DemandCase> {};

TEST_P(FrameDemandSources, KeepTheScreenAwake) {
    TestWorld w;
    SceneObject& box = createElement(createCanvas(w.engine(), "Canvas"), "Box", {50, 50});
    box.addComponent<Image>();
    w.frames(3);
    ASSERT_FALSE(w->frameDemand().animating) << "a still scene";
    GetParam().arrange(w, box);
    EXPECT_TRUE(w->frameDemand().animating);
}

INSTANTIATE_TEST_SUITE_P(
    Sources, FrameDemandSources,
    ::testing::Values(
        DemandCase{"TweenWithADelayStillToRun",
                   [](TestWorld& w, SceneObject& box) {
                       w->system<Tweens>().tweenFloat(box, "k", 0, 1, 5, Ease::Linear, [](float) {});
                   }},
        DemandCase{"ParticlesPlaying", [](TestWorld&, SceneObject& box) { box.addComponent<ParticleSystem>().play(); }},
        DemandCase{"FingerHeldStill",
                   [](TestWorld& w, SceneObject&) {
                       w.touchDown(0, {10, 10});
                       w.frames(2);
                   }},
        // Posted between frames, as the host's thread does.
        DemandCase{"HostMessageQueued",
                   [](TestWorld& w, SceneObject&) {
                       w->hostMessages().post({"Box", "anything", ""});
                   }},
        DemandCase{"BodyFalling",
                   [](TestWorld& w, SceneObject&) { w->createObject("Ball").addComponent<Rigidbody2D>(); }},
        DemandCase{"PerFrameLogic",
                   [](TestWorld& w, SceneObject&) {
                       w->createObject("Cpu").addComponent<EveryTenthFrame>();
                       w.frame();
                   }},
        DemandCase{"FixedStepLogic",
                   [](TestWorld& w, SceneObject&) {
                       w->createObject("Serve").addComponent<ServeTimer>();
                       w.frames(3);
                   }},
        DemandCase{"Body3DAwake",
                   [](TestWorld& w, SceneObject&) {
                       ball3D(w, false);
                       w.frames(3);
                   }},
        DemandCase{"KinematicBody3DMoving",
                   [](TestWorld& w, SceneObject&) {
                       SceneObject& o = ball3D(w, true);
                       for (int i = 0; i < 6; ++i) {
                           o.getComponent<Rigidbody>()->movePosition({0.01f * i, 0, 0});
                           w.frame();
                       }
                   }},
        DemandCase{"RoutineWaitingFrames",
                   [](TestWorld&, SceneObject& box) {
                       box.addComponent<Panel>().startRoutine([]() -> Routine {
                           for (;;) co_await wait::nextFrame();
                       }());
                   }}),
    [](const ::testing::TestParamInfo<DemandCase>& param) { return std::string(param.param.name); });

TEST(FrameDemand, StillOnceBodiesRestAndGameTimeStops) {
    TestWorld w;
    w->system<Physics3D>().gravity = glm::vec3(0);
    ball3D(w, false);
    SceneObject& mallet = ball3D(w, true);
    mallet.transform().setPosition({1, 0, 0});
    w->createObject("Serve").addComponent<ServeTimer>();
    w->time().setTimeScale(0);
    w.frames(2);
    EXPECT_FALSE(w->frameDemand().animating) << "stopped game time runs no fixed step";
    w->time().setTimeScale(1);
    w.frames(2);
    EXPECT_TRUE(w->frameDemand().animating);
    w->destroy(*w->find("Serve"));
    // A released player's mallet is held where it is, step after step; the resting puck falls asleep.
    for (int i = 0; i < 200; ++i) {
        mallet.getComponent<Rigidbody>()->movePosition({1, 0, 0});
        w.frame();
    }
    EXPECT_FALSE(w->frameDemand().animating);
}

TEST(FrameDemand, TimedWaitsGiveTheEarliestWakeUpInRealSeconds) {
    TestWorld w;
    Panel& p = w->createObject("P").addComponent<Panel>();
    w.frame();
    EXPECT_FALSE(w->frameDemand().wakeIn.has_value());
    p.invoke("fire", 5);
    p.startRoutine(p.after(WaitKind::GameSeconds, 2));
    w->time().setTimeScale(0.5f);  // 2 s of game time take 4 s
    p.startRoutine(p.after(WaitKind::RealSeconds, 3));
    const FrameDemand d = w->frameDemand();
    EXPECT_FALSE(d.animating);
    ASSERT_TRUE(d.wakeIn.has_value());
    EXPECT_NEAR(*d.wakeIn, 3.0, 1e-9);
}

}  // namespace

namespace {

// A host whose timed waits come back early, as a timeout counted in whole
// milliseconds may against a finer clock.
class EarlyHost : public FakeHost {
public:
    void waitForEvents(double seconds) override {
        FakeHost::waitForEvents(seconds > 0 ? seconds - 0.0007 : seconds);
    }
};

TEST(FrameLoop, FrameWokenJustBeforeItsTimerBringsGameTimeUpToTheWait) {
    TestWorld w;
    EarlyHost host;
    CountingWindow window;
    w->setBackend(&window);
    Panel& panel = w->createObject("P").addComponent<Panel>();
    FrameLoop loop(w.engine(), host);
    loop.step();
    loop.step();
    ASSERT_TRUE(loop.idle());
    panel.startRoutine(panel.after(WaitKind::GameSeconds, 3));
    const double gameStart = w->time().timePrecise();
    loop.step();  // the frame that set the wait
    loop.step();  // sleeps, wakes 0.7 ms early
    ASSERT_TRUE(panel.firedAtGameTime.has_value()) << "the wait ended a frame late";
    EXPECT_GE(*panel.firedAtGameTime - gameStart, 3.0 - 1e-9);
    w->setBackend(nullptr);
}

// The browser calls back once per display frame and must not block.
TEST(FrameLoop, TickRunsAFrameOnlyWhenOneIsDue) {
    Window f;
    f.settle();
    ASSERT_TRUE(f.loop.idle());
    auto displayFrame = [&f](bool input = false) {
        f.host.clock += 1.0 / 60 + 0.0003;  // a display a little slower than the target rate
        return f.loop.tick(input);
    };
    int ran = 0;
    for (int i = 0; i < 30; ++i) ran += displayFrame();
    EXPECT_EQ(ran, 0) << "a still screen ran frames";

    f.w.touchDown(0, {640, 400});
    EXPECT_TRUE(displayFrame(true));
    EXPECT_EQ(f.image->color, colors::red);
    // A finger down animates: every display frame runs one, the jitter notwithstanding.
    ran = 0;
    for (int i = 0; i < 30; ++i) ran += displayFrame();
    EXPECT_EQ(ran, 30);
    f.w.touchUp(0, {640, 400});
    displayFrame();
    displayFrame();
    ASSERT_TRUE(f.loop.idle());

    f.panel->startRoutine(f.panel->after(WaitKind::GameSeconds, 1));
    const double gameStart = f.w->time().timePrecise();
    displayFrame(true);
    ran = 0;
    while (!f.panel->firedAtGameTime && ran < 200) {
        displayFrame();
        ++ran;
    }
    ASSERT_TRUE(f.panel->firedAtGameTime.has_value());
    EXPECT_GE(*f.panel->firedAtGameTime - gameStart, 1.0 - 1e-9);
    EXPECT_NEAR(*f.panel->firedAtGameTime - gameStart, 1.0, 1.0 / 60);
    EXPECT_EQ(f.host.waits, 0) << "tick blocked";
}

}  // namespace
