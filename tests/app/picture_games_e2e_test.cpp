// The picture-choice games played to their win from the main menu by the real
// binary. Each round reads from a dump which picture is right, then replays
// the whole session with that tap added: the same seed gives the same run, so
// the final script is one session a child could have played.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

class PictureGames : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("tumbletop-pictures-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir / "data");
    }
    void TearDown() override { fs::remove_all(dir); }

    // Runs `script` from a fresh data folder and returns the dump it ends with.
    json runAndDump(const std::string& script) {
        fs::remove_all(dir / "data");
        fs::create_directories(dir / "data");
        std::ofstream(dir / "script.txt") << script << "dump state.json\n";
        const std::string command = "cd '" + dir.string() +
                                    "' && '" TUMBLETOP_BINARY
                                    "' --headless --seed 5 --data-dir data --script script.txt >out.txt 2>err.txt";
        const int status = std::system(command.c_str());
        if (std::getenv("PICTURE_GAMES_TRACE")) std::cerr << script << "----\n";
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "script failed:\n" << script;
        std::ifstream in(dir / "state.json");
        return in ? json::parse(in, nullptr, false) : json();
    }

    struct Game {
        std::string opening;                     // from the menu to the first question
        std::string component;                   // the game component's type
        std::string answer;                      // its field naming the right button
        std::function<std::string(int)> button;  // the path of button n
        double afterRightTap;                    // seconds until the next question
        int maxRounds;
    };

    // Returns the dump after the win, with the whole session in `session`.
    json playToWin(const Game& game, std::string& session) {
        session = game.opening;
        for (int round = 0; round <= game.maxRounds; ++round) {
            const json state = runAndDump(session);
            if (winLayerActive(state)) return state;
            const json* c = component(state, game.component);
            if (!c) {
                ADD_FAILURE() << "no " << game.component << " in the dump of:\n" << session;
                return state;
            }
            session += "click " + game.button((*c)[game.answer].get<int>()) + "\nwait " +
                       std::to_string(game.afterRightTap) + "\n";
        }
        ADD_FAILURE() << "no win after " << game.maxRounds << " right answers:\n" << session;
        return {};
    }

    static const json* component(const json& state, const std::string& type) {
        if (!state.contains("objects")) return nullptr;
        for (const json& o : state["objects"])
            for (const json& c : o["components"])
                if (c["type"] == type) return &c;
        return nullptr;
    }
    static bool winLayerActive(const json& state) {
        if (!state.contains("objects")) return false;
        for (const json& o : state["objects"])
            if (o["path"] == "Canvas/WinLayer") return o["active"].get<bool>();
        return false;
    }

    fs::path dir;
};

std::string fromMenu(int game, double firstWait) {
    return "scene MainMenu\nframes 2\nclick Canvas/Games/BtnGame" + std::to_string(game) + "\nframes 2\nwait " +
           std::to_string(firstWait) + "\n";
}

TEST_F(PictureGames, OddOneOutFromTheMenuToItsWin) {
    std::string session;
    const json won = playToWin({fromMenu(4, 2.0), "Game4_Different", "POS_DIFERENT",
                                [](int n) { return "Canvas/Row/Button" + std::to_string(n + 1); }, 2.9, 6},
                               session);
    EXPECT_EQ(won["scene"], "Game4_Different");
    EXPECT_EQ(won["buildIndex"], 7);
    EXPECT_EQ(won["prefs"]["GAME4_DIFF"], 5) << "four categories on from cat2";
    EXPECT_NEAR(component(won, "Game4_Different")->at("progress").get<double>(), 1.0, 1e-6);
}

TEST_F(PictureGames, ShapesFromTheMenuToItsWin) {
    std::string session;
    const json won = playToWin({fromMenu(5, 3.4), "Game5_Shapes", "_CURRENT_ELEMENT",
                                [](int n) { return "Canvas/touch_list/" + std::to_string(n + 1); }, 4.5, 6},
                               session);
    EXPECT_EQ(won["scene"], "Game5_Shapes");
    EXPECT_EQ(won["buildIndex"], 8);
    EXPECT_NEAR(component(won, "Game5_Shapes")->at("progress").get<double>(), 1.0, 1e-6);
}

}  // namespace
