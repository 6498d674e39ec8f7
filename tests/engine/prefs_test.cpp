// The preference store survives a process killed at any moment, and a
// damaged file is reported, kept aside under a fresh name and never
// overwritten.
#include "engine/prefs/Prefs.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <thread>

#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "tests/support/TestWorld.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Runs the preference store against real files in a scratch folder and judges it by the values
// read back, the lines it logs and the files found beside prefs.json. The usual path is to open a
// store on the folder, change it, flush it, then open another store on the same folder to see what
// a restart would see. The crash test splits these roles between two processes: a forked child
// writes without end, and the parent kills it and inspects what is left.
class PrefsFiles : public ::testing::Test {
protected:
    void SetUp() override {
        // Worked out before any fork, so the child in the crash test writes to the folder its
        // parent checks.
        dir = fs::temp_directory_path() / ("tumbletop-prefs-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        log.setEcho(false);
    }
    void TearDown() override { fs::remove_all(dir); }
    void write(const fs::path& file, const std::string& text) { std::ofstream(file, std::ios::binary) << text; }
    // A missing file reads as "<missing>", so a comparison fails with a clear message instead of
    // touching an empty optional.
    std::string read(const fs::path& file) { return readFile(file).value_or("<missing>"); }

    fs::path dir;
    Log log;
};

constexpr int kKeys = 64;  // a file of a few kilobytes, so a torn write would show

// Body of the forked child. Each pass gives all keys the same number, flushes, and only then sends
// that number down the pipe, so whatever the parent reads has already been reported as saved.
[[noreturn]] void writeForeverThenDie(const fs::path& dir, int ackFd) {
    Log quiet;
    quiet.setEcho(false);
    Prefs prefs(quiet);
    prefs.open(dir);
    // Continues from the stored number, so values keep rising from round to round and an older
    // state can be told from the latest.
    for (int value = prefs.getInt("k0") + 1;; ++value) {
        for (int k = 0; k < kKeys; ++k) prefs.setInt("k" + std::to_string(k), value);
        // _exit skips the exit handlers and stdio buffers inherited from the test process. Codes 3
        // and 4 tell a failed flush from a failed pipe write.
        if (!prefs.flush()) ::_exit(3);
        if (::write(ackFd, &value, sizeof value) != sizeof value) ::_exit(4);
    }
}

// Each round forks a writer on the same folder, kills it at a random moment and opens what it
// left. The parent closes its own write end of the pipe, so once the child is dead, draining the
// remaining numbers ends at end of file instead of blocking.
TEST_F(PrefsFiles, AProcessKilledWhileWritingNeverLeavesADamagedStore) {
    // A fixed seed repeats the same delays in every run, though the scheduler still varies where
    // the kill lands.
    std::mt19937 rng(20240611);
    int acknowledged = 0;  // the last value the writer reported as flushed
    for (int round = 0; round < 200; ++round) {
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(fds[0]);
            writeForeverThenDie(dir, fds[1]);
        }
        ::close(fds[1]);
        // Kill while it is writing, not while it is still starting up.
        int value = 0;
        // Blocks until the first flush is reported, so there is a store on disk before the kill.
        ASSERT_EQ(::read(fds[0], &value, sizeof value), static_cast<ssize_t>(sizeof value));
        acknowledged = value;
        std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<>(0, 2000)(rng)));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself, status " << status;
        while (::read(fds[0], &value, sizeof value) == sizeof value) acknowledged = value;
        ::close(fds[0]);

        Log checkLog;
        checkLog.setEcho(false);
        Prefs prefs(checkLog);
        prefs.open(dir);
        // Opening must log nothing at all: any line here means the store found something wrong
        // with the file.
        ASSERT_TRUE(checkLog.recent().empty()) << "round " << round << ": " << checkLog.recent().front().text;
        const int stored = prefs.getInt("k0");
        // The flush in progress may or may not have landed; nothing older or half-done may show.
        ASSERT_TRUE(stored == acknowledged || stored == acknowledged + 1)
            << "round " << round << ": stored " << stored << ", acknowledged " << acknowledged;
        // Keys that differ would mean a mix of two flushes; the default of -1 shows a key that is
        // missing. If the child dies after saving 8 but before reporting it, acknowledged is 7 and
        // every key must read 8.
        for (int k = 1; k < kKeys; ++k) ASSERT_EQ(prefs.getInt("k" + std::to_string(k), -1), stored) << "key " << k;
        acknowledged = stored;
    }
}

