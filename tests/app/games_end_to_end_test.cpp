// Each game reached from the menu by the real binary, played by a script as
// a bug report would, its state read back from the dump.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// A test hands play() the commands that follow the menu and gets back the dumps as parsed JSON, to
// be searched with objectAt, componentAt and clips. Each test starts with an empty store in its
// own folder.
class GameFromTheMenu : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("tumbletop-games-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir / "data");
    }
    void TearDown() override { fs::remove_all(dir); }

    // Runs `script` from the menu at 1280x800 with seed 7, after `before` (stored settings);
    // the dumps it writes are read back in order.
    std::vector<json> play(const std::string& script, const std::string& before = "") {
        // The stored settings come ahead of the scene change, so they are in place before the menu
        // and the game load. The unnamed stream closes with the statement, so the script is
        // complete when the binary reads it.
        std::ofstream(dir / "script.txt") << before << "scene MainMenu\nframes 2\n" << script;
        const std::string command = "cd '" + dir.string() +
                                    "' && '" TUMBLETOP_BINARY
                                    "' --headless --seed 7 --data-dir data --screen 1280x800"
                                    " --script script.txt >stdout.txt 2>stderr.txt";
        const int status = std::system(command.c_str());
        // An ASSERT cannot be used in a function that returns a value, so a failed run is recorded
        // and the dumps it managed to write are still returned. The tests therefore check the
        // number of dumps before they index them.
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << slurp(dir / "stderr.txt");
        std::vector<json> dumps;
        // Stops at the first missing number, so a script has to number its dumps from 1 without a
        // gap: with dump1.json and dump3.json only the first would be returned.
        for (int i = 1; fs::exists(dir / ("dump" + std::to_string(i) + ".json")); ++i)
            dumps.push_back(json::parse(slurp(dir / ("dump" + std::to_string(i) + ".json"))));
        return dumps;
    }

    // A file that cannot be opened reads as an empty string.
    static std::string slurp(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    fs::path dir;
};

// Returns a copy of the first object at the path. When there is none, the failure is recorded and
// an empty object comes back, so a caller's field lookup yields null and its comparison fails
// without a crash.
json objectAt(const json& dump, const std::string& path) {
    for (const json& object : dump["objects"])
        if (object["path"] == path) return object;
    ADD_FAILURE() << "no object at " << path;
    return json::object();
}

// The published state of the component `type` on the object at `path`.
json componentAt(const json& dump, const std::string& path, const std::string& type) {
    // Several objects may share a path, so the search goes on past one that lacks the component;
    // objectAt stops at the first match.
    for (const json& object : dump["objects"])
        if (object["path"] == path)
            for (const json& c : object["components"])
                if (c["type"] == type) return c;
    ADD_FAILURE() << "no " << type << " at " << path;
    return json::object();
}

// Keeps the order of the sound log, repeats included, so tests can check the sequence as well as
// the set.
std::vector<std::string> clips(const json& dump) {
    std::vector<std::string> out;
    for (const json& s : dump["sounds"]) out.push_back(s["clip"]);
    return out;
}

