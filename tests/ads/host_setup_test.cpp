// The hosts the app can run beside: the script driver's host commands and
// the simulated host of desktop runs.
#include <gtest/gtest.h>

#include <sstream>

#include "ads/AdEmpty.h"
#include "ads/HostSetup.h"
#include "ads/SimulatedHost.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/script/ScriptDriver.h"
#include "engine/ui/Button.h"
#include "tests/ads/AdsWorld.h"

using tumbletop::AdEmpty;
using tumbletop::SimulatedAdLayer;
using tumbletop::testing::TestWorld;
using Platform = AdEmpty::platformName;

namespace {

// Drives the ad facade from the host's side, first through script commands and then through a
// simulated host that answers by itself. The script tests load a scene that creates the facade,
// make ad requests on it and feed answers back with driver lines. The later tests install a host
// on the engine before booting, because the facade takes its platform and ad switch from it.
// Facade state is static and outlives a world, so this fixture resets it before any scene loads.
struct ScriptedHost {
    ScriptedHost()
        : w({.registerScenes =
                 [](engine::Engine& e) {
                     e.scenes().add("FirstScene", 0, [](engine::Engine& en) { tumbletop::createAdFacadeObject(en); });
                 }}),
          driver(w.engine(), backend, out, err) {
        tumbletop::testing::resetAdsClassState();
        tumbletop::addHostScriptCommands(driver, w.engine());
    }
    // Members are built in declaration order, and the driver's constructor takes the engine,
    // backend and both streams, so it must stay last.
    TestWorld w;
    engine::HeadlessBackend backend;
    std::ostringstream out, err;
    engine::ScriptDriver driver;
};

TEST(HostScript, PlatformAnswerAndAdTagCommandsPlayTheHostsPart) {
    ScriptedHost s;
    EXPECT_THROW(s.driver.runLine("host adtag on"), engine::ScriptError);  // no facade yet
    s.w.load("FirstScene");
    s.w.frame();
    s.driver.runLine("host platform OPPO");
    EXPECT_EQ(AdEmpty::platform, Platform::OPPO);
    s.driver.runLine("host platform none");
    EXPECT_EQ(AdEmpty::platform, Platform::VIVO);

    s.driver.runLine("host adtag on");
    ASSERT_TRUE(AdEmpty::Instance->AdTag);
    int granted = 0;
    AdEmpty::Instance->ShowRewardPanel("", [&] { ++granted; });
    EXPECT_EQ(s.w->time().timeScale(), 0.0f);
    // A refusal pays nothing but keeps the pending grant: the Reward answer below pays it without
    // a second request.
    s.driver.runLine("host answer Reward_fail");
    s.w.frame();
    EXPECT_EQ(granted, 0);
    s.driver.runLine("host answer Reward");
    s.w.frame();
    EXPECT_EQ(granted, 1);
    EXPECT_EQ(s.w->time().timeScale(), 1.0f);

    // The tag can be switched on but not off; an unknown command and an answer without its value
    // are refused in the same way.
    EXPECT_THROW(s.driver.runLine("host adtag off"), engine::ScriptError);
    EXPECT_THROW(s.driver.runLine("host volume 3"), engine::ScriptError);
    EXPECT_THROW(s.driver.runLine("host answer"), engine::ScriptError);
}

TEST(HostScript, DumpListsTheHostCallsMadeSinceThePreviousDump) {
    ScriptedHost s;
    s.w.load("FirstScene");
    s.w.frame();
    AdEmpty::Instance->ADShowNative(true);
    AdEmpty::Instance->SetAdTagToTrue();
    AdEmpty::Instance->ADShowReward("Reward");
    // Taking a dump also empties the list, so the next one starts from an empty array. Setting the
    // ad tag leaves no entry, and the flag given to ADShowNative is not recorded as an argument.
    EXPECT_EQ(s.driver.dump()["hostCalls"],
              nlohmann::json::parse(R"([{"method":"ADShowNative"},{"method":"ADShowReward","argument":"Reward"}])"));
    EXPECT_EQ(s.driver.dump()["hostCalls"], nlohmann::json::array());
    AdEmpty::ADShowMoreExciting_Static();
    EXPECT_EQ(s.driver.dump()["hostCalls"], nlohmann::json::parse(R"([{"method":"MoreExciting"}])"));
}

TEST(HostOption, SimulatedHostReportsItsStoreAndOtherSpecsAreRefused) {
    const std::pair<const char*, Platform> table[] = {
        {"sim", Platform::VIVO}, {"sim:VIVO", Platform::VIVO}, {"sim:MI", Platform::MI}, {"sim:OPPO", Platform::OPPO}};
    for (auto& [spec, expected] : table) {
        SCOPED_TRACE(spec);
        tumbletop::testing::AdsWorld w;
        // Starts from a platform other than the expected one, so a host that reports nothing fails
        // the check: OPPO starts from MI, the other rows start from OPPO.
        AdEmpty::platform = Platform::OPPO == expected ? Platform::MI : Platform::OPPO;  // must change
        ASSERT_TRUE(tumbletop::configureHost(w->engine(), spec));
        w.boot();
        EXPECT_EQ(AdEmpty::platform, expected);
    }
    tumbletop::testing::AdsWorld w;
    // A refused spec must not touch the service already installed, so the caller can go on with
    // the host it had.
    EXPECT_FALSE(tumbletop::configureHost(w->engine(), "sim:HUAWEI"));
    EXPECT_EQ(w->engine().service<engine::HostBridge>(), &w.host());  // left as it was
}

// A world whose host is the simulated one, reporting MI and granting or refusing rewards as asked.
// The host is built on the engine, so w is declared before it, and it must be provided before boot
// for the facade to start with it.
struct SimulatedWorld {
    explicit SimulatedWorld(bool refuse = false) {
        host = std::make_shared<tumbletop::SimulatedHost>(
            w->engine(),
            tumbletop::SimulatedHostSettings{.platformName = "MI", .refuseRewards = refuse, .echo = false});
        w->engine().provide<engine::HostBridge>(host);
        w.boot();  // its frame delivers the host's switch to real ads
    }
    SimulatedAdLayer* layer() { return w->get<SimulatedAdLayer>(SimulatedAdLayer::kObjectName); }
    tumbletop::testing::AdsWorld w;
    std::shared_ptr<tumbletop::SimulatedHost> host;
};

TEST(SimulatedHost, ShowsAPlaceholderPerAdThatTheChildCanCloseAndKeepsItAcrossScenes) {
    SimulatedWorld s;
    AdEmpty::Instance->ADShowChaPing();
    AdEmpty::Instance->ADShowBanner();
    ASSERT_NE(s.layer(), nullptr);
    EXPECT_TRUE(s.layer()->shown(SimulatedAdLayer::Kind::Interstitial));
    EXPECT_TRUE(s.layer()->shown(SimulatedAdLayer::Kind::Banner));
    // The scene change comes between showing and closing, so the click below also proves that the
    // placeholder and its button still work in the new scene.
    s.w->load("Level");
    s.w->frame();
    ASSERT_TRUE(s.w->click("SimulatedHost/Interstitial/Close"));
    s.w->frame();
    EXPECT_FALSE(s.layer()->shown(SimulatedAdLayer::Kind::Interstitial));
    EXPECT_TRUE(s.layer()->shown(SimulatedAdLayer::Kind::Banner));
    AdEmpty::Instance->Btn_DisableShowBanner();
    EXPECT_FALSE(s.layer()->shown(SimulatedAdLayer::Kind::Banner));
    // Closing the interstitial by its button adds no entry; the list holds just the calls the
    // facade made.
    EXPECT_EQ(s.host->methodsCalled(),
              (std::vector<std::string>{"ADShowChaPing", "ADShowBanner", "DisableShowBanner"}));
}

TEST(SimulatedHost, AnswersARewardedVideoAfterItsDelayInRealTimeWhileTheGameIsPaused) {
    for (bool refuse : {false, true}) {
        SCOPED_TRACE(refuse ? "refusing" : "granting");
        SimulatedWorld s(refuse);
        ASSERT_TRUE(AdEmpty::Instance->AdTag);  // the simulated host switched real ads on
        int granted = 0;
        AdEmpty::Instance->ShowRewardPanel("", [&] { ++granted; });
        EXPECT_TRUE(s.layer()->shown(SimulatedAdLayer::Kind::RewardVideo));
        // The answer falls between 1.4 and 1.6 seconds after the request. Game time is stopped at
        // scale 0 throughout, so a delay counted in scaled time would never run out.
        s.w->advance(1.4);
        EXPECT_EQ(s.w->engine().time().timeScale(), 0.0f);
        s.w->advance(0.2);
        // Granted or refused, the answer must restore the time scale and take the placeholder
        // away; the grant alone differs.
        EXPECT_EQ(granted, refuse ? 0 : 1);
        EXPECT_EQ(s.w->engine().time().timeScale(), 1.0f);
        EXPECT_FALSE(s.layer()->shown(SimulatedAdLayer::Kind::RewardVideo));
    }
}

}  // namespace
