// The desktop's data folder, and the one-time move out of the doubled folder
// that earlier builds used.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>

#include "app/DataFolder.h"
#include "tests/support/TestWorld.h"

namespace {

namespace fs = std::filesystem;
using tumbletop::chooseDataFolder;
using tumbletop::DataFolders;

// Checks which folder the game keeps its data in, first as paths worked out from a fake
// environment, then as a choice between real folders in a temporary world. Each move case writes a
// prefs.json whose text, "old" or "new", names the folder it began in, so reading it back from the
// chosen folder shows which store is in use. A file that can't be opened reads as an empty string,
// which is what the case without a store expects.
std::string read(const fs::path& file) {
    std::ifstream in(file);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(DataFolder, FollowsXdgDataHomeThenTheHomeFolder) {
    std::map<std::string, std::string> vars{{"HOME", "/home/ana"}};
    // Gives nullptr for an unset name, as getenv does. It holds vars by reference, so the edits
    // below change what the next call sees.
    auto env = [&vars](const char* name) -> const char* {
        auto it = vars.find(name);
        return it == vars.end() ? nullptr : it->second.c_str();
    };
    EXPECT_EQ(tumbletop::desktopDataFolders(env).current, fs::path("/home/ana/.local/share/tumbletop"));
    EXPECT_EQ(tumbletop::desktopDataFolders(env).old, fs::path("/home/ana/.local/share/Tumbletop/Tumbletop"));
    vars["XDG_DATA_HOME"] = "relative/is/ignored";
    EXPECT_EQ(tumbletop::desktopDataFolders(env).current, fs::path("/home/ana/.local/share/tumbletop"));
    vars["XDG_DATA_HOME"] = "/data";
    EXPECT_EQ(tumbletop::desktopDataFolders(env).current, fs::path("/data/tumbletop"));
    // With neither variable there is no base to build on, and the answer is an empty path rather
    // than a relative one.
    vars.clear();
    EXPECT_TRUE(tumbletop::desktopDataFolders(env).current.empty());
}

struct MoveCase {
    const char* name;
    bool oldStore, newStore, renameFails;
    const char* usedFolder;  // "current" or "old"
    const char* storeInUse;  // what prefs.json in the used folder holds
    // Whether prefs.json is still in the old folder afterwards; also true when that folder stays
    // in use because the move failed.
    bool oldKept;
};

class DataFolderMove : public ::testing::TestWithParam<MoveCase> {};

TEST_P(DataFolderMove, KeepsEveryStore) {
    const MoveCase& c = GetParam();
    tumbletop::testing::TestWorld w;  // a fresh folder to stand as the user's data home
    const DataFolders folders{w.dataDir() / "share" / "tumbletop", w.dataDir() / "share" / "Tumbletop" / "Tumbletop"};
    if (c.oldStore) {
        fs::create_directories(folders.old);
        std::ofstream(folders.old / "prefs.json") << "old";
    }
    if (c.newStore) {
        fs::create_directories(folders.current);
        std::ofstream(folders.current / "prefs.json") << "new";
    }
    // Reports the error a rename across file systems gives and touches no file, so the old store
    // must still be whole afterwards.
    tumbletop::RenameFolder failing = [](const fs::path&, const fs::path&, std::error_code& ec) {
        ec = std::make_error_code(std::errc::cross_device_link);
    };
    const auto choice = chooseDataFolder(folders, c.renameFails ? failing : tumbletop::RenameFolder{});

    const fs::path expected = std::string(c.usedFolder) == "old" ? folders.old : folders.current;
    EXPECT_EQ(choice.folder, expected);
    EXPECT_EQ(read(choice.folder / "prefs.json"), c.storeInUse);
    EXPECT_EQ(fs::exists(folders.old / "prefs.json"), c.oldKept);
    if (c.oldKept && c.oldStore) {
        EXPECT_EQ(read(folders.old / "prefs.json"), "old");
    }
    // Every case that found an old store says what it did with it.
    EXPECT_EQ(choice.logLine.empty(), !c.oldStore);
}

// With both stores present, "new" is read from the current folder while "old" stays untouched in
// its own. With a failed rename, the old folder itself is returned.
INSTANTIATE_TEST_SUITE_P(
    Cases, DataFolderMove,
    ::testing::Values(MoveCase{"NoStoreYet", false, false, false, "current", "", false},
                      MoveCase{"OnlyTheNewOne", false, true, false, "current", "new", false},
                      MoveCase{"OldOneIsMoved", true, false, false, "current", "old", false},
                      MoveCase{"BothNewWins", true, true, false, "current", "new", true},
                      MoveCase{"FailedMoveUsesOld", true, false, true, "old", "old", true}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(DataFolder, AMovedStoreLeavesNoEmptyDoubledFolder) {
    tumbletop::testing::TestWorld w;
    const DataFolders folders{w.dataDir() / "tumbletop", w.dataDir() / "Tumbletop" / "Tumbletop"};
    fs::create_directories(folders.old / "screenshots");
    std::ofstream(folders.old / "screenshots" / "picture_2026-05-01_10-00-00.png") << "png";
    // An existing but empty target must not count as a store, or the pictures would stay behind.
    fs::create_directories(folders.current);  // empty, as a start of a newer build leaves it
    EXPECT_EQ(chooseDataFolder(folders).folder, folders.current);
    EXPECT_EQ(read(folders.current / "screenshots" / "picture_2026-05-01_10-00-00.png"), "png");
    // The outer folder must go too, not only the inner one that was moved.
    EXPECT_FALSE(fs::exists(w.dataDir() / "Tumbletop"));
}

}  // namespace
