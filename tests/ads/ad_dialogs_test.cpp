// The facade's reward and loop dialogs, the loading panel and the unlock buttons.
#include <gtest/gtest.h>

#include <regex>

#include "ads/ADButton.h"
#include "ads/AdEmpty.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "tests/ads/AdsWorld.h"

using tumbletop::ADButton;
using tumbletop::AdEmpty;
using tumbletop::AdKeyType;
using tumbletop::testing::AdsWorld;
using Strings = std::vector<std::string>;

namespace {

// Full paths, because both dialogs have buttons named Button_Yes and Button_No; dialogButton
// appends the button name.
constexpr const char* kRewardDialog = "AdEmpty/CustomCanvas/Panel/RewardDialog";
constexpr const char* kLoopDialog = "AdEmpty/CustomCanvas/Panel/LoopDialog";

// A lock button "Lock" under a parent object named `parentName` on the level's canvas.
ADButton& lockButton(engine::Engine& e, const std::string& parentName, AdKeyType type, std::string key = {}) {
    // The canvas is shared: the first lock of a scene creates it and later ones find it, so a
    // level may hold several locks.
    engine::SceneObject* canvas = e.findIncludingInactive("LevelCanvas");
    if (!canvas) canvas = &engine::createCanvas(e, "LevelCanvas");
    engine::SceneObject& parent = e.createObject(parentName, canvas);
    engine::SceneObject& lock = e.createObject("Lock", &parent);
    engine::rectOf(lock).setSize({200, 200});
    lock.addComponent<engine::Image>();
    lock.addComponent<engine::Button>();
    ADButton& b = lock.addComponent<ADButton>();
    // Type and key are set after addComponent has returned, so the component cannot see them while
    // it is being added. The tests run a frame after loading before they use the lock or read its
    // key.
    b.adKeyType = type;
    b.key = std::move(key);
    return b;
}

engine::Button* dialogButton(AdsWorld& w, const char* dialog, const char* button) {
    return w->get<engine::Button>(std::string(dialog) + "/" + button);
}

// The tests read the pause from this value: 0 while a video is awaited, 1 when the game runs.
float timeScale(AdsWorld& w) {
    return w->engine().time().timeScale();
}

// Ads are off until SetAdTagToTrue is called, so the press skips both the dialog and the host and
// writes 1 under the lock's key.
TEST(RewardUnlock, WithAdsOffPressingTheLockUnlocksAtOnceAndTheButtonIsGoneNextFrame) {
    AdsWorld w({.levelContent = [](engine::Engine& e) { lockButton(e, "Sticker", AdKeyType::Input, "STICKER_1"); }});
    w.boot();
    w->load("Level");
    w->frame();
    ASSERT_TRUE(w->click("LevelCanvas/Sticker/Lock"));
    EXPECT_EQ(w->engine().prefs().getInt("STICKER_1"), 1);
    EXPECT_TRUE(w->logged("解锁"));
    EXPECT_FALSE(w->find(kRewardDialog)->activeSelf());
    EXPECT_EQ(timeScale(w), 1.0f);
    EXPECT_TRUE(w.host().methodsCalled().empty());
    // The press stores the unlock but leaves the button active; it is hidden during the next
    // frame.
    EXPECT_TRUE(w->find("LevelCanvas/Sticker/Lock")->activeSelf());
    w->frame();
    EXPECT_FALSE(w->find("LevelCanvas/Sticker/Lock")->activeSelf());
}

// Goes through the dialog twice: first No, which must leave the lock usable, then Yes, which stops
// time until the host's answer arrives as a message.
TEST(RewardUnlock, WithAdsOnTheDialogAsksFirstNoKeepsTheLockAndYesPausesUntilTheHostGrants) {
    AdsWorld w({.levelContent = [](engine::Engine& e) { lockButton(e, "Sticker", AdKeyType::Input, "STICKER_2"); }});
    w.boot();
    w.facade().SetAdTagToTrue();
    w->load("Level");
    w->frame();

    w->click("LevelCanvas/Sticker/Lock");
    ASSERT_TRUE(w->find(kRewardDialog)->activeSelf());
    EXPECT_EQ(w.facade().DialogText()->text, "观看视频解锁");
    EXPECT_EQ(timeScale(w), 1.0f);  // the dialog alone does not pause
    EXPECT_TRUE(dialogButton(w, kRewardDialog, "Button_No")->click());
    EXPECT_FALSE(w->find(kRewardDialog)->activeSelf());
    EXPECT_TRUE(w.facade().onReward);  // still pending
    w->frames(2);
    EXPECT_TRUE(w->find("LevelCanvas/Sticker/Lock")->activeSelf());

    w->click("LevelCanvas/Sticker/Lock");
    EXPECT_TRUE(dialogButton(w, kRewardDialog, "Button_Yes")->click());
    EXPECT_FALSE(w->find(kRewardDialog)->activeSelf());
    EXPECT_EQ(timeScale(w), 0.0f);
    // Exactly one request: neither opening the dialog nor pressing No has called the host.
    EXPECT_EQ(w.host().methodsCalled(), Strings{"ADShowReward"});
    w->frames(3);  // no answer yet: the game stays paused and locked
    EXPECT_EQ(timeScale(w), 0.0f);
    EXPECT_TRUE(w->find("LevelCanvas/Sticker/Lock")->activeSelf());

    // The answer is queued under the facade's object name, so frames must run before it is
    // delivered and the lock can react to the grant.
    w->engine().hostMessages().post({AdEmpty::kObjectName, "ReceiveRewardFromAndroid", "Reward"});
    w->frames(2);
    EXPECT_EQ(timeScale(w), 1.0f);
    EXPECT_FALSE(w->find("LevelCanvas/Sticker/Lock")->activeSelf());
}

TEST(RewardUnlock, RefusedVideoLeavesTheLockAndResumes) {
    AdsWorld w({.levelContent = [](engine::Engine& e) { lockButton(e, "Sticker", AdKeyType::Input, "STICKER_3"); }});
    w.boot();
    w.facade().SetAdTagToTrue();
    // The reply is set up before the press, since the recording host needs it when the request
    // comes in. "Reward_fail" differs from "Reward" and so counts as a refusal.
    w.hostAnswersRewards("Reward_fail");
    w->load("Level");
    w->frame();
    w->click("LevelCanvas/Sticker/Lock");
    dialogButton(w, kRewardDialog, "Button_Yes")->click();
    w->frames(3);
    EXPECT_EQ(timeScale(w), 1.0f);
    EXPECT_TRUE(w->find("LevelCanvas/Sticker/Lock")->activeSelf());
    // Checks for the key itself rather than its value, so even a stored 0 would fail the test.
    EXPECT_FALSE(w->engine().prefs().hasKey("STICKER_3"));
}

// With ParentName the key is the parent's name, so two locks under "Castle" share one stored entry
// while "Forest" has its own. Pressing one castle lock is therefore enough for both.
TEST(RewardUnlock, ButtonsUnderParentsOfTheSameNameUnlockTogetherAndStayUnlockedNextRun) {
    auto content = [](engine::Engine& e) {
        lockButton(e, "Castle", AdKeyType::ParentName);
        lockButton(e, "Castle", AdKeyType::ParentName);
        lockButton(e, "Forest", AdKeyType::ParentName);
    };
    // Declared outside the block because it carries the first world's data directory over to the
    // second world.
    std::filesystem::path data;
    {
        AdsWorld w({.levelContent = content});
        w.boot();
        w->load("Level");
        w->frame();
        std::vector<ADButton*> locks = w->engine().findObjectsOfType<ADButton>();
        ASSERT_EQ(locks.size(), 3u);
        EXPECT_EQ(locks[0]->key, "Castle");
        locks[0]->object().getComponent<engine::Button>()->click();
        w->frame();
        EXPECT_EQ(w->engine().findObjectsOfType<ADButton>().size(), 1u);  // both castles gone, forest stays
        data = w->dataDir();
        // The first engine is shut down before the second world opens the same directory, where it
        // has to find the stored castle entry.
        w->engine().shutdown();
        // A second run on the same data finds the castles unlocked.
        AdsWorld again({.levelContent = content, .dataDir = data});
        again.boot();
        again->load("Level");
        again->frame();
        std::vector<ADButton*> left = again->engine().findObjectsOfType<ADButton>();
        ASSERT_EQ(left.size(), 1u);
        EXPECT_EQ(left[0]->key, "Forest");
    }
}

// A Guid lock replaces the key it was given, here "ignored", with a new one each time its scene is
// built. The unlock is stored under the old key, so after a reload it no longer matches the lock.
TEST(RewardUnlock, GuidKeysAreFreshLowerCaseGuidsSoTheLockReturnsWhenTheSceneIsLoadedAgain) {
    AdsWorld w({.levelContent = [](engine::Engine& e) { lockButton(e, "Chest", AdKeyType::Guid, "ignored"); }});
    w.boot();
    w->load("Level");
    w->frame();
    std::string firstKey = w->engine().findObjectOfType<ADButton>()->key;
    EXPECT_TRUE(std::regex_match(firstKey, std::regex("[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}")));
    w->click("LevelCanvas/Chest/Lock");
    w->frame();
    EXPECT_EQ(w->engine().findObjectOfType<ADButton>(), nullptr);

    w->load("Level");
    w->frame();
    ADButton* again = w->engine().findObjectOfType<ADButton>();
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again->key, firstKey);
    EXPECT_EQ(w->engine().prefs().getInt(firstKey), 1);  // the old entry stays behind
}

