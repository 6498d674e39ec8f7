/*
 * Routes ad requests to the host through AdvertisingSystem, adding store rules for native and
 * interstitial ads and choosing between a real rewarded video and an immediate grant. awake makes
 * one object the shared Instance and reads the platform that ADShowNative and ADShowChaPing later
 * consult. A reward flow must have its action in onReward before ADShowReward is called, because
 * the answer can arrive within that call. ReceiveRewardFromAndroid then runs the action and
 * restarts time.
 */
#include "ads/AdEmpty.h"

#include "ads/AdvertisingSystem.h"

namespace tumbletop {

engine::Ref<AdEmpty> AdEmpty::Instance;
AdEmpty::platformName AdEmpty::platform = AdEmpty::platformName::VIVO;

// The platform is put back too, because readPlatformFromHost leaves the old value in place when
// the host gives no answer.
void AdEmpty::resetClassState() {
    Instance.reset();
    platform = platformName::VIVO;
}

void AdEmpty::awake() {
    engine::Log& log = engine().log();
    log.info("awake()...");
    // A facade already being destroyed doesn't count, so a new one can take its place. A duplicate
    // returns before it touches Instance or the platform.
    if (AdEmpty* other = Instance.get(); other && other != this && !other->isDestroying()) {
        log.info("销毁自身");
        // Destroys the whole scene object, so the duplicate's dialogs go with it.
        engine().destroy(object());
        return;
    }
    log.info("赋值自身instance");
    Instance = this;
    engine().dontDestroyOnLoad(object());
    readPlatformFromHost();
}

void AdEmpty::readPlatformFromHost() {
    // Any other value, or no answer at all, keeps the platform as it was.
    if (auto name = AdvertisingSystem::readActivityString("platformName")) {
        // The match is exact and case-sensitive: "MI" selects MI, while "mi" changes nothing.
        if (*name == "MI")
            platform = platformName::MI;
        else if (*name == "VIVO")
            platform = platformName::VIVO;
        else if (*name == "OPPO")
            platform = platformName::OPPO;
    }
}

void AdEmpty::start() {
    // Diagnostics are for development; a released game writes none.
    engine().log().setEnabled(false);
}

// Pending rewards are kept on one object. Going through here, a call that lands on another AdEmpty
// still finds the action stored on the Instance.
AdEmpty& AdEmpty::live() {
    AdEmpty* instance = Instance.get();
    return instance ? *instance : *this;
}

void AdEmpty::ADShowKaiPing() {
    AdvertisingSystem::ADShowKaiPing();
}
void AdEmpty::ADShowBanner() {
    AdvertisingSystem::ADShowBanner();
}
void AdEmpty::ADShowNative_IntervalTime() {
    AdvertisingSystem::ADShowNative_IntervalTime();
}
void AdEmpty::ADShowNative_IntervalNumber() {
    AdvertisingSystem::ADShowNative_IntervalNumber();
}
void AdEmpty::ADShowQuit() {
    AdvertisingSystem::ADShowQuit();
}
void AdEmpty::ADShowMoreExciting() {
    AdvertisingSystem::ADShowMoreExciting();
}
void AdEmpty::ADShowMobileType() {
    AdvertisingSystem::ADShowMobileType();
}
void AdEmpty::YinSiZhengCe() {
    AdvertisingSystem::YinSiZhengCe();
}

void AdEmpty::OpenAD() {
    engine().log().info("打开广告");
    AdvertisingSystem::OpenAD();
}

void AdEmpty::CloseAD() {
    engine().log().info("关闭广告");
    AdvertisingSystem::CloseAD();
}

// This and the three Btn_ methods below name the host method themselves, as AdvertisingSystem has
// no operation of its own for them.
void AdEmpty::SignoutOnlyAccount() {
    AdvertisingSystem::callHost("SignOutOnlyAccount");
}
void AdEmpty::Btn_DisableShowBanner() {
    AdvertisingSystem::callHost("DisableShowBanner", std::nullopt, "DisableShowBanner");
}
void AdEmpty::Btn_EnableShowBanner() {
    AdvertisingSystem::callHost("EnableShowBanner", std::nullopt, "EnableShowBanner");
}
// The host method is DestroyNativeAd; CloseNativeAd is only the text written to the log.
void AdEmpty::Btn_CloseNativeAd() {
    AdvertisingSystem::callHost("DestroyNativeAd", std::nullopt, "CloseNativeAd");
}

// On MI the request goes through whatever `apply` says; on VIVO and OPPO only `apply` = true lets
// it through. So ADShowNative(false) on VIVO logs and stops, while ADShowNative(true) reaches the
// host.
void AdEmpty::ADShowNative(bool apply) {
    if (platform != platformName::MI && !apply) {
        engine().log().info("非小米平台，原生已禁用");
        return;
    }
    AdvertisingSystem::ADShowNative();
}

void AdEmpty::ADShowChaPing() {
    if (platform == platformName::OPPO) {
        // Calls the bridge and not this class's ADShowNative, whose store rule would refuse an
        // OPPO request made without `apply`.
        AdvertisingSystem::ADShowNative();
        engine().log().info("OPPO平台插屏自动转化为原生");
        return;
    }
    AdvertisingSystem::ADShowChaPing();
}

void AdEmpty::ADShowKaiPing_Static() {
    AdvertisingSystem::ADShowKaiPing();
}
void AdEmpty::ADShowBanner_Static() {
    AdvertisingSystem::ADShowBanner();
}
void AdEmpty::ADShowNative_Static() {
    AdvertisingSystem::ADShowNative();
}
void AdEmpty::ADShowNative_IntervalTime_Static() {
    AdvertisingSystem::ADShowNative_IntervalTime();
}
void AdEmpty::ADShowNative_IntervalNumber_Static() {
    AdvertisingSystem::ADShowNative_IntervalNumber();
}
// Asks for an interstitial even on OPPO, where the instance method would have switched to a native
// ad.
void AdEmpty::ADShowChaPing_Static() {
    AdvertisingSystem::ADShowChaPing();
}
void AdEmpty::ADShowQuit_Static() {
    AdvertisingSystem::ADShowQuit();
}
void AdEmpty::ADShowMoreExciting_Static() {
    AdvertisingSystem::ADShowMoreExciting();
}
void AdEmpty::ADShowMobileType_Static() {
    AdvertisingSystem::ADShowMobileType();
}
void AdEmpty::YinSiZhengCe_Static() {
    AdvertisingSystem::YinSiZhengCe();
}

// With AdTag false the whole flow finishes inside this call: "Reward" runs the pending action and
// resumes time before returning. Any other award text only resumes time. With AdTag true, nothing
// is granted until the host answers.
void AdEmpty::ADShowReward(std::string award) {
    if (AdTag) {
        AdvertisingSystem::ADShowReward(award);  // the host answers later
        return;
    }
    // Real ads are off: the reward is granted without a video.
    engine().log().info("ADShowReward:" + award);
    ReceiveRewardFromAndroid(award);
}

// Grants only on the exact text "Reward". Any other answer leaves the pending action stored, where
// it stays until a later grant runs it or a new request replaces it.
void AdEmpty::ReceiveRewardFromAndroid(std::string rewardIndex) {
    // The host's answer is only ever compared as text.
    bool granted = rewardIndex.find("fail") == std::string::npos && rewardIndex == "Reward";
    if (granted) {
        AdEmpty& facade = live();
        // Taken out before it runs: a reward runs at most once, and an action
        // that offers the next reward keeps it pending.
        std::function<void()> action = std::move(facade.onReward);
        // A moved-from std::function is in an unspecified state, so it's cleared explicitly. This
        // must come before the call, or it would wipe out an action that the reward itself stores.
        facade.onReward = nullptr;
        if (action) action();
    }
    // Runs for refusals as well: callers set the time scale to 0 before asking, and a failed video
    // would otherwise leave the game paused.
    engine().time().setTimeScale(1);
}

// From here on ADShowReward asks the host, and ShowRewardPanel with a text and an action opens its
// dialog instead of granting at once.
void AdEmpty::SetAdTagToTrue() {
    AdTag = true;
}

// Buttons are wired by these operation names, such as "Btn_YesLoop" in the dialog lookup, so
// renaming one here means changing the string where it's wired.
void AdEmpty::describe(engine::TypeBuilder<AdEmpty>& t) {
    t.field("AdTag", &AdEmpty::AdTag);
    t.property("platform", [](const AdEmpty&) { return static_cast<int>(platform); });
    t.property("rewardPending", [](const AdEmpty& a) { return static_cast<bool>(a.onReward); });
    t.op("ADShowKaiPing", &AdEmpty::ADShowKaiPing);
    t.op("ADShowBanner", &AdEmpty::ADShowBanner);
    t.op("ADShowReward", &AdEmpty::ADShowReward);
    t.op("ADShowNative", &AdEmpty::ADShowNative);
    t.op("ADShowNative_IntervalTime", &AdEmpty::ADShowNative_IntervalTime);
    t.op("ADShowNative_IntervalNumber", &AdEmpty::ADShowNative_IntervalNumber);
    t.op("ADShowChaPing", &AdEmpty::ADShowChaPing);
    t.op("ADShowQuit", &AdEmpty::ADShowQuit);
    t.op("ADShowMoreExciting", &AdEmpty::ADShowMoreExciting);
    t.op("ADShowMobileType", &AdEmpty::ADShowMobileType);
    t.op("YinSiZhengCe", &AdEmpty::YinSiZhengCe);
    t.op("OpenAD", &AdEmpty::OpenAD);
    t.op("CloseAD", &AdEmpty::CloseAD);
    t.op("SignoutOnlyAccount", &AdEmpty::SignoutOnlyAccount);
    t.op("Btn_DisableShowBanner", &AdEmpty::Btn_DisableShowBanner);
    t.op("Btn_EnableShowBanner", &AdEmpty::Btn_EnableShowBanner);
    t.op("Btn_CloseNativeAd", &AdEmpty::Btn_CloseNativeAd);
    t.op("ReceiveRewardFromAndroid", &AdEmpty::ReceiveRewardFromAndroid);
    t.op("SetAdTagToTrue", &AdEmpty::SetAdTagToTrue);
    // The cast picks the overload that takes only a text; the other needs a callable as well.
    t.op("ShowRewardPanel", static_cast<void (AdEmpty::*)(std::string)>(&AdEmpty::ShowRewardPanel));
    t.op("ShowLoopDialog", &AdEmpty::ShowLoopDialog);
    t.op("Btn_Yes", &AdEmpty::Btn_Yes);
    t.op("Btn_No", &AdEmpty::Btn_No);
    t.op("Btn_YesLoop", &AdEmpty::Btn_YesLoop);
    t.op("Btn_NoLoop", &AdEmpty::Btn_NoLoop);
    // Registered under the public name but bound to the variant that takes a panel path, which
    // looks the object up and passes it to Loading.
    t.op("Loading", &AdEmpty::loadingByName);
}

// Passes true, so the request goes through on VIVO and OPPO as well as on MI.
void requestNativeAd() {
    if (AdEmpty* facade = AdEmpty::Instance.get()) facade->ADShowNative(true);
}

// Uses the instance method, which keeps the OPPO switch to a native ad in force.
void requestInterstitialAd() {
    if (AdEmpty* facade = AdEmpty::Instance.get()) facade->ADShowChaPing();
}

}  // namespace tumbletop