TEST_F(PrefsFiles, ADamagedFileIsKeptAsideAndTheStoreStartsEmpty) {
    struct Case {
        const char* what;
        std::string text;
    };
    // The array is valid JSON but no object. The last text would parse well; its padding alone
    // reaches kMaxStoreBytes, so it is refused for its size.
    const Case cases[] = {
        {"not JSON", "{\"LANGUAGE\": 2,"},
        {"empty", ""},
        {"an array", "[1, 2]"},
        {"megabytes", "{\"LANGUAGE\": 2" + std::string(Prefs::kMaxStoreBytes, ' ') + "}"},
    };
    for (const Case& c : cases) {
        // Starting clean each time means the kept file is damaged-1 in every case.
        fs::remove_all(dir);
        fs::create_directories(dir);
        write(dir / "prefs.json", c.text);
        Log caseLog;
        caseLog.setEcho(false);
        Prefs prefs(caseLog);
        prefs.open(dir);
        EXPECT_TRUE(caseLog.contains("damaged")) << c.what;
        EXPECT_FALSE(prefs.hasKey("LANGUAGE")) << c.what;
        EXPECT_EQ(read(dir / "prefs.json.damaged-1"), c.text) << c.what;
        // Saving afterwards must create a new prefs.json and leave the kept copy byte for byte as
        // it was.
        prefs.setInt("LANGUAGE", 3);
        ASSERT_TRUE(prefs.flush());
        EXPECT_EQ(read(dir / "prefs.json.damaged-1"), c.text) << c.what;
    }
}

TEST_F(PrefsFiles, AStoreThatIsNoRegularFileIsKeptAsideWithoutWaitingOnIt) {
    // A FIFO nobody writes to would block a plain read forever.
    ASSERT_EQ(::mkfifo((dir / "prefs.json").c_str(), 0644), 0);
    Prefs fifo(log);
    fifo.open(dir);
    EXPECT_TRUE(log.contains("not a regular file"));
    // The FIFO itself has been moved aside, not copied, which frees the name for the flush below.
    EXPECT_TRUE(fs::is_fifo(dir / "prefs.json.damaged-1"));
    fifo.setInt("LANGUAGE", 2);
    ASSERT_TRUE(fifo.flush());

    // The flush made a regular file here; it makes way for a directory. Since damaged-1 is taken,
    // the directory must become damaged-2.
    fs::remove(dir / "prefs.json");
    fs::create_directory(dir / "prefs.json");
    Prefs folder(log);
    folder.open(dir);
    EXPECT_TRUE(fs::is_directory(dir / "prefs.json.damaged-2"));
    folder.setInt("LANGUAGE", 3);
    ASSERT_TRUE(folder.flush());
    // Pins the exact layout on disk: two spaces of indent, one key and a final newline.
    EXPECT_EQ(read(dir / "prefs.json"), "{\n  \"LANGUAGE\": 3\n}\n");
}

TEST_F(PrefsFiles, AValueThatIsNoIntDropsThatKeyAloneAndTheFileIsKeptAsideOnce) {
    // Six ways to be no int: a string, a fraction, 2 to the power 32 (which would wrap to 0 in 32
    // bits), a null, and two exponents too large for a double. The good keys stand first and last,
    // so reading must go on past the bad ones.
    const std::string text =
        R"({"LANGUAGE": 3, "RATE_COUNT": "many", "DIFICULTAD": 2.5, "GAME1_DIFFERENCES": 4294967296,)"
        R"( "GAME4_DIFF": null, "GAME7_PATTERNS": 1e400, "Player level": -2E+999, "GAME6_DOTS": 7})";
    write(dir / "prefs.json", text);
    {
        Prefs prefs(log);
        prefs.open(dir);
        EXPECT_EQ(prefs.getInt("LANGUAGE"), 3);
        EXPECT_EQ(prefs.getInt("GAME6_DOTS"), 7);
        for (const char* bad :
             {"RATE_COUNT", "DIFICULTAD", "GAME1_DIFFERENCES", "GAME4_DIFF", "GAME7_PATTERNS", "Player level"})
            EXPECT_FALSE(prefs.hasKey(bad)) << bad;
        EXPECT_TRUE(log.contains("\"RATE_COUNT\" is not an int"));
        // The message quotes the number as the file spells it, since 1e400 has no finite double to
        // print.
        EXPECT_TRUE(log.contains("\"GAME7_PATTERNS\" is not an int (\"1e400\")"));
        EXPECT_EQ(read(dir / "prefs.json.damaged-1"), text);
        ASSERT_TRUE(prefs.flush());  // the good values, without waiting for a change
    }
    Prefs again(log);
    again.open(dir);
    EXPECT_EQ(again.getInt("LANGUAGE"), 3);
    EXPECT_EQ(again.getInt("GAME6_DOTS"), 7);
    // The flush replaced the file with the good values only, so the second open finds nothing to
    // set aside.
    EXPECT_FALSE(fs::exists(dir / "prefs.json.damaged-2"));
}

