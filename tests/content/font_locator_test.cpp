#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "engine/art/FontLocator.h"
#include "tests/content/ContentPaths.h"

namespace engine::art {
namespace {

// The contents are no real font, so these cases need a locator that goes by file name and does not
// open what it finds.
void touch(const std::filesystem::path& file) {
    std::ofstream(file) << "font";
}

// Keeps TUMBLETOP_FONT_DIR out of the way of the other cases.
class FontLocatorTest : public ::testing::Test {
protected:
    // The environment belongs to the whole process, so it is cleared on both sides of each test.
    void SetUp() override { unsetenv("TUMBLETOP_FONT_DIR"); }
    void TearDown() override { unsetenv("TUMBLETOP_FONT_DIR"); }
    std::vector<std::string> lines;
    LogSink sink() {
        return [this](std::string_view line) { lines.emplace_back(line); };
    }
};

TEST_F(FontLocatorTest, OverrideFolderComesBeforeTheSystemFolders) {
    content::TempDir system, packaged, env;
    // All three folders hold the same name, so only the order of search decides the result.
    for (const auto* dir : {&system, &packaged, &env}) touch(dir->path() / "NotoColorEmoji.ttf");

    FontLocator fonts(sink(), {system.path()});
    EXPECT_EQ(fonts.emojiFont(), system.path() / "NotoColorEmoji.ttf");
    // Set after the locator was built and had already answered once, so the variable must be read
    // again at each lookup.
    setenv("TUMBLETOP_FONT_DIR", env.path().c_str(), 1);
    EXPECT_EQ(fonts.emojiFont(), env.path() / "NotoColorEmoji.ttf");
    fonts.setFontDir(packaged.path());  // the setter wins over the environment
    EXPECT_EQ(fonts.emojiFont(), packaged.path() / "NotoColorEmoji.ttf");
    EXPECT_TRUE(lines.empty());
}

TEST_F(FontLocatorTest, AFontMissingFromTheOverrideIsStillFoundInTheSystem) {
    content::TempDir system, packaged;
    touch(system.path() / "NotoSansCJK-Regular.ttc");
    FontLocator fonts(sink(), {system.path()});
    // The folder exists but is empty, and the search has to go on past it.
    fonts.setFontDir(packaged.path());
    EXPECT_EQ(fonts.textFont(), system.path() / "NotoSansCJK-Regular.ttc");
}

TEST_F(FontLocatorTest, MissingFontIsOneLineAndAnEmptyPath) {
    content::TempDir empty;
    FontLocator fonts(sink(), {empty.path()});
    EXPECT_TRUE(fonts.emojiFont().empty());
    // Asking again gives the same empty path but no second line.
    EXPECT_TRUE(fonts.emojiFont().empty());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("NotoColorEmoji.ttf"), std::string::npos);
    EXPECT_NE(lines[0].find(empty.path().string()), std::string::npos);
    EXPECT_TRUE(fonts.textFont().empty());  // the other font has its own line
    EXPECT_EQ(lines.size(), 2u);
}

TEST_F(FontLocatorTest, FindsTheDebianFontsTheSetupScriptInstalls) {
    FontLocator fonts(sink());
    EXPECT_EQ(fonts.emojiFont(), "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf");
    EXPECT_EQ(fonts.textFont(), "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc");
}

}  // namespace
}  // namespace engine::art
