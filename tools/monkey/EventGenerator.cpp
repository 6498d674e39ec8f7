/*
 * Turns a seeded random stream and the state of the running game into script lines, handed out one
 * per call of next. Every so often it asks for a dump, and on the call after that it collects the
 * clickable buttons, the on-screen places and the named operations that later lines draw on.
 * Gestures that take several lines are queued and drained before a new kind of line is rolled. The
 * caller has to run each line before it asks for the next, because the choices depend on the
 * active scene, the stored preferences and the objects the game holds at that moment.
 */
#include "tools/monkey/EventGenerator.h"

#include <climits>
#include <cstdio>
#include <iterator>

#include "engine/core/Engine.h"
#include "engine/core/TypeInfo.h"
#include "engine/script/ScriptDriver.h"
#include "engine/ui/Button.h"

namespace monkey {

namespace {

// The game's stored keys; the store's own keys are added as they appear.
const char* const kKnownKeys[] = {"LANGUAGE",
                                  "DIFICULTAD",
                                  "RATE_COUNT",
                                  "GDPR_ACCEPTED",
                                  "GAME1_DIFFERENCES",
                                  "GAME6_DOTS",
                                  "GAME7_PATTERNS",
                                  "GAME4_DIFF",
                                  "GAME12_BEST_SCORE",
                                  "Player level",
                                  "Player experience",
                                  "Game cameraView",
                                  "ENGINE_CHECK_FLAG",
                                  "PARENTS_LIMIT_MINUTES",
                                  "PARENTS_LIMIT_PASSED_DAY",
                                  "PARENTS_DAY_0",
                                  "PARENTS_GAME9_SECONDS_0",
                                  "PARENTS_GAME9_PLAYS"};
// prefsLine writes one of these under whichever key it picks, with no regard for the range the
// game itself keeps there.
const int kExtremes[] = {INT_MIN, INT_MIN + 1, -1000000, -7, -1, 0,       1,           2,
                         3,       6,           7,        15, 99, 1000000, INT_MAX - 1, INT_MAX};
// A repeated entry is a weight: escape comes up two times in nine, the other keys once each.
const char* const kKeys[] = {"escape", "escape", "p", "space", "left", "right", "up", "down", "a"};
// Finger ids outside the usual 0 to 3. Of these, 5 and 9 can also be fingers that manyFingers has
// left down.
const int kBogusFingers[] = {-1, 5, 9, 42, 1000, INT_MAX, INT_MIN};
// Far beyond any screen, up to the largest float a script can write.
const float kFar[] = {1e5f, 1e9f, 1e12f, 1e20f, 3.4e38f};
// Arguments for named operations, by kind: the ends of each type and the usual suspects.
const char* const kIntArgs[] = {"-2147483648", "-1000000", "-1", "0", "1", "7", "99", "1000000", "2147483647"};
// 1e-40 lies below the smallest normal float, and 3.4e38 just under the largest.
const char* const kFloatArgs[] = {"-3.4e38", "-1e9", "-1", "0", "1e-40", "0.5", "3", "1e9", "3.4e38"};
const char* const kBoolArgs[] = {"true", "false"};
// These are already in script syntax, quotes included, so they are appended as they stand;
// scriptWord would quote them a second time. The digits at the end exceed what 64 bits can hold.
const char* const kStringArgs[] = {"\"\"", "x", "\"../../prefs.json\"", "隐私", "\"a b\"", "99999999999999999999"};

// Rounds to one decimal in plain notation, so 853.96 becomes 854.0 and a point just inside the
// right edge can land on it.
std::string number(float v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", static_cast<double>(v));
    return text;
}

// N comes from the array itself, so a list can grow without a count to update. The index relies on
// range leaving out its upper bound.
template <class T, std::size_t N>
const T& pick(engine::Random& rng, const T (&items)[N]) {
    return items[static_cast<std::size_t>(rng.range(0, static_cast<int>(N)))];
}

}  // namespace

// Backslashes are escaped as well as quotes, since a word that ends in one would otherwise swallow
// the closing quote. For example, a"b comes out as "a\"b", and an empty word as a bare pair of
// quotes.
std::string scriptWord(const std::string& word) {
    std::string out = "\"";
    for (char c : word) {
        if (c == '"' || c == '\\') out.push_back('\\');
        out.push_back(c);
    }
    return out + "\"";
}

// The run seeds its engine with the plain seed; the xor gives this stream a different one. The
// driver is held by reference and has to outlive the generator.
EventGenerator::EventGenerator(engine::ScriptDriver& driver, std::string home, std::uint64_t seed)
    : driver_(driver), home_(std::move(home)), rng_(seed ^ 0x6d6f6e6b6579ull) {}

// Gives "x y" in screen pixels, read from the engine's current screen size. With allowOffScreen
// about one point in ten is placed outside; without it the point stays within the width and
// height.
std::string EventGenerator::point(bool allowOffScreen) {
    const engine::Screen& s = driver_.engine().screen();
    const float w = static_cast<float>(s.width), h = static_cast<float>(s.height);
    if (allowOffScreen && rng_.range(0, 10) == 0) {
        // Beyond an edge, far away, or at a corner exactly.
        const float far = rng_.value() < 0.2f ? 1e7f : 200.0f;
        // Each axis goes off either its low or its high side, by up to 200 pixels, or by up to 1e7
        // one time in five.
        const float x = rng_.value() < 0.5f ? -rng_.range(0.0f, far) : w + rng_.range(0.0f, far);
        const float y = rng_.value() < 0.5f ? -rng_.range(0.0f, far) : h + rng_.range(0.0f, far);
        // Half the time x is drawn again within the width, which leaves the point straight above
        // or below the screen instead of off on both axes.
        return number(rng_.value() < 0.5f ? x : rng_.range(0.0f, w)) + " " + number(y);
    }
    return number(rng_.range(0.0f, w)) + " " + number(rng_.range(0.0f, h));
}

namespace {
// %g keeps large values short: 1e20 becomes 1e+20, where number would spell out all 21 digits.
std::string far(float v) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(v));
    return text;
}
std::string at(glm::vec2 p) {
    return number(p.x) + " " + number(p.y);
}
}  // namespace