// Two fingers land within the same frame, and each bar must remember which finger holds it so that
// lifting one frees the right bar.
TEST_F(GameFromTheMenu, XylophoneChordAndRelease) {
    // At 1280x800 the first bar is centred near x 197 and the fifth near x 703.
    std::vector<json> dumps = play(
        "click Canvas/Games/BtnGame2\nframes 2\ndump dump1.json\n"
        "touch down 0 197 350\ntouch down 1 703 350\nframes 1\ndump dump2.json\n"
        "touch up 0 197 350\ntouch up 1 703 350\nframes 1\ndump dump3.json\n");
    ASSERT_EQ(dumps.size(), 3u);
    EXPECT_EQ(dumps[0]["scene"], "Game2_Xilofono");
    // In these tests the build index is the number on the menu button plus 3: BtnGame2 opens 5 and
    // BtnGame15 opens 18.
    EXPECT_EQ(dumps[0]["buildIndex"], 5);

    // The full list is compared, so an extra note from a neighbouring bar would fail as well.
    EXPECT_EQ(clips(dumps[1]), (std::vector<std::string>{"sounds/notes/1", "sounds/notes/5"}));
    json first = componentAt(dumps[1], "Canvas/Xylophone/Key1", "Game2_Xilofono");
    json fifth = componentAt(dumps[1], "Canvas/Xylophone/Key5", "Game2_Xilofono");
    EXPECT_EQ(first["fingerID"], 0);
    EXPECT_EQ(fifth["fingerID"], 1);
    // A held bar fades to 0.2. The value is a float that has passed through JSON text, hence the
    // tolerance; 1.0 is exact and needs none.
    EXPECT_NEAR(first["alpha"].get<float>(), 0.2f, 1e-6);
    EXPECT_EQ(componentAt(dumps[1], "Canvas/Xylophone/Key3", "Game2_Xilofono")["alpha"], 1.0);

    json released = componentAt(dumps[2], "Canvas/Xylophone/Key5", "Game2_Xilofono");
    // Finger ids start at 0, so a free bar is marked with -1.
    EXPECT_EQ(released["fingerID"], -1);
    EXPECT_EQ(released["alpha"], 1.0);
}

TEST_F(GameFromTheMenu, MusicBoardPlaysTheStarThenTheLamb) {
    std::vector<json> dumps = play(
        "click Canvas/Games/BtnGame15\nframes 2\ndump dump1.json\n"
        "click Canvas/MusicBoard/Button0\nframes 1\ndump dump2.json\n");
    ASSERT_EQ(dumps.size(), 2u);
    EXPECT_EQ(dumps[0]["scene"], "Game15_Music");
    EXPECT_EQ(dumps[0]["buildIndex"], 18);
    json board = componentAt(dumps[0], "Canvas/MusicBoard", "Game15_Music");
    // The board opens on tune 2, already playing; pressing Button0 moves CURRENT to 0 and replaces
    // the tune.
    EXPECT_EQ(board["CURRENT"], 2);
    EXPECT_EQ(board["playing"], "sounds/music/twinkle");
    board = componentAt(dumps[1], "Canvas/MusicBoard", "Game15_Music");
    EXPECT_EQ(board["CURRENT"], 0);
    EXPECT_EQ(board["playing"], "sounds/music/mary_lamb");
    // The tune that was playing at the first dump is not expected again: the tests count on a dump
    // listing only the sounds since the dump before it.
    EXPECT_EQ(clips(dumps[1]), std::vector<std::string>{"sounds/music/mary_lamb"});
}

TEST_F(GameFromTheMenu, JumperJumpsThenFallsThreeTimesAndStoresTheBest) {
    // After the single tap no more input comes, so the 60 seconds leave the jumper to lose its
    // lives unaided before the second dump.
    std::vector<json> dumps = play(
        "click Canvas/Games/BtnGame12\nframes 2\nwait 0.6\ntap 640 400\ndump dump1.json\n"
        "wait 60\ndump dump2.json\nclick Canvas/FinishLayer/BtnNext\nframes 1\ndump dump3.json\n");
    ASSERT_EQ(dumps.size(), 3u);
    EXPECT_EQ(dumps[0]["scene"], "Game12_Jump");
    EXPECT_EQ(dumps[0]["buildIndex"], 15);
    json game = componentAt(dumps[0], "Game", "Game12_Jump");
    EXPECT_EQ(game["_JUMPS"], 1);
    EXPECT_EQ(game["life"], 1.0);
    EXPECT_NE(std::find(clips(dumps[0]).begin(), clips(dumps[0]).end(), "sounds/sfx/jump"), clips(dumps[0]).end());

    game = componentAt(dumps[1], "Game", "Game12_Jump");
    EXPECT_EQ(game["_STOP_GAME"], true);
    EXPECT_EQ(game["life"], 0.0);
    // The store was empty at the start, so this run's coins must become the best score whatever
    // their number.
    EXPECT_EQ(dumps[1]["prefs"]["GAME12_BEST_SCORE"], game["TOTAL_COINS"]);
    json finish = componentAt(dumps[1], "Canvas/FinishLayer/NumScore", "Text");
    EXPECT_EQ(finish["text"], std::to_string(game["TOTAL_COINS"].get<int>()));
    // The two layers come one after the other: the score layer shows first, and the win layer
    // replaces it only when BtnNext is pressed.
    EXPECT_EQ(objectAt(dumps[1], "Canvas/WinLayer")["active"], false);
    EXPECT_EQ(objectAt(dumps[2], "Canvas/WinLayer")["active"], true);
    EXPECT_EQ(objectAt(dumps[2], "Canvas/FinishLayer")["active"], false);
}