// Repeated offers must not add another click handler each time, or one press would act several
// times over.
TEST(RewardDialog, HandlersAreWiredOnceAndShowRewardPanelWithoutTextGoesStraightToTheVideo) {
    AdsWorld w;
    w.boot();
    w.facade().SetAdTagToTrue();
    int granted = 0;
    // Three offers are made and a fourth follows below, yet `granted` ends at 1: a new offer
    // replaces the pending action instead of joining it.
    for (int i = 0; i < 3; ++i) w.facade().ShowRewardPanel("观看广告增加金币", [&] { ++granted; });
    EXPECT_EQ(dialogButton(w, kRewardDialog, "Button_Yes")->onClick.count(), 1u);
    EXPECT_EQ(dialogButton(w, kRewardDialog, "Button_No")->onClick.count(), 1u);
    w.facade().Btn_No();

    // An empty text means there is nothing to ask, so the dialog stays hidden, time stops and the
    // request goes out at once.
    w.facade().ShowRewardPanel("", [&] { ++granted; });
    EXPECT_FALSE(w->find(kRewardDialog)->activeSelf());
    EXPECT_EQ(timeScale(w), 0.0f);
    EXPECT_EQ(w.host().methodsCalled(), Strings{"ADShowReward"});
    w.facade().ReceiveRewardFromAndroid("Reward");
    EXPECT_EQ(granted, 1);
}

