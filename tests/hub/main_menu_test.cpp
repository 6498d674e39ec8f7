// The main menu scene driven as a child (or a parent) would.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <limits>

#include "ads/AdNetworkClient.h"
#include "engine/ui/DrawOrder.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "hub/GameHelper.h"
#include "hub/MainMenu.h"
#include "tests/hub/HubTestHelpers.h"
#include "tests/hub/HubWorld.h"

namespace tumbletop::testing {
namespace {

constexpr const char* kFlags = "Canvas/Idiomas/Flag";
constexpr const char* kScreen = "Canvas/DifficultyScreen";

// Gives -1, which no drawn flag has, when the picture is not there, so a check for 1.0 fails
// instead of reading through a null pointer.
float flagAlpha(TestWorld& w, int k) {
    auto* flag = w.get<engine::RawImage>(std::string(kFlags) + std::to_string(k));
    return flag ? flag->color.a : -1.0f;
}

// Call this while the MainMenu scene is loaded, since the lookup is dereferenced at once. Ask
// again after a scene load instead of keeping the reference.
MainMenu& menuOf(TestWorld& w) {
    return *w.get<MainMenu>("MainMenu");
}

// The menu as it is built, before its start has run.
void loadMenu(TestWorld& w) {
    // Runs no frame, so the caller must do that. Between the two, a test can arrange what the
    // start will find, such as a dialog made active by hand.
    w.load("MainMenu");
}

TEST(MainMenuStart, RatePromptOnTheSixteenthThirtyFirstAndFortySixthStart) {
    struct Case {
        std::optional<int> stored;  // earlier starts
        bool prompt;
    };
    // The stored number counts earlier starts, so 15 makes this the 16th. 14 and 16 check both
    // sides of it, and the largest int checks a count that cannot grow.
    for (Case c : {Case{std::nullopt, false}, Case{1, false}, Case{14, false}, Case{15, true}, Case{16, false},
                   Case{30, true}, Case{45, true}, Case{std::numeric_limits<int>::max(), false}}) {
        HubWorld hub;
        TestWorld& w = hub.world();
        // Must come before the first frame, in which the menu's start reads the count.
        if (c.stored) w->prefs().setInt("RATE_COUNT", *c.stored);
        loadMenu(w);
        // Shown by hand, so that the prompt's call (which only hides it) is visible.
        w.find("Canvas/RateDialog")->setActive(true);
        w.frame();
        SCOPED_TRACE(c.stored ? std::to_string(*c.stored) : "absent");
        // The expectation is inverted because the prompt's call hides the dialog: stored 15 ends
        // with it inactive, while stored 14 leaves it as it was set by hand.
        EXPECT_EQ(activeSelf(w, "Canvas/RateDialog"), !c.prompt);
        const int kMax = std::numeric_limits<int>::max();
        // An absent count becomes 0 + 1 = 1 and 15 becomes 16, but the largest int stays put, as
        // adding one would overflow.
        EXPECT_EQ(w->prefs().getInt("RATE_COUNT", -1), c.stored == kMax ? kMax : c.stored.value_or(0) + 1);
    }
}

TEST(MainMenuStart, FirstLaunchChoosesLanguageOneAndEasyAndClosesTheDifficultyScreen) {
    HubWorld hub;
    TestWorld& w = hub.world();
    loadMenu(w);
    // Opened by hand, so that the start closing it can be told from its never having been open.
    w.find(kScreen)->setActive(true);
    w.frame();

    EXPECT_FLOAT_EQ(flagAlpha(w, 1), 1.0f);
    // The flags not chosen are dimmed to 80 of 255, about 0.31, rather than hidden.
    for (int k = 2; k <= 6; ++k) EXPECT_NEAR(flagAlpha(w, k), 80.0f / 255.0f, 1e-4) << "flag " << k;
    EXPECT_EQ(GameHelper::IDIOMA, 1);
    EXPECT_EQ(GameHelper::DIFICULTAD, 1);
    EXPECT_EQ(w->prefs().getInt("LANGUAGE", -1), 1);
    EXPECT_EQ(w->prefs().getInt("DIFICULTAD", -1), 1);
    // The stored difficulty equals the initial one, so the screen was closed.
    EXPECT_FALSE(activeSelf(w, kScreen));
    // The chosen level is marked twice: its button has full size against 0.9 for another, and its
    // "disabled" child is off while another level's is on.
    EXPECT_EQ(w.find(std::string(kScreen) + "/BtnFacil")->transform().localScale(), glm::vec3(1));
    EXPECT_EQ(w.find(std::string(kScreen) + "/BtnMedio")->transform().localScale(), glm::vec3(0.9f));
    EXPECT_FALSE(activeSelf(w, std::string(kScreen) + "/BtnFacil/disabled"));
    EXPECT_TRUE(activeSelf(w, std::string(kScreen) + "/BtnDificil/disabled"));
    EXPECT_TRUE(activeSelf(w, "Canvas/BtnDificultad/ImagenFacil"));
    EXPECT_FALSE(activeSelf(w, "Canvas/BtnDificultad/ImagenMedio"));
    EXPECT_FALSE(activeSelf(w, "Canvas/BtnDificultad/ImagenDificil"));
    EXPECT_TRUE(w.logged("-- Init Ads --"));
    EXPECT_TRUE(w->time().keepScreenAwake());
}

TEST(MainMenuStart, FirstStartTakesTheDevicesLanguageWhenItIsOneOfTheSix) {
    struct Case {
        const char* device;
        std::optional<int> stored;
        int language;
    };
    // A stored language wins over the device's, so German with 2 stored gives 2. A stored 9 lies
    // outside 1 to 6 and gives 1, not German's 4. A device language that is not one of the six
    // also gives 1.
    for (Case c : {Case{"Chinese", {}, 1}, Case{"Spanish", {}, 2}, Case{"French", {}, 3}, Case{"German", {}, 4},
                   Case{"Portuguese", {}, 5}, Case{"Italian", {}, 6}, Case{"English", {}, 1}, Case{"Unknown", {}, 1},
                   Case{"German", 2, 2}, Case{"German", 9, 1}}) {
        // The device language has to be passed here because the hub builds its world from the
        // options in its constructor.
        HubWorld hub({.systemLanguage = c.device});
        TestWorld& w = hub.world();
        if (c.stored) w->prefs().setInt("LANGUAGE", *c.stored);
        loadMenu(w);
        w.frame();
        SCOPED_TRACE(std::string(c.device) + (c.stored ? " stored " + std::to_string(*c.stored) : ""));
        EXPECT_EQ(GameHelper::IDIOMA, c.language);
        EXPECT_EQ(w->prefs().getInt("LANGUAGE", -1), c.language);
        EXPECT_FLOAT_EQ(flagAlpha(w, c.language), 1.0f);
    }
}

TEST(MainMenuStart, RestoresTheStoredLanguageAndDifficulty) {
    HubWorld hub;
    TestWorld& w = hub.world();
    w->prefs().setInt("LANGUAGE", 4);
    w->prefs().setInt("DIFICULTAD", 3);
    loadMenu(w);
    w.frame();
    EXPECT_EQ(GameHelper::IDIOMA, 4);
    EXPECT_EQ(GameHelper::DIFICULTAD, 3);
    EXPECT_FLOAT_EQ(flagAlpha(w, 4), 1.0f);
    // Language 1 is what a fresh store would choose, so its flag being dim shows that the stored 4
    // replaced that choice.
    EXPECT_LT(flagAlpha(w, 1), 0.5f);
    EXPECT_TRUE(activeSelf(w, "Canvas/BtnDificultad/ImagenDificil"));
    EXPECT_FALSE(activeSelf(w, "Canvas/BtnDificultad/ImagenFacil"));
}

// An old or damaged store: a setting outside its range is read as 1, stored
// back as 1, and logged once; one inside it is kept.
TEST(MainMenuStart, StoredSettingsOutsideTheirRangeAreReadAsOne) {
    struct Case {
        const char* key;
        int stored;
        int read;
    };
    // The values sit at the edges: 0 and 7 lie just outside the languages 1 to 6, and 0 and 4 just
    // outside the levels 1 to 3. The two upper limits, 6 and 3, must be kept.
    const Case cases[] = {
        {"LANGUAGE", 0, 1},   {"LANGUAGE", 7, 1},   {"LANGUAGE", -3, 1},           {"LANGUAGE", 6, 6},
        {"DIFICULTAD", 0, 1}, {"DIFICULTAD", 4, 1}, {"DIFICULTAD", 2147483647, 1}, {"DIFICULTAD", 3, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.key << " " << c.stored);
        HubWorld hub;
        TestWorld& w = hub.world();
        w->prefs().setInt(c.key, c.stored);
        loadMenu(w);
        w.frame();
        const int setting = std::string(c.key) == "LANGUAGE" ? GameHelper::IDIOMA : GameHelper::DIFICULTAD;
        EXPECT_EQ(setting, c.read);
        EXPECT_EQ(w->prefs().getInt(c.key, -1), c.read);
        const std::string line = std::string("MainMenu: stored ") + c.key + " " + std::to_string(c.stored);
        // The line must appear exactly when the value was replaced: a stored 7 read as 1 is
        // logged, a stored 6 is not.
        EXPECT_EQ(w.logged(line), c.read != c.stored);
    }
    // The cases above compare numbers; this one shows that the flags follow the corrected language
    // too.
    HubWorld hub;
    TestWorld& w = hub.world();
    w->prefs().setInt("LANGUAGE", 9);
    loadMenu(w);
    w.frame();
    EXPECT_FLOAT_EQ(flagAlpha(w, 1), 1.0f);
}

TEST(MainMenuStart, TheAdNetworkClientStartsOncePerProcess) {
    HubWorld hub;
    TestWorld& w = hub.world();
    loadMenu(w);
    w.frame();
    // A second menu starts in the same process, yet the client must still count one
    // initialization.
    w.load("MainMenu");
    w.frame();
    auto* client = dynamic_cast<DesktopAdNetworkClient*>(&adNetworkClientOf(w.engine()));
    ASSERT_NE(client, nullptr);
    EXPECT_EQ(client->initializations().size(), 1u);
    EXPECT_FALSE(GameHelper::FIRST_TIME);
}

TEST(MainMenuStart, RatePromptTextsFollowTheDeviceLanguage) {
    struct Case {
        const char* language;
        const char* question;
        const char* yes;
        const char* no;
    };
    // French stands for a device language without its own wording here: the prompt falls back to
    // Chinese, although French is one of the six languages of the menu.
    for (Case c :
         {Case{"Spanish", "Su opinión es importante, ¿le gustaría calificar esta aplicación?", "Si", "No"},
          Case{"Portuguese", "A sua opinião é importante, que gostaria de votar neste aplicativo?", "Sim", "Não"},
          Case{"French", "您的意见很重要，您愿意为这个应用评分吗？", "是", "否"}}) {
        HubWorld hub({.systemLanguage = c.language});
        TestWorld& w = hub.world();
        loadMenu(w);
        w.frame();
        SCOPED_TRACE(c.language);
        EXPECT_EQ(menuOf(w).txtRateDialog->text, c.question);
        EXPECT_EQ(menuOf(w).txtRateYes->text, c.yes);
        EXPECT_EQ(menuOf(w).txtRateNo->text, c.no);
    }
}

TEST(MainMenuDifficulty, TappingTheChosenLevelClosesTheScreen) {
    HubWorld hub;
    hub.bootInto("MainMenu");
    TestWorld& w = hub.world();
    // Getting to the menu may already have shown native ads, so the later check compares with this
    // count instead of an absolute number.
    std::size_t nativeBefore = hub.hostCallsOf("ADShowNative");

    ASSERT_TRUE(w.click("Canvas/BtnDificultad"));
    EXPECT_TRUE(activeSelf(w, kScreen));
    EXPECT_FALSE(activeSelf(w, "Canvas/BtnExitGame"));
    EXPECT_EQ(hub.hostCallsOf("ADShowNative"), nativeBefore + 1);
    EXPECT_EQ(w.soundNames().back(), "sounds/sfx/touch");

    // Another level is chosen and the screen stays; the chosen one again closes it.
    ASSERT_TRUE(w.click(std::string(kScreen) + "/BtnMedio"));
    EXPECT_TRUE(activeSelf(w, kScreen));
    EXPECT_EQ(GameHelper::DIFICULTAD, 2);
    EXPECT_TRUE(activeSelf(w, "Canvas/BtnDificultad/ImagenMedio"));
    ASSERT_TRUE(w.click(std::string(kScreen) + "/BtnMedio"));
    EXPECT_FALSE(activeSelf(w, kScreen));
    EXPECT_EQ(GameHelper::DIFICULTAD, 2);
    EXPECT_EQ(w->prefs().getInt("DIFICULTAD", -1), 2);
    EXPECT_TRUE(activeSelf(w, "Canvas/BtnDificultad/ImagenMedio"));
    EXPECT_FALSE(activeSelf(w, std::string(kScreen) + "/BtnMedio/disabled"));
    EXPECT_TRUE(activeSelf(w, "Canvas/BtnExitGame"));  // shown again by the scene

    // An unknown level shows hard and is stored as given.
    menuOf(w).selectDifficulty(4);
    EXPECT_TRUE(activeSelf(w, "Canvas/BtnDificultad/ImagenDificil"));
    EXPECT_EQ(w.find(std::string(kScreen) + "/BtnDificil")->transform().localScale(), glm::vec3(1));
    // The number is not limited when it is chosen. The next start does that, where a stored 4 is
    // read as 1.
    EXPECT_EQ(w->prefs().getInt("DIFICULTAD", -1), 4);
}

// The consent layer answered earlier, so nothing covers the menu.
void bootIntoAnsweredMenu(HubWorld& hub) {
    // Stored before the boot, so the answer is already there when the menu starts and the button
    // can be reached by touch.
    hub.world()->prefs().setInt("GDPR_ACCEPTED", 1);
    hub.bootInto("MainMenu");
}

// One press held for the given time, or several presses with a short pause between them.
struct Hold {
    const char* name;
    // Seconds each press is held, in order; 0 is a plain tap.
    std::vector<double> presses;
    bool opens;
};

TEST(MainMenuParental, OnlyOnePressHeldFor2Point5SecondsOpensTheParentsArea) {
    // The limit is inclusive: 2.5 s opens and 2.4 s does not. The five taps add up to 3 s, more
    // than the limit, and must still open nothing, since held time may not carry over from one
    // press to the next.
    for (const Hold& c : {Hold{"a tap", {0}, false}, Hold{"half a second", {0.5}, false}, Hold{"2.4 s", {2.4}, false},
                          Hold{"2.5 s", {2.5}, true}, Hold{"4 s", {4.0}, true},
                          Hold{"five taps of 0.6 s", {0.6, 0.6, 0.6, 0.6, 0.6}, false}}) {
        SCOPED_TRACE(c.name);
        HubWorld hub;
        bootIntoAnsweredMenu(hub);
        TestWorld& w = hub.world();
        glm::vec2 button = screenCentreOf(w, "Canvas/BtnParental");
        for (double seconds : c.presses) {
            w.touchDown(0, button);
            w.frame();
            // For 2.5 s, the frame above gives 1/60 s and this gives the rest. Without the
            // subtraction each hold would run a frame too long and blur the limit.
            w.advance(seconds - 1.0 / 60.0);  // the press frame counts too
            w.touchUp(0, button);
            // The release is handled and the scene changes at the end of a frame; the second frame
            // lets the new scene start.
            w.frames(2);
            // The button's position means nothing in another scene, so no further presses are sent
            // once the menu is left.
            if (w->activeSceneName() != "MainMenu") break;
            w.advance(0.2);
        }
        // The flag is static and outlives the scene, so the release must clear it whether or not
        // the parents' area opened.
        EXPECT_FALSE(MainMenu::parentalTouch);
        EXPECT_EQ(w->activeSceneName(), c.opens ? "ParentalScreen" : "MainMenu");
        // Every press sounds once, including those too short to open anything.
        EXPECT_EQ(countOf(w.soundNames(), "sounds/sfx/touch"), static_cast<int>(c.presses.size()));
        if (!c.opens) {
            MainMenu& menu = menuOf(w);
            EXPECT_FALSE(menu.parentalGate.opened);
            EXPECT_TRUE(activeSelf(w, "Canvas/ParentalHint"));  // the hand shows how
            w.advance(MainMenu::kParentalHintSeconds);
            EXPECT_FALSE(activeSelf(w, "Canvas/ParentalHint"));
            EXPECT_FLOAT_EQ(w.get<engine::Image>("Canvas/BtnParental/ParentalFill")->fillAmount(), 0.0f);  // drained
        }
    }
}

TEST(MainMenuParental, TheFillShowsTheHeldTime) {
    HubWorld hub;
    bootIntoAnsweredMenu(hub);
    TestWorld& w = hub.world();
    glm::vec2 button = screenCentreOf(w, "Canvas/BtnParental");
    auto* fill = w.get<engine::Image>("Canvas/BtnParental/ParentalFill");
    ASSERT_NE(fill, nullptr);
    EXPECT_FLOAT_EQ(fill->fillAmount(), 0.0f);

    w.touchDown(0, button);
    w.advance(1.25);
    EXPECT_TRUE(MainMenu::parentalTouch);
    // 1.25 s of the needed 2.5 s is half. The tolerance of 0.02 is worth 0.05 s, or three frames
    // at 60 a second.
    EXPECT_NEAR(fill->fillAmount(), 0.5f, 0.02f);
    // The press has now lasted 3.25 s, past the limit, so this checks both that the fill stops at
    // 1 and that opening waits for the release.
    w.advance(2.0);
    EXPECT_FLOAT_EQ(fill->fillAmount(), 1.0f);    // full after 2.5 s, and no further
    EXPECT_EQ(w->activeSceneName(), "MainMenu");  // holding alone opens nothing
    w.touchUp(0, button);
    w.frames(2);
    EXPECT_EQ(w->activeSceneName(), "ParentalScreen");
}

// The order matters: game n is looked up at index n - 1, so BtnGame9 must lead to the ninth name,
// Game9_Maze.
const std::vector<std::string> kGameScenes = {
    "Game1_Differences", "Game2_Xilofono", "Game3_AirHockey",     "Game4_Different",  "Game5_Shapes",
    "Game6_Dots",        "Game7_Patterns", "Game8_Math",          "Game9_Maze",       "Game10_Balls",
    "Game11_Paint",      "Game12_Jump",    "Game13_PatternsMath", "Game14_Languages", "Game15_Music"};

TEST(MainMenuLoadGame, EachButtonOpensItsSceneAfterTheClickAndTheNativeAd) {
    for (int n = 0; n <= 15; ++n) {
        HubWorld hub({.standIns = kGameScenes});
        hub.bootInto("MainMenu");
        TestWorld& w = hub.world();
        std::size_t native = hub.hostCallsOf("ADShowNative");
        std::string button = n == 0 ? "Canvas/Games/BtnQuiz" : "Canvas/Games/BtnGame" + std::to_string(n);
        ASSERT_TRUE(w.click(button));
        EXPECT_EQ(w.soundNames().back(), "sounds/sfx/touch");
        EXPECT_EQ(hub.hostCallsOf("ADShowNative"), native + 1);
        // One frame is enough, since a requested scene is loaded at the end of the frame.
        w.frame();
        EXPECT_EQ(w->activeSceneName(), n == 0 ? "Init" : kGameScenes[static_cast<std::size_t>(n - 1)]) << n;
    }
}

TEST(MainMenuLoadGame, NumbersOutsideTheTableAndMissingScenesStayOnTheMenu) {
    HubWorld hub;  // no game scene registered
    hub.bootInto("MainMenu");
    TestWorld& w = hub.world();
    std::size_t clicks = w.sounds().size();
    std::size_t native = hub.hostCallsOf("ADShowNative");
    // 16 and -1 fall outside the table of 0 to 15, while 9 is in it but its scene is not
    // registered here. The two failures are told apart by their log lines.
    for (int n : {16, -1, 9}) {
        menuOf(w).loadGame(n);
        w.frames(2);
        EXPECT_EQ(w->activeSceneName(), "MainMenu") << n;
    }
    // The click and the native ad come even when no scene opens, so three calls add three of each.
    EXPECT_EQ(w.sounds().size(), clicks + 3);
    EXPECT_EQ(hub.hostCallsOf("ADShowNative"), native + 3);
    EXPECT_TRUE(w.logged("loadGame: there is no game 16"));
    EXPECT_TRUE(w.logged("Scene 'Game9_Maze' is not registered"));
    EXPECT_EQ(GameHelper::IDIOMA, 1);
    // Still 1, so the menu was not started again: a reload would have counted a second start.
    EXPECT_EQ(w->prefs().getInt("RATE_COUNT", -1), 1);
}

// A dimmed flag lets through what lies under it: that must be a plain opaque
// card, not the blue sky (which turned the German flag blue, pink and green).
TEST(MainMenuLanguage, EveryFlagLiesOnAnOpaqueNeutralCard) {
    HubWorld hub;
    TestWorld& w = hub.world();
    loadMenu(w);
    w.frame();
    auto covers = [](engine::SceneObject& under, engine::SceneObject& flag) {
        auto a = engine::rectOf(under).worldCorners(), b = engine::rectOf(flag).worldCorners();
        // Corner 0 is the bottom left and corner 2 the top right, with half a unit of slack on
        // each side. A card from 10.4 to 109.6 still covers a flag from 10 to 110. This holds for
        // upright rectangles.
        return a[0].x <= b[0].x + 0.5f && a[0].y <= b[0].y + 0.5f && a[2].x >= b[2].x - 0.5f &&
               a[2].y >= b[2].y - 0.5f;
    };
    // The canvas layers are joined into one list in drawing order, so whatever lies before a flag
    // in it is drawn beneath that flag.
    std::vector<engine::SceneObject*> drawn;
    for (const engine::CanvasLayer& layer : engine::interfaceDrawOrder(w.engine()))
        drawn.insert(drawn.end(), layer.objects.begin(), layer.objects.end());
    for (int k = 1; k <= MainMenu::kLanguageCount; ++k) {
        engine::SceneObject* flag = w.find(std::string(kFlags) + std::to_string(k));
        ASSERT_NE(flag, nullptr);
        auto at = std::find(drawn.begin(), drawn.end(), flag);
        ASSERT_NE(at, drawn.end());
        // The topmost picture drawn before the flag that covers all of it.
        const engine::Image* under = nullptr;
        // A reverse iterator made from the flag's position starts at the element before it, so the
        // flag cannot be found as its own card. The walk stops at the first picture that covers
        // it.
        for (auto it = std::make_reverse_iterator(at); it != drawn.rend() && !under; ++it)
            if (auto* image = (*it)->getComponent<engine::Image>(); image && covers(**it, *flag)) under = image;
        ASSERT_NE(under, nullptr) << "flag " << k;
        // At 80 of 255 a dimmed flag lets about 69% of this colour through, so equal red, green
        // and blue are needed to keep its hue.
        const engine::Color c = under->color;
        EXPECT_FLOAT_EQ(c.a, 1.0f) << "flag " << k << " lies on " << under->object().path();
        EXPECT_TRUE(c.r == c.g && c.g == c.b) << "flag " << k << " lies on coloured " << under->object().path();
    }
}

TEST(MainMenuLanguage, EachFlagSpeaksItsLanguageAndChoosesIt) {
    HubWorld hub;
    hub.bootInto("MainMenu");
    TestWorld& w = hub.world();
    for (int k = 1; k <= 6; ++k) {
        ASSERT_TRUE(w.click(std::string(kFlags) + std::to_string(k)));
        // Must stop the test here, because back() on an empty list is undefined.
        ASSERT_FALSE(w.soundNames().empty()) << "no spoken name for language " << k;
        EXPECT_EQ(w.soundNames().back(), "sounds/languages/" + std::to_string(k));
        EXPECT_EQ(GameHelper::IDIOMA, k);
        EXPECT_EQ(w->prefs().getInt("LANGUAGE", -1), k);
        EXPECT_FLOAT_EQ(flagAlpha(w, k), 1.0f);
        // Checks that the flag chosen before has dimmed again. Flag 1 has none before it, so flag
        // 6 is looked at instead.
        EXPECT_LT(flagAlpha(w, k == 1 ? 6 : k - 1), 0.5f);
    }
}

TEST(MainMenuLanguage, AFlagWithoutItsSpokenNameStaysSilent) {
    HubWorld hub;
    hub.bootInto("MainMenu");
    TestWorld& w = hub.world();
    // Clips are counted from 0 and languages from 1, so index 5 belongs to language 6.
    menuOf(w).arraySoundIdiomes[5] = w->resources().loadClip("sounds/languages/none");
    std::size_t before = w.sounds().size();
    ASSERT_TRUE(w.click(std::string(kFlags) + "6"));
    EXPECT_EQ(w.sounds().size(), before);
    EXPECT_EQ(GameHelper::IDIOMA, 6);
    menuOf(w).selectLanguageWithSound(7);  // past the last clip
    EXPECT_EQ(w.sounds().size(), before);
    // A missing clip silences the choice but does not stop it: 7 is taken as given, like level 4
    // on the difficulty screen.
    EXPECT_EQ(GameHelper::IDIOMA, 7);
}

}  // namespace
}  // namespace tumbletop::testing
