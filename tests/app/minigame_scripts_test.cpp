// Each mini-game played from the menu to its result overlay by the real
// `tumbletop` binary through a script, the way a bug report replays a session.
// Where the game's targets are (dots, pieces, places) comes from the same
// scenes loaded here in a test world at the script's screen size.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/GameRegistry.h"
#include "minigames/dots/Game6_Dots.h"
#include "tests/support/TestWorld.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace tumbletop {
namespace {

// Has to equal the --screen value in play(): positions worked out in the test world are written
// into the script as pixels of the binary's screen.
constexpr glm::ivec2 kScreen{1280, 800};

// Returns an empty string when the file cannot be opened.
std::string slurp(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Writes a point as the script's two whole numbers, rounded to the nearest pixel instead of cut
// off: (196.6, 350.4) becomes "197 350".
std::string at(glm::vec2 p) {
    return std::to_string(static_cast<int>(std::lround(p.x))) + " " +
           std::to_string(static_cast<int>(std::lround(p.y)));
}

// Runs scripts against the binary and looks things up in the dump. The members are public because
// playFourRows, a free function, calls play() and the lookups from outside the class.
class MinigameScript : public ::testing::Test {
public:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("tumbletop-game-script-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir / "data");
    }
    void TearDown() override { fs::remove_all(dir); }
    // Runs the script with a fresh store; returns the dump it wrote last and its standard output.
    json play(const std::string& script, std::string* out = nullptr) {
        // Clears what an earlier play() in the same test stored. Tests that read targets from one
        // run and use them in the next depend on both runs starting from the same empty store.
        fs::remove_all(dir / "data");
        fs::create_directories(dir / "data");
        std::ofstream(dir / "play.txt") << script;
        // The seed and the screen size are fixed here, so repeating a script repeats the game, and
        // positions read from one run hold in the next.
        std::string command = "cd '" + dir.string() +
                              "' && '" TUMBLETOP_BINARY
                              "' --headless --seed 11 --screen 1280x800 --data-dir data --script play.txt"
                              " >stdout.txt 2>stderr.txt";
        int status = std::system(command.c_str());
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << slurp(dir / "stderr.txt");
        if (out) *out = slurp(dir / "stdout.txt");
        // Parses without exceptions: unreadable text gives a discarded value, which callers test
        // with is_discarded() before they look inside.
        return json::parse(slurp(dir / "end.json"), nullptr, false);
    }

    // Returns a pointer into the caller's dump, or null when the path is absent. The dump has to
    // outlive the pointer, so keep it in a variable instead of passing a temporary whose result is
    // used later.
    static const json* object(const json& dump, const std::string& path) {
        for (const json& o : dump["objects"])
            if (o["path"] == path) return &o;
        return nullptr;
    }
    // Finds the first component of the type on whichever object holds it, so it suits types that
    // occur once in a scene. The pointer is tied to the dump in the same way.
    static const json* component(const json& dump, const std::string& type) {
        for (const json& o : dump["objects"])
            for (const json& c : o["components"])
                if (c["type"] == type) return &c;
        return nullptr;
    }

    fs::path dir;
};

constexpr const char* kFromTheMenu = "scene MainMenu\nframes 2\n";
// The preference is printed to standard output, which play() hands back through out, while the
// dump goes to end.json, the file that play() parses.
constexpr const char* kToTheOverlay = "wait 4.5\nprefs get GAME6_DOTS\ndump end.json\n";

// The dump's positions are used as screen pixels without conversion; just the first two
// coordinates matter for a finger.
glm::vec2 positionOf(const json& object) {
    return {object["position"][0].get<float>(), object["position"][1].get<float>()};
}

// One finger from `from` to `to`, a frame per step.
std::string dragScript(glm::vec2 from, glm::vec2 to) {
    // The halfway point makes the drag a movement over several frames instead of a jump: from
    // (100, 200) to (300, 400) the finger passes (200, 300). The frame after each command lets the
    // game see every step separately.
    return "touch down 0 " + at(from) + "\nframes 1\ntouch move 0 " + at((from + to) * 0.5f) +
           "\nframes 1\ntouch move 0 " + at(to) + "\nframes 1\ntouch up 0 " + at(to) + "\nframes 1\n";
}

TEST_F(MinigameScript, ConnectTheDotsFromTheMenuToTheOverlay) {
    // The dots of the first three pictures, as a fresh store plays them.
    std::string script = std::string(kFromTheMenu) + "click \"Canvas/Games/BtnGame6\"\nframes 2\n";
    // The binary advances from picture to picture by itself; here each level is loaded separately,
    // only to learn where its dots are.
    for (int level = 1; level <= 3; ++level) {
        testing::TestWorld w({.screen = kScreen, .registerScenes = registerAllScenes});
        // The level has to be stored before the scene loads, since that is what selects the
        // picture.
        w->prefs().setInt(Game6_Dots::kLevelKey, level);
        w.load("Game6_Dots");
        w.frame();
        const Game6_Dots& game = *w.get<Game6_Dots>("Canvas/Dots");
        const engine::SceneObject& dots = *game.zona_crear_puntos;
        // One stroke joins the whole picture: down on the first dot, one frame on each following
        // dot, up on the last. The dots' order as children must therefore be the order in which
        // they are to be joined.
        script += "touch down 0 " + at(dots.child(0)->transform().position()) + "\nframes 1\n";
        for (std::size_t k = 1; k < dots.childCount(); ++k)
            script += "touch move 0 " + at(dots.child(k)->transform().position()) + "\nframes 1\n";
        script += "touch up 0 " + at(dots.child(dots.childCount() - 1)->transform().position()) + "\nframes 1\n";
        // Leaves time for the next picture to appear before its first touch. The third needs no
        // wait here because kToTheOverlay begins with one of its own.
        if (level < 3) script += "wait 4.2\n";
    }
    script += kToTheOverlay;
    std::string out;
    json dump = play(script, &out);
    ASSERT_FALSE(dump.is_discarded());
    EXPECT_EQ(dump["scene"], "Game6_Dots");
    const json* overlay = object(dump, "Canvas/WinLayer");
    ASSERT_NE(overlay, nullptr);
    EXPECT_TRUE((*overlay)["active"].get<bool>());
    const json* game = component(dump, "Game6_Dots");
    ASSERT_NE(game, nullptr);
    EXPECT_NEAR((*game)["progress"].get<double>(), 1.0, 1e-4);
    // A fresh store starts at level 1, and three finished pictures raise it by three to 4.
    EXPECT_EQ(out, "GAME6_DOTS=4\n");
}

}  // namespace
}  // namespace tumbletop

