// The result overlay as a game scene places it, in both forms.
#include <gtest/gtest.h>

#include "engine/render/ParticleSystem.h"
#include "hub/GameHelper.h"
#include "hub/SceneKit.h"
#include "hub/WinScript.h"
#include "tests/hub/HubTestHelpers.h"
#include "tests/hub/HubWorld.h"

namespace tumbletop::testing {
namespace {

// A game scene holding both overlays, as find the differences does.
void buildLevel(engine::Engine& e) {
    engine::SceneObject& canvas = createGameCanvas(e);
    addExitButton(canvas);
    // The flag picks the form, true for win and false for lose. Both layers share one canvas, so
    // the tests tell them apart by the name given here.
    createResultOverlay(e, canvas, true, "WinLayer");
    createResultOverlay(e, canvas, false, "LoseLayer");
}

// Each test hands these options to its own HubWorld and then boots into the scene by the name
// registered here.
HubWorldOptions levelOptions() {
    return {.registerScenes = [](engine::Engine& e) { e.scenes().add("Level", 30, buildLevel); }};
}

// Looks at the win layer even when the lose layer is the one open. A null system also reads as
// false, so a false alone does not prove that the particles exist; the true at 1.9 s in the
// timeline test does.
bool particlesPlaying(TestWorld& w) {
    auto* p = w.get<engine::ParticleSystem>("Canvas/WinLayer/Particles");
    return p && p->isPlaying();
}

// Activating the layer is what starts it: the sound, the host call and the texts are checked
// straight after this, with no frame run in between.
void open(TestWorld& w, const char* layer) {
    w.find(std::string("Canvas/") + layer)->setActive(true);
}

// Times count from the activation and each advance adds to the last. The checks close in on two
// moments: the particles begin between 1.7 and 1.9 s, and the menu replaces the headline between
// 4.9 and 5.05 s.
TEST(ResultOverlay, WinFormTimeline) {
    HubWorld hub(levelOptions());
    hub.bootInto("Level");
    TestWorld& w = hub.world();
    // Taken after the boot, so host calls made on the way into the level do not count against the
    // overlay.
    std::size_t interstitials = hub.hostCallsOf("ADShowChaPing");
    EXPECT_FALSE(activeSelf(w, "Canvas/WinLayer"));

    open(w, "WinLayer");
    EXPECT_EQ(w.soundNames().back(), "sounds/sfx/win");
    EXPECT_EQ(hub.hostCallsOf("ADShowChaPing"), interstitials + 1);
    EXPECT_EQ(w.get<engine::Text>("Canvas/WinLayer/TextWin")->text, "干得好!");
    EXPECT_EQ(w.get<engine::Text>("Canvas/WinLayer/MenuExit/BtnContinue/Text")->text, "继续");
    EXPECT_EQ(w.get<engine::Text>("Canvas/WinLayer/MenuExit/BtnExit/Text")->text, "退出");

    w.advance(1.7);
    EXPECT_FALSE(particlesPlaying(w));
    w.advance(0.2);  // 1.9 s
    EXPECT_TRUE(particlesPlaying(w));
    EXPECT_TRUE(w.get<engine::ParticleSystem>("Canvas/WinLayer/Particles")->looping);
    w.advance(3.0);  // 4.9 s
    EXPECT_TRUE(activeSelf(w, "Canvas/WinLayer/TextWin"));
    EXPECT_FALSE(activeSelf(w, "Canvas/WinLayer/MenuExit"));
    w.advance(0.15);  // 5.05 s
    EXPECT_FALSE(activeSelf(w, "Canvas/WinLayer/TextWin"));
    EXPECT_TRUE(activeSelf(w, "Canvas/WinLayer/MenuExit"));
    // The system loops and would not end by itself, so this shows that it is stopped when the menu
    // comes up.
    EXPECT_FALSE(particlesPlaying(w));
    EXPECT_EQ(countOf(w.soundNames(), "sounds/sfx/lose"), 0);
}

TEST(ResultOverlay, LoseFormHasNoHeadlineAndNoParticles) {
    HubWorld hub(levelOptions());
    hub.bootInto("Level");
    TestWorld& w = hub.world();
    open(w, "LoseLayer");
    EXPECT_EQ(w.soundNames().back(), "sounds/sfx/lose");
    // The steps are relative: 0, then 2.0, then 2.9 more. The zero step checks the state right at
    // opening, and 2 s lies past the moment when the win form's particles would be running.
    for (double step : {0.0, 2.0, 2.9}) {  // at 0 s, 2 s and 4.9 s
        w.advance(step);
        EXPECT_FALSE(activeSelf(w, "Canvas/LoseLayer/TextWin"));
        EXPECT_FALSE(particlesPlaying(w));
    }
    EXPECT_FALSE(activeSelf(w, "Canvas/LoseLayer/MenuExit"));
    w.advance(0.15);
    EXPECT_TRUE(activeSelf(w, "Canvas/LoseLayer/MenuExit"));
    EXPECT_EQ(w.find("Canvas/LoseLayer/Particles"), nullptr);
    EXPECT_FALSE(particlesPlaying(w));  // the win form's particles stay still as well
}

TEST(ResultOverlay, TimeScaleZeroHoldsBothTimers) {
    HubWorld hub(levelOptions());
    hub.bootInto("Level");
    TestWorld& w = hub.world();
    open(w, "WinLayer");
    // One frame at normal scale first, so the hold is tried on an overlay that is already running.
    w.frame();
    w->time().setTimeScale(0);
    // Ten seconds would carry both timers past their ends if they ignored the time scale.
    w.advance(10);
    EXPECT_FALSE(particlesPlaying(w));
    EXPECT_FALSE(activeSelf(w, "Canvas/WinLayer/MenuExit"));
    w->time().setTimeScale(1);
    // The held ten seconds count for nothing: 2.0 s from here passes the particles' start, and 3.1
    // s more makes 5.1, past the menu's.
    w.advance(2.0);
    EXPECT_TRUE(particlesPlaying(w));
    w.advance(3.1);
    EXPECT_TRUE(activeSelf(w, "Canvas/WinLayer/MenuExit"));
}

TEST(ResultOverlay, TextsByLanguageWithItalianForEveryOtherIndex) {
    struct Case {
        int idioma;
        const char* headline;
        const char* continueLabel;
        const char* exitLabel;
    };
    // Index 6 is Italian in its own right; 0 and 9 lie on either side of the known range and fall
    // back to the same texts.
    for (Case c : {Case{1, "干得好!", "继续", "退出"}, Case{2, "¡BIEN HECHO!", "Continuar", "Salir"},
                   Case{3, "BIEN FAIT!", "Continuer", "Sortir"}, Case{4, "Gut gemacht!", "Fortfahren", "Beenden"},
                   Case{5, "BEM FEITO!", "Continuar", "Sair"}, Case{6, "BEN FATTO!", "Continuare", "Uscita"},
                   Case{0, "BEN FATTO!", "Continuare", "Uscita"}, Case{9, "BEN FATTO!", "Continuare", "Uscita"}}) {
        HubWorld hub(levelOptions());
        hub.bootInto("Level");
        TestWorld& w = hub.world();
        // The scene is already built here, yet the texts follow this value, because they are
        // chosen when the layer opens. Setting it after open would be too late.
        GameHelper::IDIOMA = c.idioma;
        open(w, "WinLayer");
        SCOPED_TRACE(c.idioma);
        EXPECT_EQ(w.get<engine::Text>("Canvas/WinLayer/TextWin")->text, c.headline);
        EXPECT_EQ(w.get<engine::Text>("Canvas/WinLayer/MenuExit/BtnContinue/Text")->text, c.continueLabel);
        EXPECT_EQ(w.get<engine::Text>("Canvas/WinLayer/MenuExit/BtnExit/Text")->text, c.exitLabel);
    }
}

TEST(ResultOverlay, ContinueReloadsTheSceneAndExitGoesToTheMenu) {
    HubWorld hub(levelOptions());
    hub.bootInto("Level");
    TestWorld& w = hub.world();
    open(w, "WinLayer");
    // The menu is hidden until about 5 s, so the button cannot be reached sooner.
    w.advance(5.1);
    std::size_t native = hub.hostCallsOf("ADShowNative");
    // Kept for its address alone. The reload replaces the object, so this pointer must not be
    // followed after the next frame.
    engine::SceneObject* before = w.find("Canvas/WinLayer");
    ASSERT_TRUE(w.click("Canvas/WinLayer/MenuExit/BtnContinue"));
    EXPECT_EQ(hub.hostCallsOf("ADShowNative"), native + 1);
    // The host call is counted at the click itself, but the scene change is looked for after a
    // frame.
    w.frame();
    EXPECT_EQ(w->activeSceneName(), "Level");
    EXPECT_NE(w.find("Canvas/WinLayer"), before);  // a fresh scene
    EXPECT_FALSE(activeSelf(w, "Canvas/WinLayer"));

    // The reloaded scene starts with both layers closed, so the lose form can be opened in it and
    // timed from zero. The native count still uses the first baseline, hence plus two.
    open(w, "LoseLayer");
    w.advance(5.1);
    ASSERT_TRUE(w.click("Canvas/LoseLayer/MenuExit/BtnExit"));
    EXPECT_EQ(hub.hostCallsOf("ADShowNative"), native + 2);
    w.frame();
    EXPECT_EQ(w->activeSceneName(), "MainMenu");
}

}  // namespace
}  // namespace tumbletop::testing
