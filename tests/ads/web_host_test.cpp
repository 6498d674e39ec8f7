// The browser's host: the facade's calls reach the page's console, and the
// game plays on as beside no host at all.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ads/AdEmpty.h"
#include "engine/platform/WebHostBridge.h"
#include "tests/ads/AdsWorld.h"

using tumbletop::AdEmpty;

TEST(WebHost, EveryAdCallReachesTheConsoleEvenWithTheLogOffAndTheStoreIsTheDefaultOne) {
    tumbletop::testing::AdsWorld w;
    std::vector<std::string> console;
    w->engine().provide<engine::HostBridge>(
        std::make_shared<engine::WebHostBridge>([&](std::string_view line) { console.emplace_back(line); }));
    w.boot();
    EXPECT_EQ(AdEmpty::platform, AdEmpty::platformName::VIVO);  // no "platformName" to read
    w->engine().log().setEnabled(false);  // as the facade leaves it in the game
    AdEmpty::Instance->ADShowChaPing();
    AdEmpty::ADShowMoreExciting_Static();
    EXPECT_FALSE(AdEmpty::Instance->AdTag);  // no host switches real ads on
    EXPECT_EQ(console, (std::vector<std::string>{"host: ADShowChaPing", "host: MoreExciting"}));
}

TEST(WebHost, ObjectsItWouldMakeAreNullOrRefused) {
    std::vector<std::string> console;
    engine::WebHostBridge host([&](std::string_view line) { console.emplace_back(line); });
    const engine::HostObject player = host.openClass(engine::kHostPlayerClass);
    EXPECT_TRUE(player);
    EXPECT_FALSE(host.callStaticObject(player, "getUri", {std::string("a.png")}, "android.net.Uri"));
    EXPECT_THROW(host.construct("android.content.Intent", {}), engine::HostError);
    EXPECT_THROW(host.getStaticString(player, "platformName"), engine::HostError);
    EXPECT_EQ(console, (std::vector<std::string>{"host: getUri \"a.png\""}));
}
