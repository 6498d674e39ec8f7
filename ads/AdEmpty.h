#pragma once
// The ad facade: one per process, it survives scene loads, learns the store
// platform from the host, applies the per-store ad rules and runs the
// rewarded-ad flow with its own reward and loop dialogs. Every screen
// reaches it through AdEmpty::Instance.
#include <functional>
#include <string>

#include "engine/core/Engine.h"
#include "engine/ui/Graphic.h"

namespace tumbletop {

class AdEmpty : public engine::ComponentOf<AdEmpty> {
public:
    enum class platformName { VIVO = 0, MI = 1, OPPO = 2 };

    // The name of the facade's scene object: the host addresses its answers to it.
    static constexpr const char* kObjectName = "AdEmpty";

    static engine::Ref<AdEmpty> Instance;
    static platformName platform;
    static platformName CurrentPlatform() { return platform; }
    // Sets `platform` from the host's "platformName" (done once, by the facade's creation).
    static void readPlatformFromHost();

    bool AdTag = false;
    std::function<void()> onReward;

    // Facade operations (instance) — the host calls behind them follow the
    // per-store rules.
    void ADShowKaiPing();
    void ADShowBanner();
    void ADShowReward(std::string award);
    void ADShowNative(bool apply);
    void ADShowNative_IntervalTime();
    void ADShowNative_IntervalNumber();
    void ADShowChaPing();
    void ADShowQuit();
    void ADShowMoreExciting();
    void ADShowMobileType();
    void YinSiZhengCe();
    void OpenAD();
    void CloseAD();
    void SignoutOnlyAccount();
    void Btn_DisableShowBanner();
    void Btn_EnableShowBanner();
    void Btn_CloseNativeAd();

    // Class-level twins: straight to the bridge, no facade rules.
    static void ADShowKaiPing_Static();
    static void ADShowBanner_Static();
    static void ADShowNative_Static();
    static void ADShowNative_IntervalTime_Static();
    static void ADShowNative_IntervalNumber_Static();
    static void ADShowChaPing_Static();
    static void ADShowQuit_Static();
    static void ADShowMoreExciting_Static();
    static void ADShowMobileType_Static();
    static void YinSiZhengCe_Static();

    // From the host (through the message channel) and from outside.
    void ReceiveRewardFromAndroid(std::string rewardIndex);
    void SetAdTagToTrue();

    // Dialogs and rewards.
    void ShowRewardPanel(std::string dialog, std::function<void()> action);
    void ShowRewardPanel(std::string dialog);
    void ShowLoopDialog();
    void Btn_Yes();
    void Btn_No();
    void Btn_YesLoop();
    void Btn_NoLoop();
    void Loading(engine::SceneObject& LoadingPanle);

    // The dialog objects under the facade's scene object (found on first use,
    // then cached) and the reward dialog's text label (found on every use).
    // Null when the facade's object lacks them.
    engine::SceneObject* LoopDialog();
    engine::SceneObject* RewardDialog();
    engine::Text* DialogText();

    static void describe(engine::TypeBuilder<AdEmpty>& t);

    // A new process: no instance, platform back to VIVO.
    static void resetClassState();

protected:
    void awake() override;
    void start() override;

private:
    // The facade whose state the flow uses: the Instance, or this one when
    // there is none.
    AdEmpty& live();
    engine::Routine showLoadingPanel(engine::Ref<engine::SceneObject> panel);
    void loadingByName(std::string panelPath);

    engine::Ref<engine::SceneObject> loopDialog;
    engine::Ref<engine::SceneObject> rewardDialog;
};

// Calls the facade's native-ad request when there is a facade (there is none
// in a scene started on its own, e.g. in a test).
void requestNativeAd();
// The same for the interstitial.
void requestInterstitialAd();

// The facade's scene object with its dialogs ("CustomCanvas/Panel/LoopDialog",
// "CustomCanvas/Panel/RewardDialog"), for the app's first scene.
engine::SceneObject& createAdFacadeObject(engine::Engine& engine);
// The privacy panel (ExtraInfoModule), for the parents' area.
engine::SceneObject& createPrivacyPanelObject(engine::Engine& engine);

}  // namespace tumbletop
