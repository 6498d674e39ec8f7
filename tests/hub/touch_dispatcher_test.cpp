// The touch dispatcher with a subscriber that follows the house rule: add
// the three handlers when enabled, remove them when disabled.
#include <gtest/gtest.h>

#include "hub/TouchScript.h"
#include "tests/hub/HubWorld.h"

namespace tumbletop::testing {
namespace {

// Feeds simulated touches to a scene that holds a TouchScript and a Listener, then compares the
// events the listener recorded with exact lists. The listener subscribes while enabled and
// unsubscribes when disabled, so its vector shows what was delivered and in which order. The
// fixture loads the scene and runs one frame before each test body; touches queued by a test are
// read back after a further frame.
struct Received {
    std::string event;
    glm::vec2 position;
    int finger;
    // Positions are compared as exact floats, so an expected list must hold the very numbers given
    // to the touch calls.
    bool operator==(const Received&) const = default;
};

class Listener : public engine::ComponentOf<Listener> {
public:
    std::vector<Received> received;
    void OnTouchBegin(const TouchData& d) { received.push_back({"begin", d.position, d.fingerId}); }
    void OnTouchMove(const TouchData& d) { received.push_back({"move", d.position, d.fingerId}); }
    void OnTouchEnd(const TouchData& d) { received.push_back({"end", d.position, d.fingerId}); }

protected:
    void onEnable() override {
        TouchScript::OnTouchBegin.add(this, &Listener::OnTouchBegin);
        TouchScript::OnTouchMove.add(this, &Listener::OnTouchMove);
        TouchScript::OnTouchEnd.add(this, &Listener::OnTouchEnd);
    }
    void onDisable() override {
        TouchScript::OnTouchBegin.remove(this, &Listener::OnTouchBegin);
        TouchScript::OnTouchMove.remove(this, &Listener::OnTouchMove);
        TouchScript::OnTouchEnd.remove(this, &Listener::OnTouchEnd);
    }
};

class TouchDispatcher : public ::testing::Test {
protected:
    TouchDispatcher()
        : hub({.registerScenes =
                   [](engine::Engine& e) {
                       e.scenes().add("Touches", 30, [](engine::Engine& en) {
                           en.createObject("TouchScript").addComponent<TouchScript>();
                           en.createObject("Listener").addComponent<Listener>();
                       });
                   }}),
          w(hub.world()) {
        w.load("Touches");
        w.frame();
    }
    Listener& listener() { return *w.get<Listener>("Listener"); }

    // hub must stay declared before w: members are initialised in declaration order, and w is
    // bound to the world hub owns.
    HubWorld hub;
    TestWorld& w;
};

TEST_F(TouchDispatcher, TwoFingersDownInOneFrameGiveTwoBeginsInOrder) {
    w.touchDown(3, {100, 200});
    w.touchDown(7, {500, 300});
    w.frame();
    EXPECT_EQ(listener().received, (std::vector<Received>{{"begin", {100, 200}, 3}, {"begin", {500, 300}, 7}}));
}

TEST_F(TouchDispatcher, AStillFingerIsSilentUntilItMovesOrLifts) {
    w.touchDown(0, {10, 10});
    w.frame();
    // Five more frames with the finger down must leave the count at one, so a held touch is not
    // reported again each frame.
    w.frames(5);  // held still
    ASSERT_EQ(listener().received.size(), 1u);
    w.touchMove(0, {40, 20});
    w.frame();
    w.touchUp(0, {40, 20});
    w.frame();
    EXPECT_EQ(listener().received,
              (std::vector<Received>{{"begin", {10, 10}, 0}, {"move", {40, 20}, 0}, {"end", {40, 20}, 0}}));
}

TEST_F(TouchDispatcher, ACancelledTouchEnds) {
    w.touchDown(2, {60, 80});
    w.frame();
    // A cancel arrives through the same end handler as a lift, so a subscriber needs no separate
    // case for it.
    w->input().touchCancel(2);
    w.frame();
    ASSERT_EQ(listener().received.size(), 2u);
    EXPECT_EQ(listener().received[1].event, "end");
    EXPECT_EQ(listener().received[1].finger, 2);
}

TEST_F(TouchDispatcher, ADisabledSubscriberHearsNothingAndOnceAgainWhenReEnabled) {
    listener().setEnabled(false);
    w.tap({5, 5});
    EXPECT_TRUE(listener().received.empty());
    listener().setEnabled(true);
    w.tap({6, 6});
    EXPECT_EQ(listener().received, (std::vector<Received>{{"begin", {6, 6}, 0}, {"end", {6, 6}, 0}}));
    // One handler after disabling and enabling again shows that the removal matched the addition;
    // a leftover would deliver each begin twice.
    EXPECT_EQ(TouchScript::OnTouchBegin.count(), 1u);
}

TEST_F(TouchDispatcher, NoSubscriberAndNoTouchesAreHarmless) {
    w.frame();  // no touches: nothing raised
    EXPECT_TRUE(listener().received.empty());
    listener().setEnabled(false);
    w.tap({1, 1});
    // A count of zero proves the tap above was dispatched with no handler registered.
    EXPECT_EQ(TouchScript::OnTouchEnd.count(), 0u);
}

}  // namespace
}  // namespace tumbletop::testing
