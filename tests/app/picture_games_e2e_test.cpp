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

// Each test owns one folder for its script, saved data, output and dump. A test calls playToWin
// with a Game, which calls runAndDump once per round and reads the dump through winLayerActive and
// component.
class PictureGames : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test's name together keep tests that run side by side out of each
        // other's folders.
        dir = fs::temp_directory_path() / ("tumbletop-pictures-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir / "data");
    }
    void TearDown() override { fs::remove_all(dir); }

    // Runs `script` from a fresh data folder and returns the dump it ends with.
    json runAndDump(const std::string& script) {
        // Every replay must start with no saved preferences. Data left by the previous round would
        // change the run, and the answers read so far would no longer fit it.
        fs::remove_all(dir / "data");
        fs::create_directories(dir / "data");
        // The stream is a temporary that closes at the end of this statement, so the script is
        // complete on disk before the binary starts. The dump command is added here only, which
        // lets playToWin keep extending its session without dumps in the middle.
        std::ofstream(dir / "script.txt") << script << "dump state.json\n";
        // The relative names in the command and the script, state.json among them, resolve inside
        // the test's folder because of the cd. The fixed seed is what makes a longer replay repeat
        // the shorter one up to its new tap.
        const std::string command = "cd '" + dir.string() +
                                    "' && '" TUMBLETOP_BINARY
                                    "' --headless --seed 5 --data-dir data --script script.txt >out.txt 2>err.txt";
        const int status = std::system(command.c_str());
        if (std::getenv("PICTURE_GAMES_TRACE")) std::cerr << script << "----\n";
        // This is an EXPECT because gtest's ASSERT macros need a function that returns void.
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "script failed:\n" << script;
        std::ifstream in(dir / "state.json");
        // A dump that cannot be opened gives null and one that cannot be parsed gives a discarded
        // value, without an exception. Both lack "objects", so the helpers below report nothing
        // found.
        return in ? json::parse(in, nullptr, false) : json();
    }

    // What differs between the games. Values are given in this order, since the tests fill it as
    // an aggregate.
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
        // One more dump than taps: with maxRounds 6 the rounds run from 0 to 6, and the seventh
        // dump shows the effect of the sixth tap.
        for (int round = 0; round <= game.maxRounds; ++round) {
            const json state = runAndDump(session);
            // The win is checked before a tap is added, so the session handed back ends exactly at
            // the winning tap and its wait.
            if (winLayerActive(state)) return state;
            const json* c = component(state, game.component);
            if (!c) {
                ADD_FAILURE() << "no " << game.component << " in the dump of:\n" << session;
                return state;
            }
            // The answer counts from 0 and the button functions add 1. An answer of 2 in the
            // odd-one-out game appends "click Canvas/Row/Button3" and "wait 2.900000".
            session += "click " + game.button((*c)[game.answer].get<int>()) + "\nwait " +
                       std::to_string(game.afterRightTap) + "\n";
        }
        ADD_FAILURE() << "no win after " << game.maxRounds << " right answers:\n" << session;
        return {};
    }

    // Returns the first component of that type. The pointer leads into `state`, so it is valid
    // only while that dump lives.
    static const json* component(const json& state, const std::string& type) {
        if (!state.contains("objects")) return nullptr;
        for (const json& o : state["objects"])
            for (const json& c : o["components"])
                if (c["type"] == type) return &c;
        return nullptr;
    }
    // A dump without the layer counts as not won, the same as a layer that is present but
    // inactive.
    static bool winLayerActive(const json& state) {
        if (!state.contains("objects")) return false;
        for (const json& o : state["objects"])
            if (o["path"] == "Canvas/WinLayer") return o["active"].get<bool>();
        return false;
    }

    fs::path dir;
};

// fromMenu(4, 2.0) clicks Canvas/Games/BtnGame4 two frames after the menu loads, then waits
// 2.000000 seconds.
std::string fromMenu(int game, double firstWait) {
    return "scene MainMenu\nframes 2\nclick Canvas/Games/BtnGame" + std::to_string(game) + "\nframes 2\nwait " +
           std::to_string(firstWait) + "\n";
}

// The answer field is looked up exactly as spelled here, so the string must match the key in the
// dump.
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

