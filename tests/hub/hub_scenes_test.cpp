// The hub's scenes as a whole: their names and indices, the way from the
// first scene to the menu, the parents' area, and the menu's layout on the
// three screen shapes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PointerDispatch.h"
#include "hub/GameHelper.h"
#include "hub/ParentalArea.h"
#include "tests/hub/HubTestHelpers.h"
#include "tests/hub/HubWorld.h"

namespace tumbletop::testing {
namespace {

// A fresh world for each index, so that one load can't lean on the scene before it.
TEST(HubScenes, RegisteredUnderTheirNamesAndBuildIndices) {
    for (auto [index, name] : std::vector<std::pair<int, const char*>>{
             {0, "FirstScene"}, {1, "MainMenu"}, {2, "Init"}, {3, "ParentalScreen"}}) {
        HubWorld hub;
        engine::Engine& e = hub.world().engine();
        ASSERT_TRUE(e.loadScene(index));
        // loadScene only queues the request. Applying it here switches scenes without running a
        // frame, so the name and index can be read at once.
        e.applyPendingSceneLoad();
        EXPECT_EQ(e.activeSceneName(), name);
        EXPECT_EQ(e.activeSceneIndex(), index);
    }
}

TEST(HubScenes, TheStartButtonLeadsToTheMenuAndTheFacadeStays) {
    HubWorld hub;
    hub.boot();
    TestWorld& w = hub.world();
    // Checked before the click, so that the same check after the scene change shows the facade
    // outliving the first scene.
    ASSERT_NE(AdEmpty::Instance.get(), nullptr);
    ASSERT_TRUE(w.click("Canvas/StartButton"));
    w.frame();
    EXPECT_EQ(w->activeSceneName(), "MainMenu");
    EXPECT_NE(AdEmpty::Instance.get(), nullptr);
    EXPECT_NE(w->find("AdEmpty"), nullptr);
}

// Language 3 and difficulty 2 go straight into the shared statics and are read back through the
// screen: French texts, flag picture 3, the medium picture, the second star lit and the third a
// silhouette.
TEST(ParentalScreen, ShowsTheCurrentLanguageAndDifficultyAndLeadsBack) {
    HubWorld hub;
    hub.boot();
    TestWorld& w = hub.world();
    GameHelper::IDIOMA = 3;
    GameHelper::DIFICULTAD = 2;
    w->loadScene("ParentalScreen");
    // One frame carries out the load at its end, the next lets the new scene start.
    w.frames(2);
    EXPECT_EQ(w.get<engine::Text>("Canvas/Title")->text, "Espace parents");
    EXPECT_EQ(w.get<engine::Text>("Canvas/Cards/LanguageCard/Name")->text, "Français");
    EXPECT_EQ(w.get<engine::Image>("Canvas/Cards/LanguageCard/Flag")->sprite, engine::picture("language/3"));
    EXPECT_EQ(w.get<engine::Image>("Canvas/Cards/DifficultyCard/Picture")->sprite, engine::picture("ui/medium"));
    EXPECT_FALSE(w.get<engine::Image>("Canvas/Cards/DifficultyCard/Stars/Star2")->sprite.silhouette);
    EXPECT_TRUE(w.get<engine::Image>("Canvas/Cards/DifficultyCard/Stars/Star3")->sprite.silhouette);
    ASSERT_NE(ExtraInfoModule::Instance.get(), nullptr);  // the privacy panel's home

    ASSERT_TRUE(w.click("Canvas/ExitButton"));
    w.frame();
    EXPECT_EQ(w->activeSceneName(), "MainMenu");
}

// Language 9 and difficulty 7 lie past the known values. The labels fall back to Italian, while
// the difficulty shows as hard, so even the third star is lit.
TEST(ParentalScreen, AnUnknownLanguageShowsAQuestionMarkAndItalianLabels) {
    HubWorld hub;
    TestWorld& w = hub.world();
    GameHelper::IDIOMA = 9;
    GameHelper::DIFICULTAD = 7;
    w.load("ParentalScreen");
    w.frame();
    EXPECT_EQ(w.get<engine::Text>("Canvas/Title")->text, "Area genitori");
    EXPECT_EQ(w.get<engine::Image>("Canvas/Cards/LanguageCard/Flag")->sprite, engine::picture("ui/question"));
    EXPECT_FALSE(w.get<engine::Image>("Canvas/Cards/DifficultyCard/Stars/Star3")->sprite.silhouette);
    EXPECT_EQ(w.get<engine::Image>("Canvas/Cards/DifficultyCard/Picture")->sprite, engine::picture("ui/hard"));
}

// The names of the packaged art catalogue.
nlohmann::json catalogue() {
    const char* assets = std::getenv("TUMBLETOP_ASSETS");
    std::ifstream in(std::filesystem::path(assets ? assets : TUMBLETOP_DEFAULT_ASSETS) / "art" / "catalogue.json");
    // With exceptions off, a missing or malformed file gives a discarded value, which is not an
    // object; the layout test's first assertion then fails instead of the parser throwing.
    return nlohmann::json::parse(in, nullptr, false);
}

// A box in screen pixels; both checks rely on min being the lower corner on both axes.
struct ScreenRect {
    glm::vec2 min, max;
    // The comparisons are strict, so boxes that only share an edge don't overlap: x from 0 to 100
    // beside x from 100 to 200 gives false.
    bool overlaps(const ScreenRect& o) const {
        return min.x < o.max.x && o.min.x < max.x && min.y < o.max.y && o.min.y < max.y;
    }
    bool inside(glm::vec2 screen) const { return min.x >= 0 && min.y >= 0 && max.x <= screen.x && max.y <= screen.y; }
};
// Corner 0 serves as min and corner 2 as max, which holds for an element that is neither rotated
// nor mirrored.
ScreenRect screenRectOf(engine::SceneObject& o) {
    auto c = engine::rectOf(o).worldCorners();
    return {glm::vec2(c[0]), glm::vec2(c[2])};
}

TEST(MainMenuLayout, BigPictureButtonsThatFitEveryScreenShape) {
    const nlohmann::json art = catalogue();
    ASSERT_TRUE(art.is_object() && !art.empty());
    for (glm::ivec2 screen : {glm::ivec2{1280, 800}, glm::ivec2{1920, 1080}, glm::ivec2{2048, 1536}}) {
        HubWorld hub({.screen = screen});
        TestWorld& w = hub.world();
        // Stored before the scene loads, so that the consent layer doesn't cover the menu and take
        // the hits tested below.
        w->prefs().setInt("GDPR_ACCEPTED", 1);
        w.load("MainMenu");
        w.frame();
        SCOPED_TRACE(std::to_string(screen.x) + "x" + std::to_string(screen.y));
        // Screen pixels per canvas unit, needed to judge button widths independently of the
        // resolution.
        const float scale = w.get<engine::Canvas>("Canvas")->scaleFactor();

        // Every touch target of the menu, none hidden under another.
        std::vector<std::string> targets = {"Canvas/BtnExitGame", "Canvas/BtnDificultad", "Canvas/BtnParental"};
        for (int k = 1; k <= 6; ++k) targets.push_back("Canvas/Idiomas/Flag" + std::to_string(k));
        for (int n = 1; n <= 15; ++n) targets.push_back("Canvas/Games/BtnGame" + std::to_string(n));
        targets.push_back("Canvas/Games/BtnQuiz");
        std::vector<ScreenRect> rects;
        for (const std::string& path : targets) {
            engine::SceneObject* o = w.find(path);
            ASSERT_NE(o, nullptr) << path;
            ScreenRect r = screenRectOf(*o);
            EXPECT_TRUE(r.inside(glm::vec2(screen))) << path;
            // The new box is added after this loop, so each pair is compared once and none with
            // itself. Both lists grow in the same order, so targets[i] names rects[i].
            for (std::size_t i = 0; i < rects.size(); ++i)
                EXPECT_FALSE(r.overlaps(rects[i])) << path << " / " << targets[i];
            rects.push_back(r);
            // A tap on its centre reaches it.
            EXPECT_EQ(w->system<engine::PointerDispatch>().hitTest((r.min + r.max) * 0.5f)->name(), o->name()) << path;
        }
        for (const std::string& path : targets) {
            if (path.find("/Games/") == std::string::npos) continue;
            ScreenRect r = screenRectOf(*w.find(path));
            // The minimum is in canvas units: at a scale of 1.5, a button 180 pixels wide measures
            // exactly 120 and passes.
            EXPECT_GE((r.max.x - r.min.x) / scale, 120.0f) << path;
            const auto* icon = w.get<engine::Image>(path + "/Icon");
            ASSERT_NE(icon, nullptr) << path;
            EXPECT_TRUE(art.contains(icon->sprite.name)) << path << " shows " << icon->sprite.name;
        }
    }
}

}  // namespace
}  // namespace tumbletop::testing
