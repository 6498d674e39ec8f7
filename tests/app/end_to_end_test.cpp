// The real `tumbletop` binary driven by scripts, as a bug report would run it.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Runs the built program as a child process through the shell and judges it by its exit code, its
// two output streams and the files it leaves. Each test gets a folder of its own, which is also
// the child's working directory, so relative names in the arguments and scripts land there.
// Scripts come from a file or, with "--script -", from standard input, and state is read back from
// the JSON that the dump command writes. Runs within one test share that folder, which is how
// stored data is seen to outlive a process.
std::string slurp(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class Tumbletop : public ::testing::Test {
protected:
    struct Result {
        int code;
        std::string out;
        std::string err;
    };

    void SetUp() override {
        dir = fs::temp_directory_path() / ("tumbletop-e2e-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A killed run never reaches TearDown, and process ids are reused, so a leftover folder of
        // the same name is cleared first.
        fs::remove_all(dir);
        fs::create_directories(dir / "data");
    }
    void TearDown() override { fs::remove_all(dir); }

    // Runs the binary in the test's folder with `args`, feeding `input` on standard input.
    Result run(const std::string& args, const std::string& input = "") {
        // The temporary stream closes at the end of this statement, so the input is on disk before
        // the shell opens it.
        std::ofstream(dir / "stdin.txt") << input;
        // The arguments go in unquoted so that the shell splits them into words; an argument with
        // spaces needs quotes of its own.
        std::string command =
            "cd '" + dir.string() + "' && '" TUMBLETOP_BINARY "' " + args + " <stdin.txt >stdout.txt 2>stderr.txt";
        int status = std::system(command.c_str());
        // A child ended by a signal has no exit status, so it gets the shell's convention: signal
        // 11 gives 139. A crash therefore can't pass for 0 or 2.
        int code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        return {code, slurp(dir / "stdout.txt"), slurp(dir / "stderr.txt")};
    }
    void writeFile(const std::string& name, const std::string& text) { std::ofstream(dir / name) << text; }

    fs::path dir;
};

// The flag is due 0.5 seconds after the call. The first get comes at about 0.4 and prints an empty
// value, the second at about 0.6 and prints 1.
const char* const kSession = R"(# two clicks, a routine by name, a stored flag
scene EngineCheck
click "Canvas/Check Button"
call EngineCheck countClick
call EngineCheck raiseFlagAfter 0.5
wait 0.4
prefs get ENGINE_CHECK_FLAG
wait 0.2
prefs get ENGINE_CHECK_FLAG
dump state.json
)";

TEST_F(Tumbletop, AScriptDrivesTheGameAndItsStoredStateOutlivesTheProcess) {
    writeFile("session.txt", kSession);
    Result r = run("--headless --seed 7 --data-dir data --scene EngineCheck --script session.txt");
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out, "ENGINE_CHECK_FLAG=\nENGINE_CHECK_FLAG=1\n");
    EXPECT_EQ(r.err.find("[error]"), std::string::npos) << r.err;

    json dump = json::parse(slurp(dir / "state.json"));
    EXPECT_EQ(dump["scene"], "EngineCheck");
    EXPECT_EQ(dump["prefs"]["ENGINE_CHECK_FLAG"], 1);
    // Stays null if no such component is in the dump, and the comparisons below then fail.
    json check;
    for (const json& object : dump["objects"])
        for (const json& c : object["components"])
            if (c["type"] == "EngineCheck") check = c;
    // One from the click on the button, one from calling countClick directly.
    EXPECT_EQ(check["clicks"], 2);
    EXPECT_EQ(check["flagRaised"], true);
    // Stops the test here on a wrong size, before the entries are indexed.
    ASSERT_EQ(dump["sounds"].size(), 2u);
    EXPECT_EQ(dump["sounds"][0]["clip"], "sounds/sfx/touch");
    EXPECT_EQ(dump["sounds"][0]["oneShot"], true);

    // A second run with the same data folder: the flag was stored.
    r = run("--headless --data-dir data --scene EngineCheck --script -", "prefs get ENGINE_CHECK_FLAG\n");
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out, "ENGINE_CHECK_FLAG=1\n");
}

TEST_F(Tumbletop, TheSameSeedGivesTheSameRun) {
    const std::string rolls =
        "call EngineCheck rollDice\ncall EngineCheck rollDice\ncall EngineCheck rollDice\n"
        "call EngineCheck rollDice\ncall EngineCheck rollDice\ncall EngineCheck rollDice\n"
        "wait 0.5\ndump\n";
    // EXPECT rather than ASSERT, because ASSERT returns without a value and can't be used in a
    // lambda that returns one.
    auto dumpWith = [&](int seed) {
        Result r =
            run("--headless --data-dir data --scene EngineCheck --seed " + std::to_string(seed) + " --script -", rolls);
        EXPECT_EQ(r.code, 0) << r.err;
        return r.out;
    };
    const std::string first = dumpWith(11);
    // Without this, two dumps that both lack the rolls would count as equal.
    EXPECT_NE(first.find("\"rolls\""), std::string::npos);
    EXPECT_EQ(dumpWith(11), first);
    // Shows that the seed has an effect at all; six rolls make a chance match between two seeds
    // unlikely.
    EXPECT_NE(dumpWith(12), first);
}

