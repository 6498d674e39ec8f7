// The privacy information panel: its three lists, the reading view and its
// scrolling, and the one-per-process module.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "ads/ExtraInfoModule.h"
#include "ads/ScrollingText.h"
#include "engine/resources/Resources.h"
#include "tests/support/TestWorld.h"

using tumbletop::ExtraInfoModule;
using tumbletop::ScrollingText;
using tumbletop::testing::TestWorld;
namespace fs = std::filesystem;

namespace {

// Holds one world whose scene "ParentalScreen" builds the panel and whose "MainMenu" builds
// nothing, so a panel found in the latter must have survived the load.
struct PrivacyWorld {
    PrivacyWorld()
        : w({.registerScenes = [](engine::Engine& e) {
              e.scenes().add("ParentalScreen", 1, [](engine::Engine& en) { tumbletop::createPrivacyPanelObject(en); });
              e.scenes().add("MainMenu", 2, [](engine::Engine&) {});
          }}) {
        // The module's single instance is class state and outlives a test's world. Clearing it
        // before the load lets this scene's module become the instance; with an older one still
        // registered, the new one would destroy itself.
        ExtraInfoModule::resetClassState();
        w.load("ParentalScreen");
        w.frame();
    }
    ExtraInfoModule& module() { return *ExtraInfoModule::Instance; }
    engine::SceneObject* list() { return w.find("ExtraInfoModule/ExtraInfoPanel"); }
    engine::SceneObject* reading() { return w.find("ExtraInfoModule/ShowInfoPanel"); }
    // The label's current text. For a very long text it holds just the part near the window, so it
    // does not always equal what was set.
    const std::string& content() { return module().txtContent->text; }
    // A missing resource yields "(missing)", which makes a comparison with the shown text fail
    // instead of ending the test on an empty optional.
    std::string packaged(const std::string& path) { return w->resources().loadText(path).value_or("(missing)"); }
    TestWorld w;
};

TEST(PrivacyPanel, EachListButtonShowsItsWholeTextInTheReadingPanel) {
    const std::pair<const char*, const char*> table[] = {
        {"btnPermissionList", "隐私政策清单文本/权限清单"},
        {"btnPersonalInfo", "隐私政策清单文本/个人信息收集"},
        {"btnInfoList", "隐私政策清单文本/第三方共享个人信息清单"},
    };
    PrivacyWorld p;
    EXPECT_FALSE(p.list()->activeSelf());
    ExtraInfoModule::ShowExtraInfoPanel();
    for (auto& [button, path] : table) {
        SCOPED_TRACE(button);
        ASSERT_TRUE(p.list()->activeSelf());
        ASSERT_TRUE(p.w.click(std::string("ExtraInfoModule/ExtraInfoPanel/") + button));
        // size() counts bytes and a Chinese character takes three in UTF-8, so this asks for about
        // 67 characters. The 33-byte notice for an unreadable list would fail it.
        EXPECT_GT(p.content().size(), 200u);
        EXPECT_EQ(p.content(), p.packaged(path));
        EXPECT_FALSE(p.list()->activeSelf());
        EXPECT_TRUE(p.reading()->activeSelf());
        // Closing the reading panel brings the list back, which the next pass asserts before it
        // clicks.
        ASSERT_TRUE(p.w.click("ExtraInfoModule/ShowInfoPanel/btnCloseShowInfoPanel"));
    }
    EXPECT_TRUE(p.w.click("ExtraInfoModule/ExtraInfoPanel/btnCloseExtraInfoPanel"));
    EXPECT_FALSE(p.list()->activeSelf());
    EXPECT_FALSE(p.reading()->activeSelf());
}

TEST(PrivacyPanel, UnknownNameLogsAndStillSwitchesToTheReadingPanelWithTheLastText) {
    PrivacyWorld p;
    ExtraInfoModule::ShowExtraInfoPanel();
    // A known text set beforehand tells "left unchanged" apart from "emptied" once the unknown
    // name is opened.
    p.module().SetContentString("earlier text");
    p.module().OpenShowInfoPanel("btnNoSuchList");
    EXPECT_TRUE(p.w.logged("未找到文本"));
    EXPECT_EQ(p.content(), "earlier text");
    EXPECT_FALSE(p.list()->activeSelf());
    EXPECT_TRUE(p.reading()->activeSelf());
}

TEST(PrivacyPanel, ClosingAScrolledListEmptiesItAndTheNextListStartsAtTheTop) {
    PrivacyWorld p;
    ExtraInfoModule::ShowExtraInfoPanel();
    p.w.click("ExtraInfoModule/ExtraInfoPanel/btnPersonalInfo");
    p.w.frame();
    auto* view = p.w.get<ScrollingText>("ExtraInfoModule/ShowInfoPanel/Viewport");
    engine::Scrollbar& bar = *p.module().sbContentScrollbar;
    EXPECT_LT(bar.size(), 1.0f);  // the text is longer than its window
    // The bar's value runs from 1 at the top to 0 at the end, hence the positive offset after the
    // next frame.
    bar.setValue(0.0f);
    p.w.frame();
    EXPECT_GT(view->scrollOffset(), 0.0f);

    p.w.click("ExtraInfoModule/ShowInfoPanel/btnCloseShowInfoPanel");
    // Read before another frame runs, so closing itself must have reset the bar.
    EXPECT_EQ(bar.value(), 1.0f);
    EXPECT_EQ(bar.size(), 1.0f);
    EXPECT_EQ(p.content(), "");
    EXPECT_TRUE(p.list()->activeSelf());
    p.w.click("ExtraInfoModule/ExtraInfoPanel/btnInfoList");
    p.w.frame();
    EXPECT_EQ(view->scrollOffset(), 0.0f);
}

TEST(PrivacyPanel, DraggingTheTextUpScrollsTowardsItsEnd) {
    PrivacyWorld p;
    ExtraInfoModule::ShowExtraInfoPanel();
    p.w.click("ExtraInfoModule/ExtraInfoPanel/btnPermissionList");
    p.w.frame();
    glm::vec2 centre(640, 400);
    // Screen y grows upwards: the finger rises 120 pixels in two moves, and the value drops below
    // 1.
    p.w.drag({centre, centre + glm::vec2(0, 60), centre + glm::vec2(0, 120)});
    float afterUp = p.module().sbContentScrollbar->value();
    EXPECT_LT(afterUp, 1.0f);
    // 400 pixels down against 120 up overshoots the top, so the value must stop at exactly 1.
    p.w.drag({centre, centre - glm::vec2(0, 400)});  // back down, past the top
    EXPECT_EQ(p.module().sbContentScrollbar->value(), 1.0f);
}

TEST(PrivacyPanel, ASecondModuleInALaterSceneDestroysItselfAndTheFirstKeepsWorking) {
    PrivacyWorld p;
    ExtraInfoModule* first = &p.module();
    // Loading the same scene again builds a second module while the first is still registered.
    p.w.load("ParentalScreen");
    p.w.frame();
    EXPECT_EQ(ExtraInfoModule::Instance.get(), first);
    EXPECT_EQ(p.w->findObjectsOfType<ExtraInfoModule>(true).size(), 1u);
    p.w.load("MainMenu");
    ExtraInfoModule::ShowExtraInfoPanel();
    ASSERT_TRUE(p.w.click("ExtraInfoModule/ExtraInfoPanel/btnInfoList"));
    EXPECT_EQ(p.content(), p.packaged("隐私政策清单文本/第三方共享个人信息清单"));
}

TEST(ScrollingTextHeight, WrapsWideAndNarrowGlyphsAndCountsEveryLine) {
    const struct {
        const char* text;
        float lines;
    } table[] = {
        {"", 0},
        {"一二三四", 1},      // four wide glyphs fill a five-em line, kept one em short
        {"一二三四五", 2},    // the fifth wraps
        {"abcdef", 1},        // six narrow glyphs are under four ems
        {"一\n\n二", 3},      // an empty line still takes its height
        {"  一二三四五", 3},  // an indented line that wraps breaks after its indent first
    };
    for (auto& row : table) {
        SCOPED_TRACE(row.text);
        // Font size 10 in a width of 50 gives the five-em line. One line is 10 * 1.45 = 14.5 high,
        // so the three-line rows expect 43.5.
        EXPECT_FLOAT_EQ(tumbletop::estimatedTextHeight(row.text, 10, 50), row.lines * 10 * 1.45f);
    }
}

}  // namespace