// The flag is clicked before the game button because both belong to the menu scene. The category
// click has to wait for the frames in which the next scene comes up.
std::string vocabularyFromMenu(int language, int category) {
    return "scene MainMenu\nframes 2\nclick Canvas/Idiomas/Flag" + std::to_string(language) +
           "\nclick Canvas/Games/BtnGame14\nframes 2\nframes 1\nclick Canvas/MenuCategory/Category" +
           std::to_string(category) + "\nframes 3\n";
}

// Gives the first Text component found at the path. The fallback is no word of any list, so a
// missing object fails the comparison and shows up in its message.
std::string textAt(const json& state, const std::string& path) {
    for (const json& o : state["objects"])
        if (o["path"] == path)
            for (const json& c : o["components"])
                if (c["type"] == "Text") return c["text"].get<std::string>();
    return "<none>";
}

// Ten words make the win, so this takes eleven replays. Language 4 is counted from 1, as in the
// flag paths.
TEST_F(PictureGames, VocabularyFromTheMenuToItsWinInGerman) {
    std::string session;
    const json won = playToWin({vocabularyFromMenu(4, 1), "Game14_Languages", "_CURRENT_ELEMENT",
                                [](int n) { return "Canvas/board/touch_list/" + std::to_string(n + 1); }, 2.6, 10},
                               session);
    EXPECT_EQ(won["scene"], "Game14_Languages");
    EXPECT_EQ(won["buildIndex"], 17);
    EXPECT_EQ(component(won, "Game14_Languages")->at("_COUNT"), 10);
    EXPECT_EQ(won["prefs"]["LANGUAGE"], 4);
}

// The first word of the animals, chosen from the menu in each language: written
// in that language's capitals and spoken from its voice folder.
TEST_F(PictureGames, VocabularyAsksInTheLanguageChosenOnTheMenu) {
    // One row per language in flag order, one column per word number. The texts are compared as
    // UTF-8 bytes, so accents count.
    const char* animals[6][10] = {
        {"SHEEP", "BEAR", "PORK", "DONKEY", "PENGUIN", "BEE", "BULL", "HIPPO", "CHICKEN", "ELEPHANT"},
        {"OVEJA", "OSO", "CERDO", "BURRO", "PINGÜINO", "ABEJA", "TORO", "HIPOPÓTAMO", "GALLINA", "ELEFANTE"},
        {"MOUTON", "OURS", "PORC", "BAUDET", "MANCHOT", "ABEILLE", "TAUREAU", "HIPPOPOTAME", "POULET", "ÉLÉPHANT"},
        {"SCHAF", "BÄR", "SCHWEIN", "ESEL", "PINGUIN", "BIENE", "STIER", "NILPFERD", "HUHN", "ELEFANT"},
        {"OVELHA", "URSO", "PORCO", "BURRO", "PINGUIM", "ABELHA", "TOURO", "HIPOPÓTAMO", "GALINHA", "ELEFANTE"},
        {"PECORA", "ORSO", "PORCO", "ASINO", "PINGUINO", "APE", "TORO", "IPPOPOTAMO", "POLLO", "ELEFANTE"}};
    for (int language = 1; language <= 6; ++language) {
        SCOPED_TRACE("language " + std::to_string(language));
        const json state = runAndDump(vocabularyFromMenu(language, 1));
        const json* game = component(state, "Game14_Languages");
        ASSERT_NE(game, nullptr);
        const int current = game->at("_CURRENT_ELEMENT").get<int>();
        // The current element is a position in the shuffled order, not a word number. If it is 2
        // and array_random[2] is 7, language 1 must show HIPPO and play
        // sounds/1/1/translate_tts.7.
        const int index = game->at("array_random")[static_cast<std::size_t>(current)].get<int>();
        EXPECT_EQ(textAt(state, "Canvas/WordBand/element_text"), animals[language - 1][index]);
        // The clip may stand anywhere in the list of sounds, since others can be there too.
        bool spoken = false;
        for (const json& s : state["sounds"])
            spoken |= s["clip"] == "sounds/1/" + std::to_string(language) + "/translate_tts." + std::to_string(index);
        EXPECT_TRUE(spoken);
    }
}

}  // namespace
