// Weak references, destruction at the end of the frame, scene loads that
// keep only the survivors, and names that lead nowhere.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "tests/support/TestWorld.h"

using namespace engine;
using tumbletop::testing::TestWorld;

namespace {

// Checks what stays reachable as objects, components and scenes go away, and what an unknown name
// does. Counter tallies its updates and its destruction, so a test can tell a component that lives
// on from one that was replaced or lost. Destruction and scene changes are requested first and
// take effect when the frame ends, so the tests check once before running the frame and again
// after it. TwoScenes supplies the pair of scenes for the load and bad-name tests.
class Counter : public ComponentOf<Counter> {
public:
    // Grows by one in each update and by the given amount in bump, so expected values must add the
    // two.
    int updates = 0;
    int destroyed = 0;
    bool routineFinished = false;
    void bump(int by) { updates += by; }
    Routine finishLater() {
        co_await wait::seconds(0.5);
        routineFinished = true;
    }
    // Makes bump reachable by name, both through call and through a host message, whose text "10"
    // arrives as the int 10.
    static void describe(TypeBuilder<Counter>& t) { t.op("bump", &Counter::bump); }

protected:
    void update() override { ++updates; }
    void onDestroy() override { ++destroyed; }
};

TEST(Refs, EmptyOnceTheTargetIsDestroyedEvenWhenItsSlotIsReused) {
    TestWorld w;
    auto& parent = w->createObject("Parent");
    auto& child = w->createObject("Child", &parent);
    Ref<SceneObject> parentRef(parent);
    Ref<Counter> childComponent(child.addComponent<Counter>());
    w->destroy(parent);
    EXPECT_EQ(w->find("Parent"), nullptr);  // gone for finds at once
    EXPECT_TRUE(parentRef && childComponent);
    w.frame();
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childComponent);  // children and their components go with their parent
    // New objects may take the freed slots; the old refs must not see them.
    for (int i = 0; i < 8; ++i) w->createObject("New").addComponent<Counter>();
    // A reference that knew its target by slot alone could turn true again here.
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childComponent);
}

TEST(Refs, DestroyingAComponentKeepsItsObject) {
    TestWorld w;
    auto& o = w->createObject("A");
    Ref<Counter> c(o.addComponent<Counter>());
    w.frame();
    w->destroy(*c);
    w.frame();
    EXPECT_FALSE(c);
    EXPECT_NE(w->find("A"), nullptr);
    // The object outlives its component, so using o after the frame is still valid.
    EXPECT_EQ(o.getComponent<Counter>(), nullptr);
}

struct TwoScenes {
    static void add(Engine& e) {
        e.scenes().add("First", 0, [](Engine& en) {
            en.createObject("Leaving").addComponent<Counter>();
            auto& survivor = en.createObject("Survivor");
            en.createObject("Child", &survivor);
            survivor.addComponent<Counter>();
            // Marks just the parent; its child is kept along with it, as the load test checks
            // through "Survivor/Child".
            en.dontDestroyOnLoad(survivor);
        });
        e.scenes().add("Second", 1, [](Engine& en) { en.createObject("Arrived"); });
    }
};

TEST(SceneLoad, KeepsOnlyTheSurvivorsAndStopsTheRoutinesOfTheRest) {
    TestWorld w({.registerScenes = TwoScenes::add});
    w.load("First");
    w.frame();
    Counter* leaving = w.get<Counter>("Leaving");
    Ref<Counter> leavingRef(leaving);
    Ref<Counter> survivor(w.get<Counter>("Survivor"));
    // The 0.5 s wait is far longer than the one frame run below, so the routine is still pending
    // when the scene changes.
    leaving->startRoutine(leaving->finishLater(), "finishLater");

    ASSERT_TRUE(w->loadScene("Second"));
    EXPECT_EQ(w->activeSceneName(), "First");  // loads at the end of the frame
    w.frame();
    EXPECT_EQ(w->activeSceneName(), "Second");
    EXPECT_EQ(w->activeSceneIndex(), 1);
    // The raw pointer must not be used after the load, so the check goes through the reference.
    EXPECT_FALSE(leavingRef);
    EXPECT_EQ(w->routines().count(), 0u);
    ASSERT_TRUE(survivor);
    EXPECT_NE(w->find("Survivor/Child"), nullptr);
    EXPECT_NE(w->find("Arrived"), nullptr);
    int before = survivor->updates;
    w.frames(3);
    EXPECT_EQ(survivor->updates, before + 3);
    EXPECT_EQ(survivor->destroyed, 0);
}

TEST(BadNames, UnknownSceneOperationOrMessageTargetLogOneLineAndChangeNothing) {
    TestWorld w({.registerScenes = TwoScenes::add});
    w.load("First");
    w.frame();
    Counter* counter = w.get<Counter>("Survivor");
    const int updates = counter->updates;
    const std::size_t linesBefore = w.logLines().size();
    // Counts from a fixed starting point, so the expected numbers below are running totals.
    auto newLines = [&] { return w.logLines().size() - linesBefore; };

    EXPECT_FALSE(w->loadScene("Nowhere"));
    EXPECT_EQ(newLines(), 1u);
    EXPECT_FALSE(counter->call("explode", 3));
    EXPECT_EQ(newLines(), 2u);
    EXPECT_FALSE(counter->call("bump", std::string("three")));  // the argument does not fit
    EXPECT_EQ(newLines(), 3u);
    w->hostMessages().post({"Nobody", "bump", "1"});
    w->hostMessages().post({"Survivor", "explode", "1"});
    w->broadcast("explode");  // receivers are optional: silent
    w.frame();
    // Posted messages are handled during the frame: one line for the missing object and one for
    // the unknown operation, on top of the three before.
    EXPECT_EQ(newLines(), 5u);
    EXPECT_TRUE(w.logged("'Nobody'"));
    EXPECT_EQ(w->activeSceneName(), "First");
    EXPECT_EQ(counter->updates, updates + 1);  // only the frame's own update

    w->hostMessages().post({"Survivor", "bump", "10"});  // a known target still works
    w.frame();
    // One update from the earlier frame, 10 from the message and one from this frame's own update
    // make 12.
    EXPECT_EQ(counter->updates, updates + 12);
}

}  // namespace
