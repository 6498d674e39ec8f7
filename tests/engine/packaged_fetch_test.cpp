// Packaged files by URL: a folder ("file://") and entries of the installed
// package ("jar:file://...!/"), stored or deflated, and every way it can fail.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/resources/PackagedFetch.h"
#include "tests/support/ZipWriter.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Writes real files and zip archives into a temporary folder, fetches them by URL, and compares
// the bytes or the error text. The fixture gives each test its own folder and removes it
// afterwards. A fetch result carries optional bytes and an error string, so the tests establish
// that bytes are present before reading them.
class PackagedFetchTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("tumbletop-fetch-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // The process id and test name keep parallel runs apart; this clears what an earlier run
        // with the same id may have left.
        fs::remove_all(dir);
        fs::create_directories(dir / "with space");
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir;
};

// Multi-byte characters and CR LF line ends, so a conversion of text or line ends on the way would
// show up.
const std::string kCsv = "小猫有四条腿吗？,T,鱼儿用腿走路吗？,F\r\n一年有几个月？,F,狗会叫吗？,T\r\n";

TEST_F(PackagedFetchTest, ReadsAFolderFileAndPackageEntriesStoredOrDeflated) {
    // The temporary stream closes at the end of this statement, so the file is complete before it
    // is fetched.
    std::ofstream(dir / "with space" / "q.csv", std::ios::binary) << kCsv;
    fs::path apk = dir / "with space" / "app.apk";
    std::string big(200000, 'x');  // long enough to need several deflate blocks
    // The last field of an entry chooses deflate when true and plain storage when false.
    tumbletop::testing::writeZip(apk, {{"assets/readme.txt", "hello", false},
                                       {"assets/Question/Ques1.csv", kCsv, true},
                                       {"assets/big.bin", big, true}});

    // The folder's name holds a real space, so this succeeds only if %20 is decoded; the archive
    // URLs below carry the space unescaped.
    auto file = fetchPackagedUrl("file://" + (dir / "with%20space" / "q.csv").string());
    ASSERT_TRUE(file.bytes) << file.error;
    EXPECT_EQ(*file.bytes, kCsv);  // bytes as stored: CR LF kept

    // What stands before "!/" is the archive's path, and what follows is the entry's name inside
    // it.
    const std::string jar = "jar:file://" + apk.string() + "!/";
    auto stored = fetchPackagedUrl(jar + "assets/readme.txt");
    auto deflated = fetchPackagedUrl(jar + "assets/Question/Ques1.csv");
    auto large = fetchPackagedUrl(jar + "assets/big.bin");
    ASSERT_TRUE(stored.bytes) << stored.error;
    ASSERT_TRUE(deflated.bytes) << deflated.error;
    ASSERT_TRUE(large.bytes) << large.error;
    EXPECT_EQ(*stored.bytes, "hello");
    EXPECT_EQ(*deflated.bytes, kCsv);
    EXPECT_EQ(*large.bytes, big);
}

TEST_F(PackagedFetchTest, FailuresGiveNoBytesAndSayWhy) {
    fs::path apk = dir / "app.apk";
    tumbletop::testing::writeZip(apk, {{"assets/a.csv", "a,b", true}});
    fs::path damaged = dir / "damaged.apk";
    {
        std::ifstream in(apk, std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // The header and name fill bytes 0 to 41, so index 43 is the second byte of compressed
        // data. XOR with a nonzero value is certain to change it.
        bytes[43] = static_cast<char>(bytes[43] ^ 0x5A);  // inside the deflated data (30-byte header + 12-byte name)
        std::ofstream(damaged, std::ios::binary) << bytes;
    }
    std::ofstream(dir / "not-a-zip.apk") << "plain text, no archive here";

    // The reason is a fragment to look for, so the rest of the message may vary; for the damaged
    // archive it is just the entry's name.
    struct Case {
        std::string url;
        std::string reason;
    } cases[] = {
        {"file://" + (dir / "missing.csv").string(), "cannot read"},
        {"jar:file://" + (dir / "missing.apk").string() + "!/assets/a.csv", "cannot open archive"},
        {"jar:file://" + apk.string() + "!/assets/b.csv", "no entry assets/b.csv"},
        {"jar:file://" + apk.string() + "/assets/a.csv", "no \"!/\" entry"},
        {"jar:file://" + (dir / "not-a-zip.apk").string() + "!/a", "not a zip archive"},
        {"jar:file://" + damaged.string() + "!/assets/a.csv", "assets/a.csv"},
        {"http://example.org/a.csv", "not a packaged-data URL"},
    };
    for (const auto& c : cases) {
        auto result = fetchPackagedUrl(c.url);
        EXPECT_FALSE(result.bytes) << c.url;
        EXPECT_NE(result.error.find(c.reason), std::string::npos) << c.url << " -> " << result.error;
    }
}

}  // namespace
