// The engine's shared services that games lean on: the seeded random
// generator, GUID text, the log and resources by path.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/Guid.h"
#include "engine/resources/Resources.h"
#include "tests/support/TestWorld.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Tests the engine's services one by one: random draws, GUID text, the log, resource files and the
// per-frame systems. Most need no scene, so they build the service or a bare Engine directly.
// Those that write files do so in the temporary folder, under names holding the process id so that
// runs side by side do not collide. The systems test at the end checks that the engine's walk over
// its systems survives additions made during it.
TEST(Random, TheSameSeedGivesTheSameDrawsAndRangesKeepTheirBounds) {
    Random a(42), b(42), c(43);
    std::vector<int> fromA, fromB, fromC;
    for (int i = 0; i < 50; ++i) {
        fromA.push_back(a.range(0, 1000));
        fromB.push_back(b.range(0, 1000));
        fromC.push_back(c.range(0, 1000));
    }
    EXPECT_EQ(fromA, fromB);
    EXPECT_NE(fromA, fromC);

    std::set<int> ints;
    // Each starts at the opposite end of the range, so the first draw already moves them into
    // place.
    float low = 1, high = 0;
    // With this many draws, missing one of the five whole numbers by chance is practically
    // impossible.
    for (int i = 0; i < 20000; ++i) {
        ints.insert(a.range(-2, 3));
        float f = a.range(0.0f, 1.0f);
        low = std::min(low, f);
        high = std::max(high, f);
    }
    EXPECT_EQ(ints, (std::set<int>{-2, -1, 0, 1, 2}));  // never the upper bound
    EXPECT_GE(low, 0.0f);
    EXPECT_LE(high, 1.0f);
    // The upper bound is excluded for whole numbers, so equal bounds leave nothing to draw from;
    // the bound itself comes back.
    EXPECT_EQ(a.range(5, 5), 5);
    EXPECT_EQ(a.range(7.5f, 7.5f), 7.5f);
}

TEST(Random, TheEngineSeedMakesRunsRepeatable) {
    auto draws = [](std::uint64_t seed) {
        tumbletop::testing::TestWorld w({.seed = seed});
        std::vector<int> out;
        // The range is wide and ten draws are compared, so two seeds agreeing by accident is not a
        // practical concern.
        for (int i = 0; i < 10; ++i) out.push_back(w->random().range(0, 1 << 30));
        return out;
    };
    EXPECT_EQ(draws(7), draws(7));
    EXPECT_NE(draws(7), draws(8));
}

TEST(Guid, IsVersionFourTextAndNeverRepeats) {
    // The 4 that opens the third group is the version digit. The fourth group opens with 8, 9, a
    // or b because the variant fixes its top two bits at 10.
    const std::regex shape("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}");
    std::set<std::string> seen;
    for (int i = 0; i < 1000; ++i) {
        std::string g = newGuid();
        ASSERT_TRUE(std::regex_match(g, shape)) << g;
        seen.insert(g);
    }
    // A set drops duplicates, so a repeated GUID would leave fewer than 1000 entries.
    EXPECT_EQ(seen.size(), 1000u);
}

TEST(Log, SwitchedOffItKeepsOnlyFaultsForALogFileAndNothingForTheConsole) {
    fs::path file = fs::temp_directory_path() / ("tumbletop-log-" + std::to_string(::getpid()) + ".txt");
    fs::remove(file);
    {
        // The engine lives in an inner scope so that it is destroyed, and its log with it, before
        // the file is read.
        EngineConfig config;
        config.logFile = file.string();
        config.assetRoots = {fs::temp_directory_path()};
        Engine engine(config);
        engine.log().info("before the switch");
        engine.log().setEnabled(false);
        engine.log().info("chatter after the switch");
        engine.log().error("a fault after the switch");
        EXPECT_FALSE(engine.log().contains("chatter"));
    }
    // A file that is missing or unreadable becomes empty text and fails the comparison below.
    std::string text = readFile(file).value_or("");
    fs::remove(file);
    // Whoever asked for the file still hears of faults; the chatter stays off.
    EXPECT_EQ(text, "[info] before the switch\n[error] a fault after the switch\n");

    // No log file is set here and the echo is off, so once the log is disabled even an error is
    // not kept.
    EngineConfig console;
    console.echoLog = false;
    console.assetRoots = {fs::temp_directory_path()};
    Engine shipped(console);
    shipped.log().setEnabled(false);
    shipped.log().error("a fault nobody asked to see");
    EXPECT_FALSE(shipped.log().contains("a fault"));
}

