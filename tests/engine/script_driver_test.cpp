// The script driver against a small scene: words and quotes, every kind of
// bad line (its number, its reason, nothing after it runs), a session that
// taps, clicks, calls and waits, and the dump it writes.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>
#include <stdexcept>

#include "engine/audio/AudioSource.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/script/ScriptDriver.h"
#include "engine/script/ScriptTokenizer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/TestWorld.h"

using namespace engine;
using nlohmann::json;
using tumbletop::testing::TestWorld;

namespace {

// Runs script text against a one-board scene and compares exit code, output, errors and the state
// left behind. Board is what the scripts act on: its described operations are the names the call
// command reaches, and its described fields appear in the dump. buildBoard makes the scene when a
// script loads it, and DriverWorld ties world, headless backend and driver together. One
// DriverWorld keeps its scene and clock between runs, so a second script goes on where the first
// ended. The tokenizer and the backend's frame count are also tested directly.
class Board : public ComponentOf<Board> {
public:
    int level = 1;
    int goes = 0;
    bool won = false;
    std::string said;
    AudioClip goSound;

    // One call leaves two traces, the counter and a sound that the dump lists. It needs an
    // AudioSource on the same object, which buildBoard adds.
    void go() {
        ++goes;
        getComponent<AudioSource>()->playOneShot(goSound);
    }
    void setLevel(int l) { level = l; }
    void say(std::string text) { said = std::move(text); }
    void quitGame() { engine().quit(); }
    // Lets a test tell an exception raised by the game from a mistake in the script: the driver
    // reports each with its own exit code.
    void fail() { throw std::runtime_error("board broke"); }
    Routine waitThenWin(float seconds) {
        co_await wait::seconds(seconds);
        won = true;
    }
    // goes and said are not published here, so the tests read those two from the component itself.
    static void describe(TypeBuilder<Board>& t) {
        t.field("level", &Board::level);
        t.field("won", &Board::won);
        t.op("go", &Board::go);
        t.op("setLevel", &Board::setLevel);
        t.op("say", &Board::say);
        t.op("quitGame", &Board::quitGame);
        t.op("fail", &Board::fail);
        t.op("waitThenWin", &Board::waitThenWin);
    }
};

// Creates the board before the buttons, because their click calls are bound to it. The Go Button
// keeps its default place, which the tests find at the screen point 640, 400.
void buildBoard(Engine& e) {
    SceneObject& canvas = createCanvas(e, "Canvas");
    SceneObject& boardObject = e.createObject("Board");
    auto& board = boardObject.addComponent<Board>();
    boardObject.addComponent<AudioSource>();
    board.goSound = AudioClip{"sounds/sfx/touch", "touch.wav", 0.2f};

    SceneObject& go = e.createObject("Go Button", &canvas);
    rectOf(go).setSize({200, 100});
    go.addComponent<Image>().sprite = picture("ui/check");
    go.addComponent<Button>().onClick.addCall(board, "go");

    // Moved aside so that it does not share its centre with the Go Button. It is wired to the same
    // operation, so a click that got past interactable = false would show up as an extra count in
    // goes.
    SceneObject& grey = e.createObject("Grey", &canvas);
    rectOf(grey).setAnchoredPosition({300, 0});
    grey.addComponent<Image>();
    auto& greyButton = grey.addComponent<Button>();
    greyButton.interactable = false;
    greyButton.onClick.addCall(board, "go");

    // Text outside ASCII, to see that it reaches the dump's JSON unchanged.
    SceneObject& label = e.createObject("Label", &canvas);
    label.addComponent<Text>().text = "你好";
}

struct ScriptRun {
    int code;
    std::string out;
    std::string err;
};

// Declaration order matters: the driver is built from the world, the backend and both streams, so
// they come first.
struct DriverWorld {
    // Only registers the scene, under build index 5. The board does not exist until a script runs
    // "scene Board".
    TestWorld world{{.registerScenes = [](Engine& e) { e.scenes().add("Board", 5, buildBoard); }}};
    HeadlessBackend backend;
    std::ostringstream out, err;
    ScriptDriver driver{world.engine(), backend, out, err};

