// The host bridge's own guarantees: no host means every call raises, and a
// handle is released once, also when the call in between failed.
#include <gtest/gtest.h>

#include <functional>

#include "engine/platform/NoHostBridge.h"
#include "engine/platform/RecordingHostBridge.h"

namespace {

TEST(HostBridge, WithoutAHostEveryCallRaises) {
    engine::NoHostBridge none;
    engine::HostObject any{1, "Anything"};
    const std::function<void()> calls[] = {
        [&] { none.openClass("Anything"); },
        [&] { none.getStaticObject(any, "field"); },
        [&] { none.getStaticString(any, "field"); },
        [&] { none.callStatic(any, "method", std::nullopt); },
        [&] { none.callInstance(any, "method", "argument"); },
        [&] { none.construct("Anything", {"argument"}); },
    };
    for (const auto& call : calls) EXPECT_THROW(call(), engine::HostError);
}

TEST(HostBridge, HostRefReleasesOnceOnUnwindingAndSwallowsAFailingRelease) {
    engine::RecordingHostBridge host;
    host.failMethod("Boom");
    EXPECT_THROW(
        {
            engine::HostRef player(host, host.openClass(engine::kHostPlayerClass));
            engine::HostRef activity(host, host.getStaticObject(player.get(), engine::kHostCurrentActivityField));
            host.callInstance(activity.get(), "Boom", std::nullopt);
        },
        engine::HostError);
    EXPECT_EQ(host.openHandles(), 0u);

    engine::HostObject cls = host.openClass("Some.Class");
    host.release(cls);
    EXPECT_THROW(host.callStatic(cls, "afterRelease", std::nullopt), engine::HostError);  // a stale handle
    EXPECT_NO_THROW({ engine::HostRef twice(host, cls); });  // its second release raises inside and is dropped
    EXPECT_TRUE(host.calls().back().failed);
}

}  // namespace
