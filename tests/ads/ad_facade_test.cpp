// The ad facade: the host call protocol, the per-store rules, the platform
// the host reports, the rewarded-ad flow and the one-per-process facade.
#include <gtest/gtest.h>

#include "ads/AdEmpty.h"
#include "ads/AdvertisingSystem.h"
#include "tests/ads/AdsWorld.h"

using engine::HostCallKind;
using tumbletop::AdEmpty;
using tumbletop::testing::AdsWorld;
using Platform = AdEmpty::platformName;
using Strings = std::vector<std::string>;

namespace {

// One facade call makes five host calls: open the player class, get the activity from it, call the
// method, then release the activity and finally the class it came from.
TEST(AdBridge, EachCallOpensPlayerAndActivityCallsTheMethodAndReleasesBothInReverse) {
    AdsWorld w;
    w.boot();
    // Booting has already talked to the host to ask for the platform, so the test looks only at
    // calls made after this count.
    std::size_t before = w.host().calls().size();
    w.facade().ADShowKaiPing();
    std::vector<engine::HostCall> calls(w.host().calls().begin() + static_cast<long>(before), w.host().calls().end());
    ASSERT_EQ(calls.size(), 5u);
    EXPECT_EQ(calls[0].kind, HostCallKind::OpenClass);
    EXPECT_EQ(calls[0].name, engine::kHostPlayerClass);
    EXPECT_EQ(calls[1].kind, HostCallKind::GetStaticObject);
    EXPECT_EQ(calls[1].name, "currentActivity");
    EXPECT_EQ(calls[2].kind, HostCallKind::CallInstance);
    EXPECT_EQ(calls[2].name, "ADShowKaiPing");
    EXPECT_EQ(calls[3].kind, HostCallKind::Release);
    EXPECT_EQ(calls[3].target, engine::RecordingHostBridge::kActivityClass);
    EXPECT_EQ(calls[4].kind, HostCallKind::Release);
    EXPECT_EQ(calls[4].target, engine::kHostPlayerClass);
    // A handle left open would show here, even if the five recorded calls looked right.
    EXPECT_EQ(w.host().openHandles(), 0u);
}

// A failing host method must not reach the game as an exception, and the two handles opened before
// the call must still be released.
TEST(AdBridge, HostThatThrowsIsDroppedSilentlyAndHandlesAreStillReleased) {
    AdsWorld w;
    w.boot();
    w.host().failMethod("ADShowBanner");
    // Empties the log so that the exact comparison below sees nothing from the boot.
    w->engine().log().takeRecent();
    w.facade().ADShowBanner();
    EXPECT_EQ(w.host().openHandles(), 0u);
    EXPECT_EQ(w->logLines(), Strings{"ADShowBanner"});  // the log line, and no trace of the failure
    w.facade().ADShowMobileType();                      // the next call goes through as usual
    EXPECT_EQ(w.host().methodsCalled().back(), "ADShowMobileType");
}

// Uses a plain TestWorld because AdsWorld would provide a host. With nobody to report a platform,
// the class-level value keeps its default, VIVO, and the log lines still appear although the calls
// go nowhere.
TEST(AdBridge, WithoutAHostEveryCallIsDroppedAndThePlatformStaysVivo) {
    tumbletop::testing::TestWorld w({.registerScenes = [](engine::Engine& e) {
        e.scenes().add("FirstScene", 0, [](engine::Engine& en) { tumbletop::createAdFacadeObject(en); });
    }});
    w.load("FirstScene");
    AdEmpty& facade = *AdEmpty::Instance;
    EXPECT_EQ(AdEmpty::platform, Platform::VIVO);
    facade.ADShowChaPing();
    facade.ADShowReward("Reward");
    AdEmpty::YinSiZhengCe_Static();
    EXPECT_TRUE(w.logged("ADShowChaPing"));
    EXPECT_TRUE(w.logged("YinSiZhengCe"));
}

// One row of the table below. The operation and the host method are separate because their names
// can differ: ADShowMoreExciting, for example, calls MoreExciting on the host.
struct FacadeCall {
    const char* operation;
    const char* hostMethod;
    const char* logLine;  // "" = none
};

// Calls each operation by its name as a string, so renaming a method breaks this test.
// ADShowNative and ADShowReward are not in the table; what they do depends on the store or on the
// ad switch and is tested further down.
TEST(AdBridge, FacadeOperationsCallTheirHostMethodsWithTheirLogLines) {
    const FacadeCall table[] = {
        {"ADShowKaiPing", "ADShowKaiPing", "ADShowKaiPing"},
        {"ADShowBanner", "ADShowBanner", "ADShowBanner"},
        {"ADShowNative_IntervalTime", "ADShowNative_IntervalTime", "ADShowNative_IntervalTime"},
        {"ADShowNative_IntervalNumber", "ADShowNative_IntervalNumber", "ADShowNative_IntervalNumber"},
        {"ADShowChaPing", "ADShowChaPing", "ADShowChaPing"},
        {"ADShowQuit", "ADShowQuit", ""},
        {"ADShowMoreExciting", "MoreExciting", "ADShowMoreExciting"},
        {"ADShowMobileType", "ADShowMobileType", "ADShowMobileType"},
        {"YinSiZhengCe", "YinSiZhengCe", "YinSiZhengCe"},
        {"OpenAD", "OpenAD", "打开广告"},
        {"CloseAD", "CloseAD", "关闭广告"},
        {"SignoutOnlyAccount", "SignOutOnlyAccount", ""},
        {"Btn_DisableShowBanner", "DisableShowBanner", "DisableShowBanner"},
        {"Btn_EnableShowBanner", "EnableShowBanner", "EnableShowBanner"},
        {"Btn_CloseNativeAd", "DestroyNativeAd", "CloseNativeAd"},
    };
    AdsWorld w;
    w.boot();
    for (const FacadeCall& c : table) {
        SCOPED_TRACE(c.operation);
        // One world serves all rows, so each row clears the log and counts the earlier host calls,
        // and then compares only what it added itself.
        w->engine().log().takeRecent();
        std::size_t before = w.host().methodsCalled().size();
        ASSERT_TRUE(w.facade().call(c.operation));
        Strings called = w.host().methodsCalled();
        EXPECT_EQ(Strings(called.begin() + static_cast<long>(before), called.end()), Strings{c.hostMethod});
        // An empty logLine expects no lines at all, which is not the same as a list holding one
        // empty line.
        EXPECT_EQ(w->logLines(), std::string(c.logLine).empty() ? Strings{} : Strings{c.logLine});
    }
}

// The static versions go straight to the host. The world is never booted, so Instance stays null,
// and the interstitial stays an interstitial even though the host says OPPO.
TEST(AdBridge, ClassLevelTwinsNeedNoFacadeAndSkipItsRules) {
    const std::pair<void (*)(), const char*> table[] = {
        {AdEmpty::ADShowKaiPing_Static, "ADShowKaiPing"},
        {AdEmpty::ADShowBanner_Static, "ADShowBanner"},
        {AdEmpty::ADShowNative_Static, "ADShowNative"},
        {AdEmpty::ADShowNative_IntervalTime_Static, "ADShowNative_IntervalTime"},
        {AdEmpty::ADShowNative_IntervalNumber_Static, "ADShowNative_IntervalNumber"},
        {AdEmpty::ADShowChaPing_Static, "ADShowChaPing"},
        {AdEmpty::ADShowQuit_Static, "ADShowQuit"},
        {AdEmpty::ADShowMoreExciting_Static, "MoreExciting"},
        {AdEmpty::ADShowMobileType_Static, "ADShowMobileType"},
        {AdEmpty::YinSiZhengCe_Static, "YinSiZhengCe"},
    };
    AdsWorld w({.platformName = "OPPO"});  // no facade is loaded: OPPO's rule cannot apply
    Strings expected;
    for (auto& [twin, method] : table) {
        twin();
        expected.push_back(method);
    }
    EXPECT_EQ(AdEmpty::Instance, nullptr);
    // Compares the whole list, so an extra call, a missing one or a changed order would fail.
    EXPECT_EQ(w.host().methodsCalled(), expected);
}

// Names must match exactly: "mi" is not MI, and like "HUAWEI" or a missing field it leaves the
// default VIVO.
TEST(AdBridge, PlatformComesFromTheHostsPlatformName) {
    const std::pair<std::optional<std::string>, Platform> table[] = {
        {"MI", Platform::MI},   {"VIVO", Platform::VIVO},   {"OPPO", Platform::OPPO},
        {"mi", Platform::VIVO}, {"HUAWEI", Platform::VIVO}, {std::nullopt, Platform::VIVO},
    };
    for (auto& [name, expected] : table) {
        SCOPED_TRACE(name.value_or("(no field)"));
        // A new world for each row. The platform is class-level and an unknown name does not
        // change it, so "mi" right after "OPPO" gives VIVO only because that state is reset
        // between worlds.
        AdsWorld w({.platformName = name});
        w.boot();
        EXPECT_EQ(AdEmpty::CurrentPlatform(), expected);
        EXPECT_EQ(w.host().openHandles(), 0u);
    }
}

TEST(AdBridge, UnknownPlatformNameLeavesThePlatformAsItWas) {
    AdsWorld w({.platformName = "HUAWEI"});
    // Set after the world is built but before boot, since boot creates the facade and the facade
    // then asks the host for the name.
    AdEmpty::platform = Platform::OPPO;
    w.boot();
    EXPECT_EQ(AdEmpty::platform, Platform::OPPO);
}

// The rule belongs to the facade's method: there an interstitial request on OPPO becomes
// ADShowNative. The static version bypasses it and the host receives ADShowChaPing.
TEST(AdRules, OppoTurnsInterstitialsIntoNativeAdsButTheTwinStillAsksForTheInterstitial) {
    AdsWorld w({.platformName = "OPPO"});
    w.boot();
    w.facade().ADShowChaPing();
    EXPECT_TRUE(w->logged("OPPO平台插屏自动转化为原生"));
    EXPECT_EQ(w.host().methodsCalled(), Strings{"ADShowNative"});
    AdEmpty::ADShowChaPing_Static();
    EXPECT_EQ(w.host().methodsCalled(), (Strings{"ADShowNative", "ADShowChaPing"}));
}

// With false, a native ad is shown on MI and refused elsewhere with a log line and no host call.
// With true the request goes through on all three stores.
TEST(AdRules, NativeAdWithoutApplyIsOnlyForMi) {
    for (const char* store : {"VIVO", "OPPO", "MI"}) {
        SCOPED_TRACE(store);
        AdsWorld w({.platformName = store});
        w.boot();
        bool mi = std::string(store) == "MI";
        w.facade().ADShowNative(false);
        EXPECT_EQ(w->logged("非小米平台，原生已禁用"), !mi);
        EXPECT_EQ(w.host().methodsCalled(), mi ? Strings{"ADShowNative"} : Strings{});
        w.facade().ADShowNative(true);
        EXPECT_EQ(w.host().methodsCalled().back(), "ADShowNative");
    }
}

// Callers may use these helpers before a facade exists; the requests are then dropped, not saved
// up for later.
TEST(AdRules, RequestHelpersDoNothingWithoutAFacade) {
    AdsWorld w;
    tumbletop::requestNativeAd();
    tumbletop::requestInterstitialAd();
    EXPECT_TRUE(w.host().methodsCalled().empty());
    w.boot();
    tumbletop::requestNativeAd();
    tumbletop::requestInterstitialAd();
    // The default store is VIVO, where ADShowNative(false) would be refused, so the native helper
    // must ask in a way that passes that rule.
    EXPECT_EQ(w.host().methodsCalled(), (Strings{"ADShowNative", "ADShowChaPing"}));
}

// The clock is stopped beforehand so that the test can see the grant start it again. The action
// has run and been cleared by the time the call returns.
TEST(RewardFlow, WithAdsOffTheRewardIsGrantedAtOnceWithoutTheHost) {
    AdsWorld w;
    w.boot();
    int granted = 0;
    w.facade().onReward = [&] { ++granted; };
    w->engine().time().setTimeScale(0);
    w.facade().ADShowReward("Reward");
    EXPECT_EQ(granted, 1);
    EXPECT_FALSE(w.facade().onReward);
    EXPECT_EQ(w->engine().time().timeScale(), 1.0f);
    EXPECT_TRUE(w->logged("ADShowReward:Reward"));
    EXPECT_TRUE(w.host().methodsCalled().empty());
}

// Plays the whole flow as the host would, with both the ad switch and the answer arriving as
// messages addressed to the facade's object.
TEST(RewardFlow, WithAdsOnTheHostsRewardAnswerRunsTheActionOnceThroughTheMessageChannel) {
    AdsWorld w;
    w.boot();
    w->engine().hostMessages().post({AdEmpty::kObjectName, "SetAdTagToTrue", ""});
    w->frame();
    ASSERT_TRUE(w.facade().AdTag);
    w.hostAnswersRewards("Reward");
    int granted = 0;
    w.facade().onReward = [&] { ++granted; };
    w->engine().time().setTimeScale(0);
    w.facade().ADShowReward("Reward");
    ASSERT_EQ(w.host().calls().size() > 0, true);
    EXPECT_EQ(w.host().methodsCalled(), Strings{"ADShowReward"});
    // The request ends with two releases, so the method call is third from the end; with five
    // calls, for example, it is at index 5 - 3 = 2.
    EXPECT_EQ(w.host().calls()[w.host().calls().size() - 3].argument(), "Reward");
    EXPECT_EQ(granted, 0);  // nothing until the host answers
    w->frame();
    EXPECT_EQ(granted, 1);
    EXPECT_EQ(w->engine().time().timeScale(), 1.0f);

    // A second answer finds no action and only resumes.
    w->engine().time().setTimeScale(0);
    // The action was used up by the first answer, so a repeated answer cannot grant the reward
    // twice.
    w->engine().hostMessages().post({AdEmpty::kObjectName, "ReceiveRewardFromAndroid", "Reward"});
    w->frame();
    EXPECT_EQ(granted, 1);
    EXPECT_EQ(w->engine().time().timeScale(), 1.0f);
}

// The answer is compared as a whole: a different case, a leading space or an added ending all
// count as a refusal. Time resumes anyway, or the game would stay frozen after a failed video.
TEST(RewardFlow, AnythingButExactlyRewardGrantsNothingButResumesAndKeepsTheActionPending) {
    AdsWorld w;
    w.boot();
    for (const char* answer : {"fail", "Reward_fail", "reward", "REWARD", "Rewardfail", " Reward", ""}) {
        SCOPED_TRACE(answer);
        int granted = 0;
        w.facade().onReward = [&] { ++granted; };
        w->engine().time().setTimeScale(0);
        w.facade().ReceiveRewardFromAndroid(answer);
        EXPECT_EQ(granted, 0);
        EXPECT_EQ(w->engine().time().timeScale(), 1.0f);
        // This also uses up the action before the loop body ends, which matters because it refers
        // to a `granted` that is gone by the next round.
        w.facade().ReceiveRewardFromAndroid("Reward");  // a later grant still runs it
        EXPECT_EQ(granted, 1);
    }
}

// The action assigns a new onReward while it runs. The facade therefore has to take the old action
// out before calling it; clearing onReward afterwards would wipe out the new one.
TEST(RewardFlow, AnActionThatOffersTheNextRewardKeepsItPending) {
    AdsWorld w;
    w.boot();
    int second = 0;
    w.facade().onReward = [&] { w.facade().onReward = [&] { ++second; }; };
    w.facade().ReceiveRewardFromAndroid("Reward");
    ASSERT_TRUE(w.facade().onReward);
    w.facade().ReceiveRewardFromAndroid("Reward");
    EXPECT_EQ(second, 1);
}

// The later scene creates its own facade, as happens when a scene with one is loaded again. The
// first must keep its switch, its pending action and its dialog.
TEST(Facade, SurvivesSceneLoadsAndASecondFacadeDestroysItselfLeavingTheFirstIntact) {
    AdsWorld w({.levelContent = [](engine::Engine& e) { tumbletop::createAdFacadeObject(e); }});
    w.boot();
    AdEmpty* first = AdEmpty::Instance.get();
    first->SetAdTagToTrue();
    int granted = 0;
    first->onReward = [&] { ++granted; };
    engine::SceneObject* firstDialog = first->RewardDialog();

    // The load is only requested here; the frame below carries it out and lets the second facade
    // remove itself.
    w->engine().loadScene("Level");
    w->engine().log().takeRecent();
    w->frame();
    w->engine().log().setEnabled(true);
    EXPECT_EQ(AdEmpty::Instance.get(), first);
    EXPECT_TRUE(first->AdTag);
    EXPECT_EQ(first->RewardDialog(), firstDialog);
    // One facade is left in total, so a message sent to the object name cannot end up at a
    // duplicate.
    EXPECT_EQ(w->engine().findObjectsOfType<AdEmpty>(true).size(), 1u);

    // The host's answer still reaches the first facade by name.
    w->engine().hostMessages().post({AdEmpty::kObjectName, "ReceiveRewardFromAndroid", "Reward"});
    w->frame();
    EXPECT_EQ(granted, 1);
}

TEST(Facade, SecondFacadeLogsThatItDestroysItself) {
    AdsWorld w({.levelContent = [](engine::Engine& e) { tumbletop::createAdFacadeObject(e); }});
    w.boot();
    w->engine().log().takeRecent();
    w->engine().loadScene("Level");
    // Applies the load without running a frame, so the log holds just what the second facade wrote
    // while it was being created.
    w->engine().applyPendingSceneLoad();  // creation of the second, before its scene starts
    EXPECT_EQ(w->logLines(), (Strings{"awake()...", "销毁自身"}));
}

TEST(Facade, StartingItsSceneSwitchesTheLogOff) {
    AdsWorld w;
    // Loads the scene directly instead of through boot, which would make the log readable again
    // and hide the effect tested here.
    w->load("FirstScene");
    EXPECT_TRUE(w->logged("赋值自身instance"));
    // The log is still on after the load; it is the first frame, when the scene starts, that
    // switches it off.
    w->frame();
    EXPECT_FALSE(w->engine().log().enabled());
}

}  // namespace