TEST_F(Tumbletop, EachDuelReplaysItsQuestionsFromTheSeed) {
    // The duels draw from generators of their own; those too follow --seed.
    int runs = 0;
    // Held as a std::string so that the comparison below is by text and not by pointer.
    for (const std::string duel : {"QuizManager", "QuizManager2"}) {
        const std::string scene = duel == "QuizManager" ? "Game1" : "Game2";
        auto dumpWith = [&](int seed) {
            // Each from a fresh store: the parents' record counts every start of a duel.
            Result r = run("--headless --data-dir data" + std::to_string(++runs) + " --scene " + scene + " --seed " +
                               std::to_string(seed) + " --script -",
                           "call " + duel + " initGame\nwait 6\ndump\n");
            EXPECT_EQ(r.code, 0) << r.err;
            return r.out;
        };
        const std::string first = dumpWith(5);
        EXPECT_NE(first.find("currentQuestion"), std::string::npos) << duel;
        EXPECT_EQ(dumpWith(5), first) << duel;
        EXPECT_NE(dumpWith(6), first) << duel;
    }
}

TEST_F(Tumbletop, TheFirstPressOfTheHelpButtonStartsTheRunsFirstTweenSafely) {
    // The press creates the tween system while the frame walks its systems;
    // under the sanitizers this line alone once read freed memory.
    Result r = run("--headless --data-dir data --scene Game1_Differences --script -", "tap 1253 773\nwait 0.3\ndump\n");
    ASSERT_EQ(r.code, 0) << r.err;
    // A dump without a file name goes to standard output, which here holds nothing else and parses
    // as a whole.
    json dump = json::parse(r.out);
    int hinted = 0;  // the first difference's marker on both pictures, blinking
    for (const json& object : dump["objects"])
        if (object["path"] == "Canvas/board/Diff1(Clone)/Area0/Marker" && object["active"] == true) ++hinted;
    EXPECT_EQ(hinted, 2);
}

TEST_F(Tumbletop, AScriptErrorNamesTheLineAndExitsWithTwo) {
    // The unknown scene is on the third line, hence "script:3" in the message; the two lines
    // before it are valid.
    Result r =
        run("--headless --data-dir data --scene EngineCheck --script -", "wait 0.1\nframes 1\nscene Nowhere\ndump\n");
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.err.find("script:3: unknown scene 'Nowhere'"), std::string::npos) << r.err;
    EXPECT_EQ(r.out, "");  // the dump after the error never ran
}

TEST_F(Tumbletop, BadOptionsExitWithTwoAndSayWhy) {
    // The case of a script that is a folder relies on the data folder made by SetUp, and
    // missing.txt on nothing having written it.
    const std::pair<const char*, const char*> cases[] = {
        {"--headless", "--headless needs --script"},
        {"--screen big --headless --script -", "--screen takes WIDTHxHEIGHT"},
        {"--headless --script missing.txt --data-dir data", "cannot read the script 'missing.txt'"},
        {"--headless --script data --data-dir data", "the script 'data' is a folder"},
        {"--headless --script - --data-dir data --scene Nowhere", "unknown scene 'Nowhere'"},
        {"--headless --script - --data-dir data --log no/such/folder/run.log", "--log: cannot write"},
        {"--headless --script - --data-dir data --assets no/such/folder", "--assets: no folder"},
    };
    for (const auto& [args, message] : cases) {
        Result r = run(args);
        EXPECT_EQ(r.code, 2) << args;
        EXPECT_NE(r.err.find(message), std::string::npos) << args << ": " << r.err;
    }
    Result help = run("--help");
    EXPECT_EQ(help.code, 0);
    EXPECT_NE(help.out.find("--headless"), std::string::npos);
    Result version = run("--version");
    EXPECT_EQ(version.code, 0);
    EXPECT_EQ(version.out, "tumbletop " TUMBLETOP_VERSION "\n");
}

TEST_F(Tumbletop, ADamagedStoreIsLoggedKeptAsideAndTheGameStartsWithDefaults) {
    // Cut off in the middle of the object, so it can't be parsed although a LANGUAGE value is
    // readable in it.
    writeFile("data/prefs.json", "{\"LANGUAGE\": 3, oops");
    Result r = run("--headless --data-dir data --log run.log --scene EngineCheck --script -",
                   "prefs get LANGUAGE\nframes 2\n");
    ASSERT_EQ(r.code, 0) << r.err;
    // The 3 from the damaged text must not leak through: the value prints as empty.
    EXPECT_EQ(r.out, "LANGUAGE=\n");
    EXPECT_NE(slurp(dir / "run.log").find("is damaged"), std::string::npos) << slurp(dir / "run.log");
    // The copy set aside holds the same text, so nothing the player had is lost.
    EXPECT_EQ(slurp(dir / "data/prefs.json.damaged-1"), "{\"LANGUAGE\": 3, oops");
}

}  // namespace