namespace tumbletop {
namespace {

TEST_F(MinigameScript, BalanceScalesFromTheMenuToTheOverlay) {
    // The same seed and the same commands give the same targets: read them
    // from a first run, then play them in a second.
    const std::string opening =
        std::string(kFromTheMenu) + "click \"Canvas/Games/BtnGame8\"\nframes 2\nclick BtnNumbers\nframes 2\n";
    // This run is only for reading: it stops right after the opening, before a piece has moved, so
    // the positions and quantities are those the second run will start with.
    json first = play(opening + "dump end.json\n");
    ASSERT_FALSE(first.is_discarded());
    // Points into first, which must stay alive to the end of the test because the target
    // quantities are compared again there.
    const json* scales = component(first, "Game8_Math");
    ASSERT_NE(scales, nullptr);
    std::string script = opening;
    for (int k = 0; k < 4; ++k) {
        const std::string scale = "Canvas/Scale" + std::to_string(k);
        const json* picture = object(first, scale + "/Target/Picture");
        const json* plate = object(first, scale + "/Plate");
        ASSERT_TRUE(picture && plate);
        // The target picture shows which fruit the scale wants, and its sprite name leads to the
        // piece to drag: "fruit/pear" gives "Canvas/pear".
        std::string name;  // "fruit/pear"
        for (const json& c : picture->at("components"))
            if (c["type"] == "Image") name = c["sprite"];
        const json* piece = object(first, "Canvas/" + name.substr(name.rfind('/') + 1));
        ASSERT_NE(piece, nullptr) << name;
        // Repeats the same drag once per wanted fruit, so a quantity of 3 gives three drags. Each
        // begins at the position read from the first dump, so the piece must be back there, ready
        // to be taken again.
        for (int n = 0; n < (*scales)["arrayCantitats"][k].get<int>(); ++n)
            script += dragScript(positionOf(*piece), positionOf(*plate));
    }
    script += "wait 3.2\ndump end.json\n";
    json dump = play(script);
    ASSERT_FALSE(dump.is_discarded());
    const json* game = component(dump, "Game8_Math");
    ASSERT_NE(game, nullptr);
    // Each scale must hold exactly its own target; an equal total spread differently over the four
    // would fail.
    EXPECT_EQ((*game)["counts"], (*scales)["arrayCantitats"]);
    EXPECT_TRUE((*game)["_STOP_GAME"].get<bool>());
    EXPECT_TRUE((*object(dump, "Canvas/WinLayer"))["active"].get<bool>());
}

}  // namespace
}  // namespace tumbletop