// Unlike the form with an action, this one does not wait for Yes: the text and the request come
// together, and time keeps running.
TEST(RewardDialog, OneArgumentFormShowsTheTextAndRequestsTheVideoAtOnceWithoutPausing) {
    AdsWorld w;
    w.boot();
    w.facade().SetAdTagToTrue();
    w.hostAnswersRewards("Reward");
    w.facade().ShowRewardPanel("观看广告免费复活");
    EXPECT_TRUE(w->find(kRewardDialog)->activeSelf());
    EXPECT_EQ(w.facade().DialogText()->text, "观看广告免费复活");
    EXPECT_EQ(timeScale(w), 1.0f);
    EXPECT_EQ(w.host().methodsCalled(), Strings{"ADShowReward"});
    w->frames(2);
    EXPECT_FALSE(w.facade().onReward);                  // the answer used up the (empty) reward
    EXPECT_TRUE(w->find(kRewardDialog)->activeSelf());  // until a button is pressed
}

// Covers the three outcomes of the loop dialog: no effect in the first scene, an interstitial
// after No and a rewarded video after Yes. Showing it also requests a native ad, even with ads
// off.
TEST(LoopDialog, DoesNothingInTheFirstSceneAndElsewhereOffersAVideoOrAnInterstitial) {
    AdsWorld w;
    w.boot();
    w.facade().ShowLoopDialog();
    EXPECT_FALSE(w->find(kLoopDialog)->activeSelf());
    EXPECT_TRUE(w.host().methodsCalled().empty());

    w->load("Level");
    w.facade().ShowLoopDialog();
    EXPECT_TRUE(w->find(kLoopDialog)->activeSelf());
    EXPECT_EQ(w.host().methodsCalled(), Strings{"ADShowNative"});
    dialogButton(w, kLoopDialog, "Button_No")->click();
    EXPECT_FALSE(w->find(kLoopDialog)->activeSelf());
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(w.host().methodsCalled(), (Strings{"ADShowNative", "ADShowChaPing"}));

    // Ads must be on before Yes is pressed; with ads off the reward flow grants at once and never
    // calls the host.
    w.facade().SetAdTagToTrue();
    w.facade().ShowLoopDialog();
    dialogButton(w, kLoopDialog, "Button_Yes")->click();
    EXPECT_FALSE(w->find(kLoopDialog)->activeSelf());
    EXPECT_EQ(timeScale(w), 0.0f);
    EXPECT_EQ(w.host().methodsCalled().back(), "ADShowReward");
    w.facade().ReceiveRewardFromAndroid("Reward");
    EXPECT_EQ(timeScale(w), 1.0f);
}

