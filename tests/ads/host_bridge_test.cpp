// The host bridge's own guarantees: no host means every call raises, and a
// handle is released once, also when the call in between failed.
#include <gtest/gtest.h>

#include <functional>

#include "engine/platform/NoHostBridge.h"
#include "engine/platform/RecordingHostBridge.h"

namespace {

// Pins down two bridges: one refuses every operation, the other records calls and counts the
// handles still open. A class or object is reached through a handle, which a HostRef owns and
// releases when its scope ends. The tests therefore put refs in an inner scope, or in a block that
// throws, and count open handles afterwards. Handles released by hand are then used again to show
// that a stale one raises.
TEST(HostBridge, WithoutAHostEveryCallRaises) {
    engine::NoHostBridge none;
    engine::HostObject any{1, "Anything"};
    const std::function<void()> calls[] = {
        [&] { none.openClass("Anything"); },
        [&] { none.getStaticObject(any, "field"); },
        [&] { none.getStaticString(any, "field"); },
        [&] { none.callStatic(any, "method", {}); },
        [&] { none.callInstance(any, "method", {"argument"}); },
        [&] { none.callStaticObject(any, "method", {"argument"}, "Result"); },
        [&] { none.callInstanceObject(any, "method", {any}, "Result"); },
        [&] {
            none.construct("Anything", {"argument", any});
        },
    };
    for (const auto& call : calls) EXPECT_THROW(call(), engine::HostError);
}

TEST(HostBridge, HostRefReleasesOnceOnUnwindingAndSwallowsAFailingRelease) {
    engine::RecordingHostBridge host;
    host.failMethod("Boom");
    // Both refs are alive when Boom raises, so unwinding destroys activity first and then player.
    // A release that threw out of a destructor at that moment would end the process.
    EXPECT_THROW(
        {
            engine::HostRef player(host, host.openClass(engine::kHostPlayerClass));
            engine::HostRef activity(host, host.getStaticObject(player.get(), engine::kHostCurrentActivityField));
            host.callInstance(activity.get(), "Boom", {});
        },
        engine::HostError);
    EXPECT_EQ(host.openHandles(), 0u);

    engine::HostObject cls = host.openClass("Some.Class");
    host.release(cls);
    EXPECT_THROW(host.callStatic(cls, "afterRelease", {}), engine::HostError);  // a stale handle
    EXPECT_NO_THROW({ engine::HostRef twice(host, cls); });  // its second release raises inside and is dropped
    // Failed calls stay in the record, marked as failed.
    EXPECT_TRUE(host.calls().back().failed);
}

TEST(HostBridge, ObjectsPassAsArgumentsAndComeBackAsResultsThatRememberHowTheyWereMade) {
    engine::RecordingHostBridge host;
    {
        engine::HostRef uriClass(host, host.openClass("android.net.Uri"));
        engine::HostRef uri(host, host.callStaticObject(uriClass.get(), "parse", {"file:///a.png"}, "android.net.Uri"));
        ASSERT_TRUE(uri.get());
        EXPECT_EQ(uri.get().className, "android.net.Uri");
        engine::HostRef intent(host, host.construct("android.content.Intent", {"SCAN", uri.get()}));
        engine::HostRef player(host, host.openClass(engine::kHostPlayerClass));
        engine::HostRef activity(host, host.getStaticObject(player.get(), engine::kHostCurrentActivityField));
        host.callInstance(activity.get(), "sendBroadcast", {intent.get()});
    }
    const auto broadcasts = host.callsOf("sendBroadcast");
    ASSERT_EQ(broadcasts.size(), 1u);
    EXPECT_EQ(broadcasts[0].arguments,
              std::vector<std::string>{"android.content.Intent(SCAN, android.net.Uri(file:///a.png))"});
    EXPECT_EQ(host.callsOf("parse").at(0).argument(), "file:///a.png");
    EXPECT_EQ(host.openHandles(), 0u);

    // An object released before it is passed is a stale handle, as on the host.
    engine::HostObject cls = host.openClass("android.net.Uri");
    engine::HostObject gone = host.callStaticObject(cls, "parse", {"file:///b.png"}, "android.net.Uri");
    host.release(gone);
    EXPECT_THROW(host.construct("android.content.Intent", {"SCAN", gone}), engine::HostError);
    // A constructor is made to fail by its class name. The stale object is left out of the
    // arguments below, so it cannot be the cause of this error.
    host.failMethod("android.content.Intent");
    EXPECT_THROW(host.construct("android.content.Intent", {"SCAN"}), engine::HostError);
}

}  // namespace