namespace tumbletop {
namespace {

// Plays four rows of a pattern game: each run reads where the answer is from
// its dump, and the next run repeats the moves so far (same seed, same game)
// and adds the next one.
std::string playFourRows(MinigameScript& test, const std::string& opening, const std::string& type) {
    // The script grows by one move per round: before row 2 is read, the run replays the moves for
    // rows 0 and 1. The result holds the moves for four rows but no final dump, so the caller
    // plays it once more with its own ending.
    std::string script = opening;
    for (int row = 0; row < 4; ++row) {
        json dump = test.play(script + "dump end.json\n");
        const json* game = MinigameScript::component(dump, type);
        // A function that returns a value cannot use ASSERT, so the failure is recorded and the
        // moves so far are returned.
        if (!game) {
            ADD_FAILURE() << "no " << type << " before row " << row;
            return script;
        }
        // The last entry of row, at index 7, is the index of the gap, and the entry at that index
        // is the answer: if row[7] is 4, the answer is row[4] and the piece belongs on
        // Canvas/Place4.
        const int gap = (*game)["row"][7];
        const int answer = (*game)["row"][gap];
        // The options and the pieces share their numbering, so the index of the option that equals
        // the answer names the piece to drag.
        int piece = 0;
        for (int k = 0; k < 4; ++k)
            if ((*game)["options"][k] == answer) piece = k;
        const json* from = MinigameScript::object(dump, "Canvas/Piece" + std::to_string(piece));
        const json* to = MinigameScript::object(dump, "Canvas/Place" + std::to_string(gap));
        if (!from || !to) {
            ADD_FAILURE() << "no piece or place";
            return script;
        }
        // The wait lets the solved row give way to the next one, so that the following dump, or
        // the following drag in a replay, meets the new row.
        script += dragScript(positionOf(*from), positionOf(*to)) + "wait 2.1\n";
    }
    return script;
}

TEST_F(MinigameScript, PatternsFromTheMenuToTheOverlay) {
    const std::string opening = std::string(kFromTheMenu) + "click \"Canvas/Games/BtnGame7\"\nframes 2\n";
    std::string out;
    // Adds the ending that playFourRows leaves out: a second for the overlay to open, the stored
    // level on standard output and the dump that play() reads.
    json dump = play(
        playFourRows(*this, opening, "Game7_Patterns") + "wait 1\nprefs get GAME7_PATTERNS\ndump end.json\n", &out);
    ASSERT_FALSE(dump.is_discarded());
    EXPECT_EQ(dump["scene"], "Game7_Patterns");
    EXPECT_TRUE((*object(dump, "Canvas/WinLayer"))["active"].get<bool>());
    EXPECT_NEAR((*component(dump, "Game7_Patterns"))["progress"].get<double>(), 1.0, 1e-4);
    EXPECT_EQ(out, "GAME7_PATTERNS=4\n");
}

TEST_F(MinigameScript, PatternSumsFromTheMenuToTheOverlay) {
    const std::string opening = std::string(kFromTheMenu) + "click \"Canvas/Games/BtnGame13\"\nframes 2\n";
    // Runs the binary five times in all: once per row to find the answer, and this last time to
    // play the whole game through to its overlay.
    json dump = play(playFourRows(*this, opening, "Game13_PatternsMath") + "wait 1\ndump end.json\n");
    ASSERT_FALSE(dump.is_discarded());
    EXPECT_EQ(dump["scene"], "Game13_PatternsMath");
    EXPECT_TRUE((*object(dump, "Canvas/WinLayer"))["active"].get<bool>());
    EXPECT_EQ((*component(dump, "Game13_PatternsMath"))["LEVEL"], 4);
}

TEST_F(MinigameScript, PaintingFromTheMenuSavesIntoTheGalleryUnderTheDataFolder) {
    const std::string script = std::string(kFromTheMenu) +
                               "click \"Canvas/Games/BtnGame11\"\nframes 2\n"
                               "call PaintCanvas selectFill\ncall PaintCanvas setColor 3\ntap 300 100\n"
                               "click SaveButton\nframes 2\ndump end.json\n";
    const json dump = play(script);
    EXPECT_EQ(dump["scene"], "Game11_Paint");
    const json* game = component(dump, "Game11_Paint");
    ASSERT_NE(game, nullptr);
    // Holds the bare file name, which is joined to the gallery folder below and also matched
    // against the end of the host call's argument.
    const std::string saved = (*game)["lastSavedFile"].get<std::string>();
    ASSERT_FALSE(saved.empty());
    EXPECT_TRUE(fs::is_regular_file(dir / "data" / "Gallery" / saved));
    const json* canvas = component(dump, "PaintCanvas");
    ASSERT_NE(canvas, nullptr);
    // The script taps a single point, so a count above 1000 shows that the fill spread over an
    // area instead of marking one spot.
    EXPECT_GT((*canvas)["changedPixels"].get<long long>(), 1000);
    bool scanned = false;
    // The method is tested first, so the argument is read as text only for parse calls. Matching
    // just its end leaves the folder part of the path open, since that differs with each test
    // folder.
    for (const json& call : dump["hostCalls"])
        if (call["method"] == "parse" && call["argument"].get<std::string>().ends_with(saved)) scanned = true;
    EXPECT_TRUE(scanned);
}

}  // namespace
}  // namespace tumbletop