TEST_F(GameFromTheMenu, BallsServedNamedAndTiltedIntoTheHoleBelow) {
    // The tilt arguments form a vector of length 1 (0.64 + 0.36 = 1). The first leans the table
    // for a second, and 0 0 -1 lays it flat again while the ball's fall is played out.
    std::vector<json> dumps = play(
        "click Canvas/Games/BtnGame10\nframes 2\nclick Canvas/INIT/BtnPlay\nwait 2.2\ndump dump1.json\n"
        "tilt 0 -0.8 -0.6\nwait 1\ntilt 0 0 -1\nwait 2.5\ndump dump2.json\n",
        "prefs set LANGUAGE 3\n");
    ASSERT_EQ(dumps.size(), 2u);
    EXPECT_EQ(dumps[0]["scene"], "Game10_Balls");
    EXPECT_EQ(dumps[0]["buildIndex"], 13);
    json game = componentAt(dumps[0], "Canvas/Balls", "Game10_Balls");
    EXPECT_EQ(game["STOP_GAME"], false);
    // The folder 3 matches the LANGUAGE stored before the menu, and the colour picks the clip:
    // colour 2 gives sounds/5/3/translate_tts.2. It must be the last sound heard, so the name is
    // spoken after the ball is served.
    const std::string said = "sounds/5/3/translate_tts." + std::to_string(game["CURRENT_COLOR"].get<int>());
    EXPECT_EQ(clips(dumps[0]).back(), said);

    // Straight down from the dispenser lies the middle hole of the top row.
    game = componentAt(dumps[1], "Canvas/Balls", "Game10_Balls");
    EXPECT_EQ(game["hole"], "Hole1");
    const std::vector<std::string> heard = clips(dumps[1]);
    // Exactly two sounds: the ball dropping in, then the verdict on it. Stops here otherwise,
    // because both are indexed below.
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[0], "sounds/sfx/dropin");
    // The script fixes the hole but not the colour asked for, so either verdict is accepted as
    // long as the progress agrees with it: 0.2 after the right sound, 0 after another.
    EXPECT_EQ(game["progress"], heard[1] == "sounds/sfx/right" ? 0.2f : 0.0f) << heard[1];
}

}  // namespace

namespace {

TEST_F(GameFromTheMenu, AirHockeyTableOpensFromTheThirdButton) {
    std::vector<json> dumps = play("click Canvas/Games/BtnGame3\nframes 2\ndump dump1.json\n");
    ASSERT_EQ(dumps.size(), 1u);
    EXPECT_EQ(dumps[0]["scene"], "Game3_AirHockey");
    EXPECT_EQ(dumps[0]["buildIndex"], 6);
    json puck = componentAt(dumps[0], "Table/Puck", "PuckScript");
    // The puck may already be moving, so only the presence of its published fields is checked, not
    // their values.
    EXPECT_TRUE(puck.contains("speed") && puck.contains("velocity") && puck.contains("position"));
    EXPECT_EQ(componentAt(dumps[0], "Table/Puck", "Rigidbody")["isSleeping"], false);
    // The match has not been started, so the goals and the score display must still stand at zero.
    EXPECT_EQ(componentAt(dumps[0], "Table/Goal1", "GoalScript")["goals"], 0);
    EXPECT_EQ(componentAt(dumps[0], "Table/Goal2", "GoalScript")["goalNumber"], 2);
    EXPECT_EQ(componentAt(dumps[0], "UI/UI_Score", "UiScoreScript")["score1"], "numeral/0");
}

}  // namespace