namespace {

TEST(PrivacyPanel, ALongTextGivesTheLabelOnlyTheLinesInTheWindow) {
    PrivacyWorld p;
    ExtraInfoModule::ShowExtraInfoPanel();
    p.w.click("ExtraInfoModule/ExtraInfoPanel/btnPermissionList");
    std::string whole;
    // Numbered lines make both ends recognisable. The whole text is about 229,000 bytes, of which
    // the label may hold fewer than 4000.
    for (int i = 0; i < 20000; ++i) whole += "第" + std::to_string(i) + "行\n";
    whole += "完";
    p.module().SetContentString(whole);
    p.w.frame();
    EXPECT_LT(p.content().size(), 4000u);
    // rfind from position 0 can match only at the start, so this means "begins with".
    EXPECT_EQ(p.content().rfind("第0行\n", 0), 0u);
    engine::Scrollbar& bar = *p.module().sbContentScrollbar;
    EXPECT_LT(bar.size(), 0.01f);  // the bar still measures the whole text
    bar.setValue(0.0f);
    p.w.frame();
    EXPECT_LT(p.content().size(), 4000u);
    EXPECT_NE(p.content().find("第19999行\n完"), std::string::npos);
    // No false match is possible with a line such as 第10行, because 第 must stand directly before
    // the 0.
    EXPECT_EQ(p.content().find("第0行\n"), std::string::npos);
}

TEST(PrivacyPanel, AListFileThatIsNoListShowsTheNoticeWithOneLine) {
    // The PNG header needs its explicit length of 16, since a plain C string would end at the
    // first zero byte. In the last case, 0xff and 0xfe can never occur in valid UTF-8.
    const std::pair<std::string, const char*> cases[] = {
        {std::string(5 << 20, 'x'), "more than a list can be"},
        {"", "is empty"},
        {" \n\r\n\t", "is empty"},
        {std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), "is not text"},
        {"权限\xff\xfe清单", "is not text"},
    };
    for (const auto& [content, reason] : cases) {
        SCOPED_TRACE(reason);
        // A fresh world for each case keeps the log count below to this case alone.
        PrivacyWorld p;
        const fs::path root = p.w.dataDir() / "assets";
        fs::create_directories(root / "隐私政策清单文本");
        // The temporary stream closes at the end of the statement, so the file is complete before
        // the click reads it. Binary mode keeps the bytes exact.
        std::ofstream(root / "隐私政策清单文本/权限清单.txt", std::ios::binary) << content;
        std::vector<fs::path> roots = p.w->resources().roots();
        // Placed first, the test's folder takes precedence over the packaged list of the same
        // name; the other roots still serve everything else.
        roots.insert(roots.begin(), root);
        p.w->resources().setRoots(roots);
        ExtraInfoModule::ShowExtraInfoPanel();
        ASSERT_TRUE(p.w.click("ExtraInfoModule/ExtraInfoPanel/btnPermissionList"));
        EXPECT_EQ(p.content(), "这份清单暂时无法显示。");
        int lines = 0;
        for (const std::string& line : p.w.logLines()) lines += line.find("Privacy list") != std::string::npos;
        EXPECT_EQ(lines, 1);
        EXPECT_TRUE(p.w.logged(reason));
        p.w.frame();
        EXPECT_TRUE(p.reading()->activeSelf());
    }
}

}  // namespace
