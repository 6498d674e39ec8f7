// Every list the frame walks stays valid when the code it calls creates more
// of the same kind: enough new entries to reallocate the list. New systems
// join the pass in progress; components, routines, handlers and tweens
// created meanwhile begin later.
// Under the sanitizers a walk that held a reference into the old storage
// reads freed memory.
#include <gtest/gtest.h>

#include <map>
#include <utility>

#include "engine/anim/Tweens.h"
#include "engine/core/Engine.h"
#include "engine/core/Event.h"
#include "engine/core/Signal.h"
#include "tests/support/TestWorld.h"

using namespace engine;
using tumbletop::testing::TestWorld;

namespace {

constexpr int kMany = 40;  // more than any vector's initial capacity

// Shared by the hooks of several tests, so a test that reads it clears it first. A name that was
// never counted reads as 0.
std::map<std::string, int> calls;

// Each number makes a separate type, and so a separate system, since the engine keeps one system
// per type.
template <int N>
class Extra : public EngineSystem {
public:
    explicit Extra(Engine&) {}
    void earlyUpdate() override { ++calls["early" + std::to_string(N)]; }
    void update() override { ++calls["update" + std::to_string(N)]; }
};

template <int... N>
void createExtras(Engine& e, std::integer_sequence<int, N...>) {
    (e.system<Extra<N>>(), ...);
}

class Spawner : public EngineSystem {
public:
    explicit Spawner(Engine& e) : engine_(e) {}
    void earlyUpdate() override {
        ++calls["spawner"];
        createExtras(engine_, std::make_integer_sequence<int, kMany>{});
    }

private:
    Engine& engine_;
};

TEST(CreateDuringWalk, SystemsCreatedByASystemJoinThePassWithoutBreakingIt) {
    calls.clear();
    TestWorld w;
    w->system<Spawner>();
    w->system<Extra<-1>>();  // walked after the spawner has grown the list
    w.frame();
    EXPECT_EQ(calls["spawner"], 1);
    EXPECT_EQ(calls["early-1"], 1);
    // Created during this very pass and still called in it: the walk must look at the list's
    // current length, not the one it began with.
    EXPECT_EQ(calls["early0"], 1);
    EXPECT_EQ(calls["update" + std::to_string(kMany - 1)], 1);
    w.frame();
    // One call for each of the two frames. A second copy made by the spawner's second run would
    // push the count higher.
    EXPECT_EQ(calls["early" + std::to_string(kMany - 1)], 2);
    EXPECT_EQ(calls["spawner"], 2);
}

class Sibling : public ComponentOf<Sibling> {
protected:
    void awake() override { ++calls["sibling-awake"]; }
    void onDestroy() override { ++calls["sibling-destroy"]; }
};

// Adds siblings to its own object from the hooks the object's walks call.
class Breeder : public ComponentOf<Breeder> {
protected:
    void onEnable() override {
        ++calls["breeder-enable"];
        // Runs while the object walks its components to wake them, so this grows the very list
        // being walked.
        for (int i = 0; i < kMany; ++i) object().addComponent<Sibling>();
    }
    void onDisable() override {
        for (int i = 0; i < kMany; ++i) object().addComponent<Sibling>();
    }
};

TEST(CreateDuringWalk, ComponentsAddedByAnObjectsHooksWhileItWakesSleepsAndDies) {
    calls.clear();
    TestWorld w;
    auto& o = w->createObject("O");
    // Made inactive first, so that adding the breeders does not wake them one at a time. Both then
    // wake inside the single walk that setActive(true) starts.
    o.setActive(false);
    o.addComponent<Breeder>();
    o.addComponent<Breeder>();
    o.setActive(true);  // both wake, each adding siblings while the object's list is walked
    EXPECT_EQ(calls["breeder-enable"], 2);
    EXPECT_EQ(calls["sibling-awake"], 2 * kMany);
    o.setActive(false);
    w->destroy(o);
    w.frame();
    EXPECT_EQ(w->find("O"), nullptr);
    // Equals the number that woke, 2 * 40 = 80. The siblings that onDisable adds to the sleeping
    // object are not part of this count.
    EXPECT_EQ(calls["sibling-destroy"], 2 * kMany);  // those there when it died
}

class Starter : public ComponentOf<Starter> {
public:
    int finished = 0;
    Routine child() {
        // Without this wait a child could finish inside the startRoutine call, and the test could
        // not tell in which frame it was resumed.
        co_await wait::nextFrame();
        ++finished;
    }
    Routine parent() {
        // Puts the loop below inside a resume, so the children are added while the routines are
        // being walked and not from the test's own call.
        co_await wait::nextFrame();
        for (int i = 0; i < kMany; ++i) startRoutine(child(), "child");
    }
};

TEST(CreateDuringWalk, RoutinesStartedByAResumingRoutineWaitForTheirOwnFrame) {
    TestWorld w;
    auto& s = w->createObject("S").addComponent<Starter>();
    w.frame();
    s.startRoutine(s.parent(), "parent");
    w.frame();  // the parent resumes and starts the children
    EXPECT_EQ(s.finished, 0);
    w.frame();
    EXPECT_EQ(s.finished, kMany);
    // Finished routines are dropped from the list, the parent as well as its children.
    EXPECT_EQ(w->routines().count(), 0u);
}

TEST(CreateDuringWalk, HandlersAddedWhileRaisingAreCalledFromTheNextRaise) {
    Signal signal;
    int added = 0;
    signal.add([&] {
        // Adds another 40 on every raise. The second raise calls the 40 from the first and adds 40
        // more that stay silent, so the count is 40 and not 80.
        for (int i = 0; i < kMany; ++i) signal.add([&] { ++added; });
    });
    signal.raise();
    EXPECT_EQ(added, 0);
    signal.raise();
    EXPECT_EQ(added, kMany);

    struct Listener : ComponentOf<Listener> {
        Event<int>* event = nullptr;
        int heard = 0;
        void onEvent(int) {
            ++heard;
            // Adds only on the first call, as the copies run this same method and would otherwise
            // multiply. The same handler may be registered many times, and each entry is called: 1
            // from the first raise, then 1 + 40 from the second, which makes 2 + kMany.
            if (heard == 1)
                for (int i = 0; i < kMany; ++i) event->add(this, &Listener::onEvent);
        }
    };
    TestWorld w;
    Event<int> event;
    auto& l = w->createObject("L").addComponent<Listener>();
    l.event = &event;
    event.add(&l, &Listener::onEvent);
    event.raise(1);
    EXPECT_EQ(l.heard, 1);
    event.raise(2);
    EXPECT_EQ(l.heard, 2 + kMany);
}

TEST(CreateDuringWalk, HandlersRemovedWhileRaisingAreNotCalledLaterInThatRaise) {
    Signal signal;
    std::vector<int> called;
    // Declared ahead of the first handler, which captures it by reference: the id is not known
    // until the second handler has been added.
    Signal::Id second = 0;
    signal.add([&] {
        called.push_back(1);
        signal.remove(second);
    });
    second = signal.add([&] { called.push_back(2); });
    signal.add([&] { called.push_back(3); });
    signal.raise();
    // The third handler must still be called. Closing the gap in the list during the walk could
    // make it step over the entry after the removed one.
    EXPECT_EQ(called, (std::vector<int>{1, 3}));

    struct Listener : ComponentOf<Listener> {
        Event<int>* event = nullptr;
        std::vector<std::string> heard;
        void first(int) {
            heard.push_back("first");
            // Removal goes by listener and method together, so the listener's other handler, the
            // one now running, stays registered.
            event->remove(this, &Listener::second);
        }
        void second(int) { heard.push_back("second"); }
    };
    TestWorld w;
    Event<int> event;
    auto& l = w->createObject("L").addComponent<Listener>();
    l.event = &event;
    event.add(&l, &Listener::first);
    event.add(&l, &Listener::second);
    event.raise(1);
    EXPECT_EQ(l.heard, (std::vector<std::string>{"first"}));
}

TEST(CreateDuringWalk, TweensStartedByATweenRunFromTheNextFrame) {
    TestWorld w;
    auto& o = w->createObject("T");
    auto& tweens = w->system<Tweens>();
    int steps = 0;
    // With a length of 0 the tween completes in its first frame, so its completion adds the 40 new
    // ones while the tweens are being walked.
    tweens.tweenFloat(
        o, "first", 0, 1, 0, Ease::Linear, [](float) {},
        [&] {
            for (int i = 0; i < kMany; ++i)
                tweens.tweenFloat(o, "next", 0, 1, 1.0f, Ease::Linear, [&](float) { ++steps; });
        });
    w.frame();
    EXPECT_EQ(steps, 0);
    EXPECT_TRUE(tweens.running("next"));
    w.frame();
    // One step for each new tween. More would mean that some had already been stepped in the frame
    // that created them.
    EXPECT_EQ(steps, kMany);
}

}  // namespace