// Queues nothing when fewer than two places are known; next then falls back to a single frame.
void EventGenerator::dragBetweenListedObjects() {
    if (places_.size() < 2) return;
    const auto pickPlace = [&] {
        return places_[static_cast<std::size_t>(rng_.range(0, static_cast<int>(places_.size())))];
    };
    // The two draws are independent, so both ends can be the same place and the drag a press that
    // stays put.
    const glm::vec2 from = pickPlace(), to = pickPlace();
    const std::string f = std::to_string(rng_.range(0, 3));
    pending_.push_back("touch down " + f + " " + at(from));
    pending_.push_back("frames 1");
    const int steps = rng_.range(1, 6);
    for (int i = 1; i <= steps; ++i) {
        // Four steps from x 100 to x 300 give 150, 200, 250 and 300. The last step lands on the
        // target, so the release below happens where the finger already is.
        pending_.push_back("touch move " + f + " " + at(glm::mix(from, to, static_cast<float>(i) / steps)));
        pending_.push_back("frames 1");
    }
    pending_.push_back("touch up " + f + " " + at(to));
}

// Puts 3 to 10 fingers down within one frame, then moves them all for one to three rounds, partly
// off the screen.
void EventGenerator::manyFingers() {
    const int fingers = rng_.range(3, 11);
    for (int f = 0; f < fingers; ++f) pending_.push_back("touch down " + std::to_string(f) + " " + point(false));
    pending_.push_back("frames 1");
    for (int round = rng_.range(1, 4); round > 0; --round) {
        for (int f = 0; f < fingers; ++f) pending_.push_back("touch move " + std::to_string(f) + " " + point(true));
        pending_.push_back("frames 1");
    }
    // About one finger in five is not lifted and stays down while later lines run.
    for (int f = 0; f < fingers; ++f)
        if (rng_.range(0, 5) != 0) pending_.push_back("touch up " + std::to_string(f) + " " + point(false));
}

