// The start path every entry point takes, on a stand-in device: what a phone
// does before its first frame, checked on the desktop.
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <optional>

#include "app/StartPath.h"
#include "engine/art/FontLocator.h"
#include "engine/platform/HostMediaStore.h"
#include "engine/platform/RecordingHostBridge.h"
#include "engine/resources/Resources.h"
#include "tests/support/ZipWriter.h"

namespace fs = std::filesystem;

namespace {

// A device whose window opens at a size of its own, as a phone's does; it
// notes what the engine looked like when the window opened.
class StandInDevice : public tumbletop::StartDevice {
public:
    tumbletop::StartPlace given;
    std::optional<engine::Screen> window;
    int windowsOpened = 0;
    engine::Screen screenAtOpening;

    tumbletop::StartPlace place() override { return given; }
    std::optional<engine::Screen> openWindow(engine::Engine& engine) override {
        ++windowsOpened;
        screenAtOpening = engine.screen();
        return window;
    }
};

class StartPath : public ::testing::Test {
protected:
    // One folder per test and process: ctest runs them side by side, and two builds' tests may run at once.
    fs::path folder = fs::path(::testing::TempDir()) /
                      ("start-path-" + std::to_string(::getpid()) + "-" +
                       std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(folder, ec);
    }
    void SetUp() override {
        fs::remove_all(folder);
        fs::create_directories(folder / "assets" / "Question");
        fs::create_directories(folder / "fonts");
        fs::create_directories(folder / "data");
        std::ofstream(folder / "assets" / "Question" / "Ques1.csv") << "1,2\n";
        std::ofstream(folder / "fonts" / "NotoSansCJKsc-Regular.subset.otf") << "a cut font";
    }
};

TEST_F(StartPath, TheScreenIsTheOpenedWindowsAndTheDeviceGivesDataFontsLanguageAndHost) {
    StandInDevice device;
    device.given.assetRoots = {folder / "assets"};
    device.given.dataFolder = folder / "data";
    device.given.fontFolder = folder / "fonts";
    device.given.systemLanguage = "Spanish";
    device.given.isAndroid = true;
    device.given.galleryFolder = folder / "DCIM/Lumora";
    auto host = std::make_shared<engine::RecordingHostBridge>();
    device.given.host = host;
    device.window = engine::Screen{2400, 1080};

    engine::EngineConfig config;
    config.screenWidth = 0;  // what a phone knew of its screen before SDL started
    config.screenHeight = 0;
    auto engine = tumbletop::startEngine(device, config);
    ASSERT_TRUE(engine);
    EXPECT_EQ(device.windowsOpened, 1);
    EXPECT_EQ(engine->screen().width, 2400);
    EXPECT_EQ(engine->screen().height, 1080);
    EXPECT_EQ(engine->resources().resolve("Question/Ques1.csv"), folder / "assets" / "Question" / "Ques1.csv");
    auto* fonts = engine->service<engine::art::FontLocator>();
    ASSERT_NE(fonts, nullptr);
    EXPECT_EQ(fonts->textFont(), folder / "fonts" / "NotoSansCJKsc-Regular.subset.otf");
    // Only the given folder: no system font stands in for a missing one.
    EXPECT_EQ(fonts->emojiFont(), fs::path());
    EXPECT_EQ(engine->platform().systemLanguage, "Spanish");
    EXPECT_TRUE(engine->platform().isAndroid);
    EXPECT_EQ(engine->service<engine::HostBridge>(), host.get());
    // Paintings go to the photo folder, through the host's media store.
    EXPECT_EQ(engine->platform().galleryPath, folder / "DCIM/Lumora");
    EXPECT_NE(dynamic_cast<engine::HostMediaStore*>(&engine::galleryOf(*engine)), nullptr);

    // The first scene is built for the window, not for the size known before it.
    engine->loadScene("FirstScene");
    engine->applyPendingSceneLoad();
    EXPECT_EQ(engine->activeSceneName(), "FirstScene");
    EXPECT_EQ(engine->screen().width, 2400);
}

TEST_F(StartPath, NoWindowOrAnEntrysRefusalGivesNoEngineAndARefusalOpensNoWindow) {
    StandInDevice device;
    device.given.dataFolder = folder / "data";
    EXPECT_FALSE(tumbletop::startEngine(device, {}));
    EXPECT_EQ(device.windowsOpened, 1);

    device.window = engine::Screen{800, 600};
    EXPECT_FALSE(tumbletop::startEngine(device, {}, [](engine::Engine&) { return false; }));
    EXPECT_EQ(device.windowsOpened, 1);
}

TEST_F(StartPath, APackagesDataIsUnpackedAndBecomesTheAssetRootAndFontFolder) {
    const fs::path apk = folder / "game.apk";
    tumbletop::testing::writeZip(apk, {{"assets/Question/Ques1.csv", "from the package", true},
                                       {"assets/fonts/NotoColorEmoji.subset.ttf", "emoji", false},
                                       {"lib/arm64-v8a/libmain.so", "code", true}});
    StandInDevice device;
    device.given.dataFolder = folder / "data";
    device.given.assetRoots = {folder / "assets"};  // replaced by the package's
    device.given.packagePath = apk.string();
    device.given.unpackPackage = true;
    device.window = engine::Screen{1280, 800};
    auto engine = tumbletop::startEngine(device, {});
    ASSERT_TRUE(engine);
    const auto file = engine->resources().resolve("Question/Ques1.csv");
    ASSERT_TRUE(file);
    EXPECT_EQ(engine::readFile(*file), "from the package");
    EXPECT_EQ(engine->service<engine::art::FontLocator>()->emojiFont().filename(), "NotoColorEmoji.subset.ttf");
    EXPECT_FALSE(engine->resources().resolve("lib/arm64-v8a/libmain.so"));
}

}  // namespace
