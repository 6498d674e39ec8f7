// Air hockey through the real binary: from the menu to the table, a 1P match
// that the computer and a scripted finger play until someone wins, and the
// exit button back to the menu.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "tests/airhockey/MatchWorld.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

std::string fileText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A finger sweeping player 1's half, as pixels in the default match view
// (view 2), one point every other frame for `seconds`.
std::string sweepingFinger(double seconds) {
    tumbletop::testing::MatchWorld w;
    w.startMatch("1P");
    w.advance(4);  // the camera has glided into view 2
    auto at = [&](int step) {
        const float t = static_cast<float>(step) / 30.0f;
        glm::vec2 p = w.screenAt(1, {0.4f * std::sin(t * 2.3f), 0, -0.05f + 0.4f * std::sin(t * 1.1f)});
        return std::to_string(static_cast<int>(p.x)) + " " + std::to_string(static_cast<int>(p.y));
    };
    const int steps = static_cast<int>(seconds * 30);
    std::ostringstream script;
    script << "touch down 0 " << at(0) << "\nframes 2\n";
    for (int step = 1; step < steps; ++step) script << "touch move 0 " << at(step) << "\nframes 2\n";
    script << "touch up 0 " << at(steps) << "\nframes 2\n";
    return script.str();
}

TEST(AirHockeyEndToEnd, FromTheMenuAOnePlayerMatchIsPlayedUntilSomeoneWinsAndTheExitLeadsBack) {
    const fs::path dir = fs::temp_directory_path() / ("tumbletop-airhockey-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "data");
    std::ofstream(dir / "match.txt") << "scene MainMenu\nwait 0.3\nclick Canvas/Games/BtnGame3\nframes 2\n"
                                     << "dump table.json\nwait 0.3\nclick UI/UI_StartScreen/Button1P\nwait 2.2\n"
                                     << sweepingFinger(180) << "dump match.json\nwait 3.5\n"
                                     << "click UI/UI_StartScreen/ExitButton\nframes 3\ndump menu.json\n";
    const std::string command = "cd '" + dir.string() +
                                "' && '" TUMBLETOP_BINARY
                                "' --headless --seed 5 --data-dir data --script match.txt >out.txt 2>err.txt";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << fileText(dir / "err.txt");

    EXPECT_EQ(json::parse(fileText(dir / "table.json"))["scene"], "Game3_AirHockey");

    // The game's log is off once the ad facade has started, so the result is
    // read from what the child hears: the controller's win or lose sound.
    json match = json::parse(fileText(dir / "match.json"));
    int results = 0, fingerHits = 0, goals = 0;
    for (const json& sound : match["sounds"]) {
        const std::string clip = sound["clip"], object = sound["object"];
        if (object == "MainScript" && (clip == "sounds/sfx/win" || clip == "sounds/sfx/lose")) ++results;
        if (clip == "sounds/sfx/puck_mallet" && object.find("Player1") != std::string::npos) ++fingerHits;
        if (clip == "sounds/sfx/goal") ++goals;
    }
    std::string state;
    for (const json& object : match["objects"])
        for (const json& c : object["components"])
            if (c["type"] == "MainScript") state = c.dump();
    EXPECT_GE(results, 1) << "nobody won in three minutes: " << state;
    EXPECT_GE(goals, 3) << state;
    EXPECT_GT(fingerHits, 0) << "the finger never hit the puck";

    EXPECT_EQ(json::parse(fileText(dir / "menu.json"))["scene"], "MainMenu");
    fs::remove_all(dir);
}

}  // namespace