// Presses on a listed object if there is one, then jumps to a huge coordinate in a single move,
// with a frame between the steps.
void EventGenerator::moveFarAway() {
    const float v = pick(rng_, kFar);
    const float x = rng_.value() < 0.5f ? -v : v, y = rng_.value() < 0.5f ? -v : v;
    const std::string f = std::to_string(rng_.range(0, 3));
    // Three times in ten both axes are far; the rest splits evenly between x alone and y alone,
    // with the other axis at 300.
    const std::string there = rng_.value() < 0.3f   ? far(x) + " " + far(y)
                              : rng_.value() < 0.5f ? far(x) + " 300"
                                                    : "300 " + far(y);
    const std::string start =
        places_.empty() ? point(false)
                        : at(places_[static_cast<std::size_t>(rng_.range(0, static_cast<int>(places_.size())))]);
    pending_.push_back("touch down " + f + " " + start);
    pending_.push_back("frames 1");
    pending_.push_back("touch move " + f + " " + there);
    pending_.push_back("frames 1");
    pending_.push_back("touch up " + f + " " + (rng_.value() < 0.5f ? there : start));
}

// Returns its line directly instead of queueing it. The argument is chosen to fit the kind the
// operation declares, so the value is what is extreme, not the type.
std::string EventGenerator::callWithExtremeArgument() {
    if (calls_.empty()) return "frames 1";
    const Call& c = calls_[static_cast<std::size_t>(rng_.range(0, static_cast<int>(calls_.size())))];
    std::string line = "call " + scriptWord(c.path) + " " + scriptWord(c.operation);
    switch (static_cast<engine::ArgKind>(c.kind)) {
        case engine::ArgKind::Int:
            return line + " " + pick(rng_, kIntArgs);
        case engine::ArgKind::Float:
            return line + " " + pick(rng_, kFloatArgs);
        case engine::ArgKind::Bool:
            return line + " " + pick(rng_, kBoolArgs);
        case engine::ArgKind::String:
            return line + " " + pick(rng_, kStringArgs);
        case engine::ArgKind::None:
            return line;
    }
    return line;
}

std::string EventGenerator::finger() {
    if (rng_.range(0, 10) == 0) return std::to_string(pick(rng_, kBogusFingers));
    return std::to_string(rng_.range(0, 4));
}

// Rebuilds the three lists from scratch, so nothing from an earlier scene is left in them. Noting
// the scene here is what lets next see that the game has moved on.
void EventGenerator::refreshButtons() {
    // The buttons a dump lists that a click can reach by their path.
    buttons_.clear();
    engine::Engine& e = driver_.engine();
    buttonsScene_ = e.activeSceneName();
    sinceRefresh_ = 0;
    places_.clear();
    calls_.clear();
    const nlohmann::json dump = driver_.dump();
    const engine::Screen& screen = e.screen();
    for (const auto& object : dump["objects"]) {
        if (!object.value("activeInHierarchy", false)) continue;
        const std::string path = object.value("path", "");
        engine::SceneObject* found = e.findIncludingInactive(path);
        if (!found) continue;
        bool isButton = false;
        for (const auto& c : object["components"])
            if (c.value("type", "") == "Button") isButton = true;
        // The dump's entry and the object its path leads to must both have a Button, because the
        // lookup goes by path alone.
        if (isButton && found->getComponent<engine::Button>()) buttons_.push_back(path);
        // Interface objects sit at screen pixels; a world object's place is no screen point.
        const auto& p = object["position"];
        // The type checks come first because get<float> throws on a value that is not a number.
        if (p.is_array() && p.size() >= 2 && p[0].is_number() && p[1].is_number()) {
            const glm::vec2 place(p[0].get<float>(), p[1].get<float>());
            if (place.x >= 0 && place.y >= 0 && place.x <= screen.width && place.y <= screen.height)
                places_.push_back(place);
        }
        // Operations are taken from active objects off the screen too, since a call goes by path.
        // Searching for "uit" matches Quit and quit alike, along with other names that contain
        // those letters.
        for (const auto& component : found->components())
            for (const engine::Operation& op : component->typeInfo().operations)
                if (op.name.find("uit") == std::string::npos)  // quitting ends the run: the exit buttons do it enough
                    calls_.push_back({path, op.name, static_cast<int>(op.kind)});
    }
}

// With no button listed this becomes a tap on the screen, so the roll still yields a line.
std::string EventGenerator::clickOnAListedButton() {
    if (buttons_.empty()) return "tap " + point(false);
    return "click " + scriptWord(buttons_[static_cast<std::size_t>(rng_.range(0, static_cast<int>(buttons_.size())))]);
}

