/*
 * Produces random script lines, one per call, that play the game through taps, touches, button
 * clicks, keys, tilts, host settings and stored preferences. Each call looks at the driver's
 * current engine state, so a line should have run before the next is asked for. Clicks draw on a
 * cached list of button paths, renewed in two steps: one call hands out a dump line and the
 * following call rebuilds the list. A separate counter notices when play has stayed outside the
 * home scene and brings it back.
 */
#include "tools/monkey/EventGenerator.h"

#include <climits>
#include <cstdio>
#include <iterator>

#include "engine/core/Engine.h"
#include "engine/script/ScriptDriver.h"
#include "engine/ui/Button.h"

namespace monkey {

namespace {

// The game's stored keys; the store's own keys are added as they appear.
const char* const kKnownKeys[] = {"LANGUAGE",          "DIFICULTAD",   "RATE_COUNT",        "GDPR_ACCEPTED",
                                  "GAME1_DIFFERENCES", "GAME6_DOTS",   "GAME7_PATTERNS",    "GAME4_DIFF",
                                  "GAME12_BEST_SCORE", "Player level", "Player experience", "Game cameraView"};
const int kExtremes[] = {INT_MIN, INT_MIN + 1, -1000000, -7, -1, 0,       1,           2,
                         3,       6,           7,        15, 99, 1000000, INT_MAX - 1, INT_MAX};
// A repeated entry is a weight: escape takes two of the nine places.
const char* const kKeys[] = {"escape", "escape", "p", "space", "left", "right", "up", "down", "a"};
const int kBogusFingers[] = {-1, 5, 9, 42, 1000, INT_MAX, INT_MIN};

std::string number(float v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", static_cast<double>(v));
    return text;
}

template <class T, std::size_t N>
const T& pick(engine::Random& rng, const T (&items)[N]) {
    // The upper bound of the integer range has to be exclusive, as N itself would index past the
    // array.
    return items[static_cast<std::size_t>(rng.range(0, static_cast<int>(N)))];
}

}  // namespace

std::string scriptWord(const std::string& word) {
    std::string out = "\"";
    for (char c : word) {
        // Backslashes need escaping as well as quotes, or one at the end of the word would swallow
        // the closing quote.
        if (c == '"' || c == '\\') out.push_back('\\');
        out.push_back(c);
    }
    return out + "\"";
}

EventGenerator::EventGenerator(engine::ScriptDriver& driver, std::string home, std::uint64_t seed)
    : driver_(driver), home_(std::move(home)), rng_(seed ^ 0x6d6f6e6b6579ull) {}

std::string EventGenerator::point(bool allowOffScreen) {
    const engine::Screen& s = driver_.engine().screen();
    const float w = static_cast<float>(s.width), h = static_cast<float>(s.height);
    // One point in ten takes this branch. Its y is always drawn from beyond the top or bottom
    // edge, while x lies outside only about half the time. On a screen 800 high with the nearer
    // reach, y falls within 200 above 0 or between 800 and 1000.
    if (allowOffScreen && rng_.range(0, 10) == 0) {
        // Beyond an edge, far away, or at a corner exactly.
        const float far = rng_.value() < 0.2f ? 1e7f : 200.0f;
        const float x = rng_.value() < 0.5f ? -rng_.range(0.0f, far) : w + rng_.range(0.0f, far);
        const float y = rng_.value() < 0.5f ? -rng_.range(0.0f, far) : h + rng_.range(0.0f, far);
        return number(rng_.value() < 0.5f ? x : rng_.range(0.0f, w)) + " " + number(y);
    }
    return number(rng_.range(0.0f, w)) + " " + number(rng_.range(0.0f, h));
}

std::string EventGenerator::finger() {
    if (rng_.range(0, 10) == 0) return std::to_string(pick(rng_, kBogusFingers));
    // Ordinary fingers are 0 to 3, few enough that separate touch lines often concern the same
    // finger.
    return std::to_string(rng_.range(0, 4));
}

void EventGenerator::refreshButtons() {
    // The buttons a dump lists that a click can reach by their path.
    buttons_.clear();
    engine::Engine& e = driver_.engine();
    // Remembering the scene lets next() see that the list belongs to a scene no longer active.
    buttonsScene_ = e.activeSceneName();
    sinceRefresh_ = 0;
    const nlohmann::json dump = driver_.dump();
    for (const auto& object : dump["objects"]) {
        if (!object.value("activeInHierarchy", false)) continue;
        bool isButton = false;
        for (const auto& c : object["components"])
            if (c.value("type", "") == "Button") isButton = true;
        if (!isButton) continue;
        const std::string path = object.value("path", "");
        engine::SceneObject* found = e.findIncludingInactive(path);
        // The path is kept only if looking it up yields an object that itself has a Button, so a
        // path that leads to nothing or to some other object is dropped.
        if (found && found->getComponent<engine::Button>()) buttons_.push_back(path);
    }
}

std::string EventGenerator::clickOnAListedButton() {
    // With no known buttons the turn becomes a tap on the screen, which also keeps the random
    // index below from getting an empty range.
    if (buttons_.empty()) return "tap " + point(false);
    return "click " + scriptWord(buttons_[static_cast<std::size_t>(rng_.range(0, static_cast<int>(buttons_.size())))]);
}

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
        // Takes both 4 and 5, so naming a store is twice as likely as any one case above.
        default: {
            const char* const stores[] = {"MI", "VIVO", "OPPO", "XX"};
            return std::string("host platform ") + pick(rng_, stores);
        }
    }
}

