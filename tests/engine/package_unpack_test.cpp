// The package's data copied out of the installed package (a zip archive):
// once per version, never outside its folder, never half.
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

#include "engine/resources/PackageUnpack.h"
#include "engine/resources/Resources.h"
#include "tests/support/ZipWriter.h"

namespace fs = std::filesystem;

namespace {

// Packs small zip archives into a scratch folder, hands them to the unpacker, and checks both the
// result it returns and the files left on disk. Archives go to one path and entries under
// "assets/" are unpacked into one private folder, so writing the archive again and unpacking again
// plays the part of an app update. Copied files are read back through the returned root, which is
// empty when a damaged package could not be copied.
class PackageUnpack : public ::testing::Test {
protected:
    // One folder per test and process: ctest runs them side by side, and two builds' tests may run at once.
    fs::path folder = fs::path(::testing::TempDir()) /
                      ("package-unpack-" + std::to_string(::getpid()) + "-" +
                       std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::path apk = folder / "game.apk";
    // SetUp does not create this folder, so the first unpack of a test starts with no target at
    // all.
    fs::path into = folder / "private";
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(folder, ec);
    }
    void SetUp() override {
        // Files left by a run that died before TearDown could make a first unpack look like a
        // repeat.
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
};

TEST_F(PackageUnpack, CopiesTheDataOnceAndAgainWhenThePackageChanges) {
    tumbletop::testing::writeZip(apk, {{"assets/a.txt", "one", true},
                                       {"assets/sounds/1/dog.ogg", "woof", false},
                                       {"classes.dex", "code", true}});
    auto first = engine::unpackPackagedData(apk, "assets/", into);
    ASSERT_EQ(first.error, "");
    // Two of the three entries carry the prefix; classes.dex does not and is left out.
    EXPECT_EQ(first.copied, 2u);
    EXPECT_EQ(engine::readFile(first.root / "a.txt"), "one");
    // The prefix is cut off: assets/sounds/1/dog.ogg lands at sounds/1/dog.ogg under the root.
    EXPECT_EQ(engine::readFile(first.root / "sounds" / "1" / "dog.ogg"), "woof");
    EXPECT_FALSE(fs::exists(first.root / "classes.dex"));

    auto again = engine::unpackPackagedData(apk, "assets/", into);
    EXPECT_EQ(again.root, first.root);
    EXPECT_EQ(again.copied, 0u);

    // An update: a changed file and a removed one.
    tumbletop::testing::writeZip(apk, {{"assets/a.txt", "two", true}});
    auto updated = engine::unpackPackagedData(apk, "assets/", into);
    // An update replaces the copy instead of merging into it, so the sounds folder must go too.
    EXPECT_EQ(updated.copied, 1u);
    EXPECT_EQ(engine::readFile(updated.root / "a.txt"), "two");
    EXPECT_FALSE(fs::exists(updated.root / "sounds"));
}

TEST_F(PackageUnpack, NamesLeavingTheFolderAreNeverWritten) {
    tumbletop::testing::writeZip(apk, {{"assets/../escaped.txt", "x", true},
                                       {"assets//twice.txt", "x", true},
                                       {"assets/sub/../../up.txt", "x", true},
                                       {"assets/C:\\win.txt", "x", true},
                                       {"assets/ok.txt", "kept", true}});
    auto result = engine::unpackPackagedData(apk, "assets/", into);
    ASSERT_EQ(result.error, "");
    // Bad names are skipped one by one: four of the five entries are dropped without failing the
    // rest.
    EXPECT_EQ(result.copied, 1u);
    EXPECT_EQ(engine::readFile(result.root / "ok.txt"), "kept");
    EXPECT_FALSE(fs::exists(folder / "escaped.txt"));
    EXPECT_FALSE(fs::exists(into / "escaped.txt"));
    EXPECT_FALSE(fs::exists(into / "up.txt"));
}

TEST_F(PackageUnpack, ADamagedPackageKeepsTheCopyThereWas) {
    tumbletop::testing::writeZip(apk, {{"assets/a.txt", "one", true}});
    auto good = engine::unpackPackagedData(apk, "assets/", into);
    ASSERT_EQ(good.error, "");

    // The same entries, one of them damaged: a new stamp, a failed copy.
    tumbletop::testing::writeZip(apk, {{"assets/a.txt", "one", false}, {"assets/b.txt", "bbbb", false}});
    {
        std::fstream f(apk, std::ios::in | std::ios::out | std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(f)), {});
        // Found in the raw bytes because this entry is stored uncompressed.
        const auto at = bytes.find("bbbb");
        ASSERT_NE(at, std::string::npos);
        f.seekp(static_cast<std::streamoff>(at));
        // Four bytes for four: sizes and offsets still fit, and only the checksum gives the change
        // away.
        f << "XXXX";
    }
    auto damaged = engine::unpackPackagedData(apk, "assets/", into);
    EXPECT_TRUE(damaged.root.empty());
    EXPECT_NE(damaged.error.find("checksum"), std::string::npos) << damaged.error;
    // The intact a.txt in the new archive does not save it; the earlier root stays readable.
    EXPECT_EQ(engine::readFile(good.root / "a.txt"), "one");
    EXPECT_FALSE(fs::exists(into / "data.next"));

    std::ofstream(folder / "plain.txt") << "no archive";
    EXPECT_NE(engine::unpackPackagedData(folder / "plain.txt", "assets/", into).error, "");
}

}  // namespace