// Cases 0 to 3 get one roll in six each; the remaining two in six name a store.
std::string EventGenerator::hostLine() {
    switch (rng_.range(0, 6)) {
        case 0:
            return "host answer Reward";
        case 1:
            return "host answer " + scriptWord(rng_.value() < 0.5f ? "" : "no such answer");
        case 2:
            return "host adtag on";
        case 3:
            return "host platform none";
        default: {
            const char* const stores[] = {"MI", "VIVO", "OPPO", "XX"};
            return std::string("host platform ") + pick(rng_, stores);
        }
    }
}

// A known key that is also in the store is in the list twice and so is twice as likely. The known
// keys keep the list from being empty.
std::string EventGenerator::prefsLine() {
    std::vector<std::string> keys(std::begin(kKnownKeys), std::end(kKnownKeys));
    for (const auto& [key, value] : driver_.engine().prefs().all()) keys.push_back(key);
    const std::string& key = keys[static_cast<std::size_t>(rng_.range(0, static_cast<int>(keys.size())))];
    return "prefs set " + scriptWord(key) + " " + std::to_string(pick(rng_, kExtremes));
}

// The order of the checks matters: first a refresh that is due, then queued lines, then the way
// home, and only then a fresh roll.
std::string EventGenerator::next() {
    // The buttons come from a dump the script itself holds, so that a fault
    // the dump meets is in the script too.
    if (refreshPending_) {
        // The previous call returned "dump", and the caller has run it by now.
        refreshButtons();
        refreshPending_ = false;
    } else if (sinceRefresh_ > 25 || buttonsScene_ != driver_.engine().activeSceneName()) {
        // The first call gets here as well, because sinceRefresh_ starts at 1000. A scene change
        // in the middle of a gesture puts the dump ahead of the lines still queued.
        refreshPending_ = true;
        return "dump";
    }
    if (!pending_.empty()) {
        std::string line = std::move(pending_.front());
        pending_.pop_front();
        return line;
    }
    // Counts rolled lines only; queued lines and dumps return before this point.
    ++sinceRefresh_;
    // A button may lead to another scene; after a while there, back home.
    awayFromHome_ = driver_.engine().activeSceneName() == home_ ? 0 : awayFromHome_ + 1;
    // The 41st rolled line in a row outside the home scene is replaced by the way back.
    if (awayFromHome_ > 40) {
        awayFromHome_ = 0;
        return "scene " + scriptWord(home_);
    }
    // The thresholds are cumulative and out of 1000: 250 is a quarter for taps, 480 leaves 23
    // percent for touches, and so on down. A new kind of line has to take its share from a
    // neighbour.
    const int roll = rng_.range(0, 1000);
    if (roll < 250) return "tap " + point(true);
    if (roll < 480) {
        // Phases are drawn without tracking which fingers are down, so an up or a move can come
        // with no down before it.
        const char* const phases[] = {"down", "down", "move", "move", "move", "up", "up"};
        return std::string("touch ") + pick(rng_, phases) + " " + finger() + " " + point(true);
    }
    if (roll < 600) return "frames " + std::to_string(rng_.range(1, 9));
    if (roll < 640) return "wait " + number(rng_.range(0.1f, 2.5f));
    if (roll < 800) return clickOnAListedButton();
    if (roll < 830) return std::string("key ") + pick(rng_, kKeys);
    if (roll < 870) {
        const float big = rng_.value() < 0.1f ? (rng_.value() < 0.5f ? 1e6f : 3.4e38f) : 2.0f;
        return "tilt " + number(rng_.range(-big, big)) + " " + number(rng_.range(-big, big)) + " " +
               number(rng_.range(-big, big));
    }
    if (roll < 900) return hostLine();
    if (roll < 930) return prefsLine();
    if (roll < 970) {
        switch (rng_.range(0, 4)) {
            case 0:
                dragBetweenListedObjects();
                break;
            case 1:
                manyFingers();
                break;
            case 2:
                moveFarAway();
                break;
            default:
                return callWithExtremeArgument();
        }
        // The recursion goes one level deep: with lines queued, the inner call returns the first
        // of them, or a dump if a refresh has come due.
        if (!pending_.empty()) return next();
        return "frames 1";
    }
    if (roll < 980) return "scene " + scriptWord(home_);  // a reload, mid-play
    if (roll < 990) return "dump";
    return "tap " + point(false);
}

}  // namespace monkey