    // Empties both streams first, so a result holds the output of its own script alone. The world
    // is left as it was, with its scene, preferences and frame count.
    ScriptRun run(const std::string& script) {
        out.str("");
        err.str("");
        std::istringstream in(script);
        int code = driver.run(in);
        return {code, out.str(), err.str()};
    }
    // The scene must have been loaded before this is called, as the lookup's result is
    // dereferenced directly.
    Board& board() { return *world.get<Board>("Board"); }
};

TEST(ScriptTokenizer, SplitsWordsHonoursQuotesAndDropsComments) {
    using Words = std::vector<std::string>;
    // Cases where splitting at blanks is not enough: a # inside quotes is text, an empty pair of
    // quotes is still a word, a backslash keeps the next quote or backslash, a trailing carriage
    // return is dropped, and quoted and bare pieces that touch form one word.
    const std::pair<const char*, Words> cases[] = {
        {R"(click "Canvas/Start Button")", {"click", "Canvas/Start Button"}},
        {"  wait \t 1.5   # then look", {"wait", "1.5"}},
        {"# only a comment", {}},
        {"", {}},
        {R"(call A say "not # a comment")", {"call", "A", "say", "not # a comment"}},
        {R"(call A say "")", {"call", "A", "say", ""}},
        {R"(call A say "a \"quoted\" word \\ here")", {"call", "A", "say", R"(a "quoted" word \ here)"}},
        {"key escape\r", {"key", "escape"}},
        {R"(ab"c d"e)", {"abc de"}},
    };
    for (const auto& [line, words] : cases) EXPECT_EQ(tokenizeScriptLine(line), words) << line;
    // A quote left open is an error, not a word that runs to the end of the line.
    EXPECT_THROW(tokenizeScriptLine(R"(click "Canvas/Start)"), ScriptError);
}

TEST(ScriptDriver, ABadLineStopsTheScriptWithItsNumberAndReason) {
    struct Case {
        const char* line;
        const char* reason;
        // Most rows are mistakes in the script, so they leave this out; the row where the game
        // itself throws names its own code.
        int code = ScriptDriver::kScriptErrorExit;
    };
    // Each reason is a part of the message, not all of it. The row with nan and inf shows that
    // these are refused as numbers, and that one message can name two bad arguments. Columns count
    // from 1: in the unterminated click line the quote follows "click" and a blank, so it stands
    // at column 7.
    const Case cases[] = {
        {"frobnicate 1", "unknown command 'frobnicate'"},
        {"wait", "wrong number of arguments (0); usage: wait SECONDS"},
        {"wait soon", "SECONDS must be a number, not 'soon'"},
        {"wait -1", "SECONDS must not be negative"},
        {"frames 1.5", "N must be a whole number, not '1.5'"},
        {"scene Nowhere", "unknown scene 'Nowhere'"},
        {"touch press 0 1 1", "touch takes down, move or up, not 'press'"},
        {"tap 10", "usage: tap X Y"},
        {"tilt 0 0 z", "Z must be a number"},
        {"touch down 0 nan inf", "X must be a number, not 'nan'; Y must be a number, not 'inf'"},
        {"tap left 1", "X must be a number, not 'left'"},
        {"click Nobody", "no object at 'Nobody'"},
        {"click Board", "no button at 'Board'"},
        {"call Board explode", "no component on 'Board' has an operation 'explode'"},
        {"call Board setLevel", "setLevel takes an int argument"},
        {"call Board setLevel high", "setLevel takes an int, not 'high'"},
        {"call Board go 3", "go takes no argument"},
        {"prefs set LANGUAGE two", "VALUE must be a whole number, not 'two'"},
        {"prefs delete LANGUAGE", "prefs takes set or get, not 'delete'"},
        {"prefs get", "usage: prefs set KEY VALUE | prefs get KEY"},
        {R"(click "Canvas/Go Button)", "unterminated quote starting at column 7"},
        {"dump /no/such/folder/state.json", "cannot write '/no/such/folder/state.json'"},
        {"shot board.png", "shot needs the desktop renderer"},
        {"call Board fail", "the game raised an error: board broke", ScriptDriver::kGameErrorExit},
    };
    for (const Case& c : cases) {
        DriverWorld d;
        ScriptRun r = d.run("scene Board\n# a comment line still counts\n" + std::string(c.line) + "\nframes 5\n");
        EXPECT_EQ(r.code, c.code) << c.line;
        EXPECT_TRUE(r.err.starts_with("script:3: ")) << c.line << " -> " << r.err;
        EXPECT_NE(r.err.find(c.reason), std::string::npos) << c.line << " -> " << r.err;
        // Loading the scene takes no frames either, so the count is still exactly 0.
        EXPECT_EQ(d.world->time().frameCount(), 0u) << c.line << ": a line after the error ran";
    }
}

TEST(ScriptDriver, TapsClicksCallsAndWaitsDriveTheScene) {
    DriverWorld d;
    // The waiting routine is started before a wait that is 0.05 s too short for it, so the next
    // script can finish it.
    ScriptRun r = d.run(R"(scene Board
tap 640 400
click "Canvas/Go Button"
click Canvas/Grey
call Board setLevel 3
call Board say "hello world"
call Board waitThenWin 0.5
wait 0.45
prefs set LANGUAGE 2
prefs get LANGUAGE
prefs get MISSING
)");
    ASSERT_EQ(r.code, 0) << r.err;
    // Asking for a preference that was never set prints an empty value; it is not an error.
    EXPECT_EQ(r.out, "LANGUAGE=2\nMISSING=\n");
    Board& b = d.board();
    EXPECT_EQ(b.goes, 2);  // the tap on the button's centre and the click; the grey button ignored
    // A click on a disabled button leaves a log line and the script carries on, which is why the
    // exit code is still 0.
    EXPECT_TRUE(d.world.logged("Click on 'Canvas/Grey' ignored: the button is not interactable"));
    EXPECT_EQ(b.level, 3);
    EXPECT_EQ(b.said, "hello world");
    EXPECT_FALSE(b.won);
    // The clock goes on from the first script: 0.45 + 0.05 reaches the routine's 0.5 s.
    EXPECT_EQ(d.run("wait 0.05\n").code, 0);
    EXPECT_TRUE(b.won);
    // The total leaves no room for frames spent by the click, call and prefs lines.
    EXPECT_EQ(d.world->time().frameCount(), 2u + 27u + 3u);  // tap, 0.45 s, 0.05 s at 60 frames a second
}

TEST(ScriptDriver, DumpShowsTheSceneItsPublishedStateAndWhatHappenedSinceTheLastDump) {
    DriverWorld d;
    ScriptRun r = d.run("scene Board\ncall Board setLevel 4\ncall Board go\n");
    ASSERT_EQ(r.code, 0) << r.err;
    // Written between two scripts, to show that the dump covers what happened since the last dump
    // and not just the current run.
    d.world->log().warning("a line for the dump");
    r = d.run("prefs set RATE_COUNT 1\nframes 2\ndump\n");
    ASSERT_EQ(r.code, 0) << r.err;
    // The setting and frames lines print nothing, so the whole output is one JSON document.
    json doc = json::parse(r.out);
    EXPECT_EQ(doc["scene"], "Board");
    EXPECT_EQ(doc["buildIndex"], 5);
    EXPECT_NEAR(doc["time"].get<double>(), 2.0 / 60.0, 1e-9);
    EXPECT_EQ(doc["timeScale"], 1.0);
    EXPECT_EQ(doc["prefs"], json({{"RATE_COUNT", 1}}));
    ASSERT_EQ(doc["sounds"].size(), 1u);
    EXPECT_EQ(doc["sounds"][0],
              json({{"clip", "sounds/sfx/touch"}, {"object", "Board"}, {"oneShot", true}, {"time", 0.0}}));
    // Must hold before back() is used, which needs at least one entry. The warning is looked for
    // at the end because other lines may come before it.
    ASSERT_FALSE(doc["log"].empty());
    EXPECT_EQ(doc["log"].back(), json({{"level", "warning"}, {"text", "a line for the dump"}}));

    std::map<std::string, json> byPath;
    for (const json& o : doc["objects"]) byPath[o["path"]] = o;
    // Checked first because operator[] on the map would quietly add an empty entry for a missing
    // path.
    ASSERT_TRUE(byPath.count("Canvas/Go Button"));
    const json& go = byPath["Canvas/Go Button"];
    EXPECT_EQ(go["position"], json({640.0, 400.0, 0.0}));  // screen pixels on the interface layer
    EXPECT_EQ(go["active"], true);
    // Gives the first component of that type, or a null value if there is none. Reading a key from
    // that null yields null again, so a missing component shows as a failed comparison and not as
    // a crash.
    auto component = [](const json& object, const std::string& type) {
        for (const json& c : object["components"])
            if (c["type"] == type) return c;
        return json();
    };
    EXPECT_EQ(component(go, "Image")["sprite"], "ui/check");
    EXPECT_EQ(component(go, "Image")["fillAmount"], 1.0);
    EXPECT_EQ(component(go, "Button")["interactable"], true);
    EXPECT_EQ(component(byPath["Canvas/Grey"], "Button")["interactable"], false);
    EXPECT_EQ(component(byPath["Canvas/Label"], "Text")["text"], "你好");
    json board = component(byPath["Board"], "Board");
    EXPECT_EQ(board["level"], 4);
    EXPECT_EQ(board["enabled"], true);
    EXPECT_EQ(component(byPath["Board"], "AudioSource")["playing"], false);
    const std::vector<float> size = component(go, "RectTransform")["size"];
    EXPECT_EQ(size, (std::vector<float>{200, 100}));

    // Writing a dump uses up its sounds and log lines, so a second one straight after has neither.
    r = d.run("dump\n");
    json again = json::parse(r.out);
    EXPECT_TRUE(again["sounds"].empty());
    EXPECT_TRUE(again["log"].empty());
}

TEST(ScriptDriver, ModulesAddCommandsAndDumpSections) {
    DriverWorld d;
    std::vector<ScriptArgs> hostCalls;
    // The arguments come without the command's own name. expectArgs runs before the push, so a
    // line with the wrong count is not recorded.
    d.driver.addCommand("host", [&](const ScriptArgs& a) {
        script::expectArgs(a, 2, 2, "host platform NAME");
        hostCalls.push_back(a);
    });
    // Takes the place of the built-in shot command, which otherwise fails without the desktop
    // renderer.
    d.driver.addCommand("shot", [&](const ScriptArgs& a) { d.driver.out() << "shot " << a.at(0) << "\n"; });
    // Evaluated when a dump is written, not when it is added: hostCalls is empty at this point,
    // yet the dump reports 1.
    d.driver.addDumpSection("hostCalls", [&] { return json(hostCalls.size()); });
    ScriptRun r = d.run("host platform \"MI\"\nshot a.png\ndump\nhost platform\n");
    EXPECT_EQ(r.code, 2);
    EXPECT_EQ(r.err, "script:4: wrong number of arguments (1); usage: host platform NAME\n");
    EXPECT_EQ(hostCalls, (std::vector<ScriptArgs>{{"platform", "MI"}}));
    ASSERT_TRUE(r.out.starts_with("shot a.png\n"));
    // "shot a.png" and its line break are 11 characters; the JSON starts after them.
    EXPECT_EQ(json::parse(r.out.substr(11))["hostCalls"], 1);
}

TEST(ScriptDriver, StopsQuietlyWhenTheGameQuits) {
    DriverWorld d;
    // Neither line after the quit may run: the first would add 100 frames and the second would end
    // in a script error.
    ScriptRun r = d.run("scene Board\ncall Board quitGame\nframes 100\nfrobnicate\n");
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(d.world->time().frameCount(), 0u);
    EXPECT_TRUE(d.world.logged("Script stopped after line 2: the game quit"));
}

}  // namespace

TEST(HeadlessBackend, AWaitCountsWholeFramesAndNoneBeyondWhatAnIntHolds) {
    const HeadlessBackend backend;
    const int most = std::numeric_limits<int>::max();
    // Part of a frame counts as a whole one: at 60 frames a second 0.51 s is 30.6, so 31. Zero,
    // negative and NaN give none. 1e9 s would be 6e10 frames, more than an int holds, and
    // converting such a double to int is undefined in C++, so the result stops at the largest int.
    const std::pair<double, int> cases[] = {{0.5, 30},   {0.51, 31},          {0, 0},
                                            {-2, 0},     {std::nan(""), 0},   {1e9, most},
                                            {1e300, most}, {std::numeric_limits<double>::infinity(), most}};
    for (const auto& [seconds, frames] : cases) EXPECT_EQ(backend.framesFor(seconds), frames) << seconds;
}