// Builds two roots that both hold texts/hello.txt with different contents, so the text returned
// tells which root answered.
class ResourceFolders : public ::testing::Test {
protected:
    void SetUp() override {
        base = fs::temp_directory_path() / ("tumbletop-res-" + std::to_string(::getpid()));
        fs::remove_all(base);
        fs::create_directories(base / "packaged/texts");
        fs::create_directories(base / "generated/texts");
        std::ofstream(base / "packaged/texts/hello.txt") << "packaged";
        std::ofstream(base / "generated/texts/hello.txt") << "generated";
        std::ofstream(base / "generated/texts/only-generated") << "second root";
        // Lies directly beside the two roots, so "../secret.txt" from either would reach it if
        // paths were allowed to climb.
        std::ofstream(base / "secret.txt") << "outside the roots";
        log.setEcho(false);
        resources.setRoots({base / "packaged", base / "generated"});
    }
    void TearDown() override { fs::remove_all(base); }
    fs::path base;
    // Has to be declared before resources, which is constructed with it.
    Log log;
    Resources resources{log};
};

TEST_F(ResourceFolders, PathsResolveInRootOrderAndNeverLeaveTheRoots) {
    EXPECT_EQ(resources.loadText("texts/hello"), "packaged");  // ".txt" is tried, the first root wins
    EXPECT_EQ(resources.loadText("texts/only-generated"), "second root");
    EXPECT_TRUE(log.recent().empty());
    for (const char* bad : {"../secret", "texts/../../secret.txt", "/etc/hostname", "", "texts/missing"}) {
        // Clears the lines of the previous path, so the count below belongs to this one. Each
        // refusal must leave exactly one.
        log.takeRecent();
        EXPECT_EQ(resources.loadText(bad), std::nullopt) << bad;
        EXPECT_EQ(log.recent().size(), 1u) << bad;
    }
    // One byte over the limit, the smallest size that has to be refused.
    std::ofstream(base / "packaged/texts/huge.txt") << std::string(Resources::kMaxTextBytes + 1, 'x');
    log.takeRecent();
    EXPECT_EQ(resources.loadText("texts/huge"), std::nullopt);
    ASSERT_EQ(log.recent().size(), 1u);
    EXPECT_EQ(log.recent().front().text, "Text resource texts/huge is larger than 8 MB; not read");
    AudioClip missing = resources.loadClip("sounds/none");
    EXPECT_FALSE(missing.valid());
    EXPECT_EQ(resources.packagedDataPath(), base / "packaged");
}

}  // namespace

namespace {
// Each counts its passes; the first one creates a run of others while the
// engine is walking its systems, as a click that starts the first tween does.
template <int N>
struct CountingSystem : engine::EngineSystem {
    explicit CountingSystem(engine::Engine& e) : engine(e) {}
    engine::Engine& engine;
    int passes = 0;
    void earlyUpdate() override {
        ++passes;
        // Only number 0 creates others, numbers 1 to 16. It asks again on each pass, and from the
        // second on it gets the existing ones back, otherwise their counts would start over.
        if constexpr (N == 0) spawn(std::make_integer_sequence<int, 16>{});
    }
    template <int... K>
    void spawn(std::integer_sequence<int, K...>) {
        (engine.system<CountingSystem<K + 1>>(), ...);
    }
};
}  // namespace

TEST(EngineSystems, SystemsCreatedDuringAPassJoinItWithoutBreakingTheWalk) {
    tumbletop::testing::TestWorld w;
    auto& first = w->system<CountingSystem<0>>();
    w.frame();
    w.frame();
    EXPECT_EQ(first.passes, 2);
    // Two passes in two frames means that the last system created during the first pass was still
    // reached by that same pass.
    EXPECT_EQ(w->system<CountingSystem<16>>().passes, 2);
}