std::string EventGenerator::prefsLine() {
    std::vector<std::string> keys(std::begin(kKnownKeys), std::end(kKnownKeys));
    // A known key that is already stored appears twice in the list and is picked twice as often.
    for (const auto& [key, value] : driver_.engine().prefs().all()) keys.push_back(key);
    const std::string& key = keys[static_cast<std::size_t>(rng_.range(0, static_cast<int>(keys.size())))];
    return "prefs set " + scriptWord(key) + " " + std::to_string(pick(rng_, kExtremes));
}

std::string EventGenerator::next() {
    // The buttons come from a dump the script itself holds, so that a fault
    // the dump meets is in the script too.
    if (refreshPending_) {
        // The dump line handed out by the previous call has had its turn, so the list can be
        // rebuilt; this call then goes on to produce an ordinary line.
        refreshButtons();
        refreshPending_ = false;
    } else if (sinceRefresh_ > 25 || buttonsScene_ != driver_.engine().activeSceneName()) {
        // The counter starts at 1000, so the very first call lands here. After a rebuild, 26 lines
        // pass before the next dump unless the scene changes sooner.
        refreshPending_ = true;
        return "dump";
    }
    ++sinceRefresh_;
    // A button may lead to another scene; after a while there, back home.
    awayFromHome_ = driver_.engine().activeSceneName() == home_ ? 0 : awayFromHome_ + 1;
    // Lines made in the home scene reset the count, so only an unbroken stay elsewhere adds up;
    // the 41st such line becomes the return home.
    if (awayFromHome_ > 40) {
        awayFromHome_ = 0;
        return "scene " + scriptWord(home_);
    }
    // The limits below are cumulative: touch takes rolls 250 to 479, which is 230 of the 1000
    // values. Changing one limit also changes the share of the branch after it.
    const int roll = rng_.range(0, 1000);
    if (roll < 250) return "tap " + point(true);
    if (roll < 480) {
        // Phases are drawn without tracking which fingers are down, so an up or a move may come
        // with no down before it.
        const char* const phases[] = {"down", "down", "move", "move", "move", "up", "up"};
        return std::string("touch ") + pick(rng_, phases) + " " + finger() + " " + point(true);
    }
    if (roll < 600) return "frames " + std::to_string(rng_.range(1, 9));
    if (roll < 640) return "wait " + number(rng_.range(0.1f, 2.5f));
    if (roll < 800) return clickOnAListedButton();
    if (roll < 830) return std::string("key ") + pick(rng_, kKeys);
    if (roll < 870) {
        // About one tilt in ten spans a million either way on all three axes; the others stay
        // within 2.
        const float big = rng_.value() < 0.1f ? 1e6f : 2.0f;
        return "tilt " + number(rng_.range(-big, big)) + " " + number(rng_.range(-big, big)) + " " +
               number(rng_.range(-big, big));
    }
    if (roll < 900) return hostLine();
    if (roll < 930) return prefsLine();
    if (roll < 940) return "scene " + scriptWord(home_);  // a reload, mid-play
    if (roll < 960) return "dump";
    return "tap " + point(false);
}

}  // namespace monkey