// Time scale 0 would freeze a wait in game time, so the panel can only close here if the wait
// counts real time.
TEST(Loading, ShowsThePanelForFourSecondsOfRealTimeEvenWhilePaused) {
    AdsWorld w({.levelContent = [](engine::Engine& e) { e.createObject("LoadingPanel").setActive(false); }});
    w.boot();
    w->load("Level");
    w->engine().time().setTimeScale(0);
    engine::SceneObject* panel = w->find("LoadingPanel");
    w.facade().Loading(*panel);
    EXPECT_TRUE(panel->activeSelf());
    // 3.9 seconds is just short of the four, and the next 0.2 brings the total to 4.1, just past
    // it.
    w->advance(3.9);
    EXPECT_TRUE(panel->activeSelf());
    w->advance(0.2);
    EXPECT_FALSE(panel->activeSelf());
}

// Calls Loading by method name with the panel's name as its argument, then takes the panel away
// while the wait is still running.
TEST(Loading, ByNameFromABindingAndAPanelDestroyedMeanwhileIsHarmless) {
    AdsWorld w({.levelContent = [](engine::Engine& e) { e.createObject("LoadingPanel").setActive(false); }});
    w.boot();
    w->load("Level");
    ASSERT_TRUE(w.facade().call("Loading", std::string("LoadingPanel")));
    EXPECT_TRUE(w->find("LoadingPanel")->activeSelf());
    w->load("Level");  // the panel goes with its scene; the facade's routine lives on
    // 4.5 seconds passes the point where the routine would hide its panel, which by now no longer
    // exists.
    w->advance(4.5);
    EXPECT_FALSE(w->find("LoadingPanel")->activeSelf());  // the new scene's panel was never touched
    // An unknown name is reported in the log and nothing else happens.
    w.facade().call("Loading", std::string("NoSuchPanel"));
    EXPECT_TRUE(w->logged("Loading: no panel 'NoSuchPanel'"));
}

}  // namespace