// The store is opened in the child process of a death test, so giving up root there leaves the
// parent's rights alone. Exit code 10 means root could not be dropped, 11 that the key was visible
// or the log line absent.
TEST_F(PrefsFiles, AStoreThatCannotBeReadIsLeftAloneAndNeverSavedOver) {
    const std::string text = R"({"LANGUAGE": 4})";
    write(dir / "prefs.json", text);
    fs::permissions(dir / "prefs.json", fs::perms::none);
    // As root every file is readable: the check runs as an ordinary user.
    EXPECT_EXIT(
        {
            if (::geteuid() == 0 && ::setuid(65534) != 0) std::_Exit(10);
            Log quiet;
            quiet.setEcho(false);
            Prefs prefs(quiet);
            prefs.open(dir);
            if (prefs.hasKey("LANGUAGE") || !quiet.contains("cannot be read")) std::_Exit(11);
            prefs.setInt("LANGUAGE", 1);
            prefs.flush();
            std::_Exit(0);
        },
        ::testing::ExitedWithCode(0), "");
    fs::permissions(dir / "prefs.json", fs::perms::owner_read | fs::perms::owner_write);
    // Neither the setInt nor the flush in the child may have changed the file.
    EXPECT_EQ(read(dir / "prefs.json"), text);
    EXPECT_FALSE(fs::exists(dir / "prefs.json.damaged-1"));
}

TEST_F(PrefsFiles, AFailingSaveIsLoggedOncePerErrorUntilASaveSucceeds) {
    auto errors = [&] {
        int n = 0;
        for (const auto& line : log.recent()) n += line.text.find("Could not save") != std::string::npos;
        return n;
    };
    Prefs prefs(log);
    prefs.open(dir);
    // A directory under the temporary name blocks the first step of a save, which writes there
    // before renaming.
    fs::create_directory(dir / "prefs.json.tmp");  // the temporary file cannot be made
    prefs.setInt("LANGUAGE", 2);
    // Each flush tries again because the change is still unsaved, yet five failures add one line.
    for (int frame = 0; frame < 5; ++frame) EXPECT_FALSE(prefs.flush());
    EXPECT_EQ(errors(), 1);
    fs::remove(dir / "prefs.json.tmp");
    // A rename cannot replace a directory that has something in it. This is a different error, so
    // it earns a second line.
    fs::create_directories(dir / "prefs.json" / "in the way");  // now the rename fails instead
    for (int frame = 0; frame < 5; ++frame) EXPECT_FALSE(prefs.flush());
    EXPECT_EQ(errors(), 2);
    fs::remove_all(dir / "prefs.json");
    // The value set before ten failed saves is still held in memory and now reaches the disk.
    EXPECT_TRUE(prefs.flush());
    EXPECT_EQ(prefs.getInt("LANGUAGE"), 2);
    fs::create_directory(dir / "prefs.json.tmp");
    prefs.setInt("LANGUAGE", 3);
    EXPECT_FALSE(prefs.flush());
    EXPECT_EQ(errors(), 3);  // the same error again, after a success: said again
}

TEST_F(PrefsFiles, EachDamageGetsItsOwnNameAndGoodValuesSurviveARestart) {
    write(dir / "prefs.json", "first damage");
    // Takes the second name in advance: the first damage goes to damaged-1, and the next must skip
    // to damaged-3.
    write(dir / "prefs.json.damaged-2", "kept by hand");
    Prefs(log).open(dir);
    write(dir / "prefs.json", "second damage");
    Prefs(log).open(dir);
    EXPECT_EQ(read(dir / "prefs.json.damaged-1"), "first damage");
    EXPECT_EQ(read(dir / "prefs.json.damaged-2"), "kept by hand");
    EXPECT_EQ(read(dir / "prefs.json.damaged-3"), "second damage");

    {
        Prefs prefs(log);
        prefs.open(dir);
        prefs.setInt("GAME1_DIFFERENCES", 4);
        prefs.setInt("LANGUAGE", -2);
        // Set and deleted before the same flush, so the key must be absent after the restart and
        // getInt must return the caller's default.
        prefs.deleteKey("LANGUAGE");
        prefs.setInt("DIFICULTAD", 3);
        ASSERT_TRUE(prefs.flush());
    }
    Prefs again(log);
    again.open(dir);
    EXPECT_EQ(again.getInt("GAME1_DIFFERENCES"), 4);
    EXPECT_EQ(again.getInt("DIFICULTAD"), 3);
    EXPECT_FALSE(again.hasKey("LANGUAGE"));
    EXPECT_EQ(again.getInt("LANGUAGE", 1), 1);
}

// The window's loop saves before it waits (frame_loop_test); scripts save after each frame.
TEST(PrefsInTheEngine, EveryChangeIsOnDiskAfterItsHeadlessFrame) {
    tumbletop::testing::TestWorld w;
    HeadlessBackend backend;
    w->prefs().setInt("RATE_COUNT", 5);
    // No flush is called here; running the frame has to do the saving.
    backend.runFrame(w.engine());
    Log log;
    log.setEcho(false);
    // A separate store reads the file itself, so the value cannot come from the engine's memory.
    Prefs reader(log);
    reader.open(w.dataDir());
    EXPECT_EQ(reader.getInt("RATE_COUNT"), 5);
}

}  // namespace
