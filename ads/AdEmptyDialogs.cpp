// The facade's own interface: the reward dialog, the loop dialog and the
// timed loading panel, on top of the rewarded-ad flow.
#include "ads/AdEmpty.h"
#include "engine/ui/Button.h"

namespace tumbletop {

namespace {
constexpr const char* kLoopDialogPath = "CustomCanvas/Panel/LoopDialog";
constexpr const char* kRewardDialogPath = "CustomCanvas/Panel/RewardDialog";
constexpr double kLoadingSeconds = 4.0;

// Finds a dialog under the live facade's object and wires its two buttons.
engine::SceneObject* lookUpDialog(AdEmpty& facade, const char* path, const char* yesOperation,
                                  const char* noOperation) {
    engine::SceneObject* dialog = facade.object().find(path);
    if (!dialog) {
        facade.engine().log().error(std::string("Ad dialog '") + path + "' is missing");
        return nullptr;
    }
    if (auto* no = dialog->find("Button_No"); no && no->getComponent<engine::Button>())
        no->getComponent<engine::Button>()->onClick.addCall(facade, noOperation);
    if (auto* yes = dialog->find("Button_Yes"); yes && yes->getComponent<engine::Button>())
        yes->getComponent<engine::Button>()->onClick.addCall(facade, yesOperation);
    return dialog;
}

void setShown(engine::SceneObject* dialog, bool shown) {
    if (dialog) dialog->setActive(shown);
}
}  // namespace

engine::SceneObject* AdEmpty::LoopDialog() {
    if (!loopDialog) loopDialog = lookUpDialog(live(), kLoopDialogPath, "Btn_YesLoop", "Btn_NoLoop");
    return loopDialog.get();
}

engine::SceneObject* AdEmpty::RewardDialog() {
    if (!rewardDialog) rewardDialog = lookUpDialog(live(), kRewardDialogPath, "Btn_Yes", "Btn_No");
    return rewardDialog.get();
}

engine::Text* AdEmpty::DialogText() {
    engine::SceneObject* dialog = RewardDialog();
    engine::SceneObject* text = dialog ? dialog->find("Text_Dialog") : nullptr;
    return text ? text->getComponent<engine::Text>() : nullptr;
}

void AdEmpty::ShowRewardPanel(std::string dialog, std::function<void()> action) {
    // There is no editor build, so the dialog is never shown while real ads are off.
    if (dialog.empty() || !AdTag) {
        engine().time().setTimeScale(0);
        live().onReward = std::move(action);
        ADShowReward("Reward");  // with ads off this grants at once and resumes
        return;
    }
    if (engine::Text* text = DialogText()) text->text = dialog;
    setShown(RewardDialog(), true);
    live().onReward = std::move(action);
}

void AdEmpty::ShowRewardPanel(std::string dialog) {
    // Coins, health, diamonds, skins, revives, slots, characters or maps
    // ("观看广告增加金币" ...): this game has none of them, so the video
    // grants nothing whatever the text.
    live().onReward = [] {};
    if (engine::Text* text = DialogText()) text->text = dialog;
    setShown(RewardDialog(), true);
    ADShowReward("Reward");
}

void AdEmpty::Btn_Yes() {
    engine().time().setTimeScale(0);
    setShown(RewardDialog(), false);
    ADShowReward("Reward");
}

void AdEmpty::Btn_No() {
    setShown(RewardDialog(), false);
}

void AdEmpty::ShowLoopDialog() {
    if (engine().activeSceneIndex() == 0) return;  // never over the app's first scene
    ADShowNative(true);
    setShown(LoopDialog(), true);
}

void AdEmpty::Btn_YesLoop() {
    engine().time().setTimeScale(0);
    setShown(LoopDialog(), false);
    live().onReward = [] {};  // a voluntary video: it brings no reward
    ADShowReward("Reward");
}

void AdEmpty::Btn_NoLoop() {
    setShown(LoopDialog(), false);
    ADShowChaPing();
}

void AdEmpty::Loading(engine::SceneObject& LoadingPanle) {
    startRoutine(showLoadingPanel(engine::Ref<engine::SceneObject>(LoadingPanle)), "Loading");
}

void AdEmpty::loadingByName(std::string panelPath) {
    engine::SceneObject* panel = engine().findIncludingInactive(panelPath);
    if (!panel) {
        engine().log().error("Loading: no panel '" + panelPath + "'");
        return;
    }
    Loading(*panel);
}

engine::Routine AdEmpty::showLoadingPanel(engine::Ref<engine::SceneObject> panel) {
    if (panel) panel->setActive(true);
    // Real time: the panel goes away even while the game is paused.
    co_await engine::wait::realSeconds(kLoadingSeconds);
    if (panel) panel->setActive(false);
}

}  // namespace tumbletop
