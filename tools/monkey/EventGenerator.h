#pragma once
// The next random line of a run, written in the script driver's language, so
// that what the monkey did is a script anyone can replay with tumbletop.
#include <deque>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/core/Random.h"

namespace engine {
class ScriptDriver;
}

namespace monkey {

class EventGenerator {
public:
    // `home`: the run's scene, which play returns to when it has wandered off.
    EventGenerator(engine::ScriptDriver& driver, std::string home, std::uint64_t seed);
    std::string next();

private:
    std::string point(bool allowOffScreen);
    std::string finger();
    std::string clickOnAListedButton();
    std::string hostLine();
    std::string prefsLine();
    // Several lines at once, queued in `pending_`: a slide from one listed
    // object to another, many fingers down and moving, a move to a far point.
    void dragBetweenListedObjects();
    void manyFingers();
    void moveFarAway();
    std::string callWithExtremeArgument();
    void refreshButtons();

    engine::ScriptDriver& driver_;
    std::string home_;
    engine::Random rng_;
    int awayFromHome_ = 0;
    std::vector<std::string> buttons_;
    std::vector<glm::vec2> places_;  // where the objects the dump lists are on the screen
    struct Call {
        std::string path, operation;
        int kind;  // engine::ArgKind
    };
    std::vector<Call> calls_;  // every named operation of the objects the dump lists
    std::deque<std::string> pending_;
    std::string buttonsScene_;
    int sinceRefresh_ = 1000;
    bool refreshPending_ = false;
};

// A path written as one script word: quoted, with quotes inside escaped.
std::string scriptWord(const std::string& word);

}  // namespace monkey
