/*
 * Deals puzzles of one odd picture among others of a category and judges the taps. The routine
 * init deals a puzzle and unlocks the buttons; onClickElement locks them again on a right tap and
 * starts either the next init or openWinLayer. STOP_GAME is the lock between the two, and _LEVEL,
 * the index of the main category, is kept in the preferences so that play resumes there.
 */
#include "minigames/different/Game4_Different.h"

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/ui/Graphic.h"
#include "hub/GameHelper.h"
#include "hub/ProgressBar.h"
#include "hub/Wobble.h"
#include "minigames/different/DifferentCategories.h"

namespace tumbletop {

namespace {
// The zero alpha matters as well as the look: shownPictures takes an icon with no alpha as hidden.
constexpr engine::Color kHidden(0, 0, 0, 0);
constexpr engine::Color kShown(1, 1, 1, 1);
constexpr float kPictureSeconds = 0.2f;
}  // namespace

void Game4_Different::start() {
    audioSrc = getComponent<engine::AudioSource>();
    _TOTAL_LEVELS = static_cast<int>(categories.size());
    _LEVEL = engine().prefs().getInt(kLevelKey, 1);
    // Levels here are indices from 0, so _TOTAL_LEVELS itself is already out of range.
    if (_LEVEL < 0 || _LEVEL >= _TOTAL_LEVELS) {
        // An old or damaged store: start again from the first category.
        engine().log().warning("Game4_Different: stored category " + std::to_string(_LEVEL) + " is outside 0.." +
                               std::to_string(_TOTAL_LEVELS - 1) + "; playing category 0");
        _LEVEL = 0;
    }
    // With a single category drawOddCategory would loop for ever, since its draw could only equal
    // _LEVEL. Returning before init leaves STOP_GAME at true.
    if (_TOTAL_LEVELS < 2 || listBtn.size() < 2) {
        engine().log().error("Game4_Different: the scene needs two categories and two buttons; the game stays locked");
        return;
    }
    startRoutine("init", 0.0f);
}

engine::Routine Game4_Different::init(float time) {
    co_await engine::wait::seconds(time);
    for (std::size_t i = 0; i < listBtn.size(); ++i)
        if (engine::Image* image = pictureOf(i)) image->color = kHidden;
    co_await engine::wait::seconds(1.0f);

    // Shuffling in place lets the loop below take pictures from the front and still get a fresh
    // choice for each puzzle.
    for (auto& category : categories) GameHelper::RandomizeArray(category);
    oddCategory = drawOddCategory();
    POS_DIFERENT = engine().random().range(0, static_cast<int>(listBtn.size()));

    const auto& main = categories[static_cast<std::size_t>(_LEVEL)];
    const auto& odd = categories[static_cast<std::size_t>(oddCategory)];
    // Moves on only for cards of the main category, so their pictures differ as long as the
    // category lasts. With the odd card at index 2, the four cards get main[0], main[1],
    // odd.front() and main[2].
    std::size_t nextOfMain = 0;
    for (std::size_t i = 0; i < listBtn.size(); ++i) {
        if (engine::Image* image = pictureOf(i)) {
            const bool isOdd = static_cast<int>(i) == POS_DIFERENT;
            // A category shorter than the row repeats its pictures rather than read past its end.
            if (isOdd && !odd.empty()) image->sprite = odd.front();
            if (!isOdd && !main.empty()) image->sprite = main[nextOfMain++ % main.size()];
            image->color = kShown;
        }
        play(soundSalir);
        // The cards appear one by one; four of them take 0.8 seconds, and taps count only after
        // the last wait.
        co_await engine::wait::seconds(kPictureSeconds);
    }
    STOP_GAME = false;
}

// Draws again until the category is neither the main one nor excluded beside it. For main category
// 3, a draw of 3 or 11 is thrown away.
int Game4_Different::drawOddCategory() {
    int c = 0;
    do {
        c = engine().random().range(0, _TOTAL_LEVELS);
    } while (c == _LEVEL || isExcludedPair(_LEVEL, c));
    return c;
}

void Game4_Different::onClickElement(int numElement) {
    if (STOP_GAME) return;
    if (numElement < 0 || numElement >= static_cast<int>(listBtn.size())) {
        engine().log().warning("Game4_Different: there is no button " + std::to_string(numElement));
        return;
    }
    if (numElement != POS_DIFERENT) {
        // A wrong tap leaves the puzzle open: STOP_GAME stays false and the child can try another
        // card.
        stepBar(progress.get(), -kWrongStep);
        play(soundFallo);
        if (engine::SceneObject* button = listBtn[static_cast<std::size_t>(numElement)].get())
            animationError(*button, true, -7, 0);
        return;
    }
    // Locked before anything else, so a second tap on the same card cannot score twice.
    STOP_GAME = true;
    // Wraps from the last category to the first: with 14 categories, 13 is followed by 0. From
    // here until init deals again, the cards still show the previous category.
    _LEVEL = (_LEVEL + 1) % _TOTAL_LEVELS;
    engine().prefs().setInt(kLevelKey, _LEVEL);
    // From an empty bar, three right steps add up to 0.9 and a fourth passes 1. On a full bar init
    // is not started, so the buttons stay locked.
    if (barIsFull(stepBar(progress.get(), kRightStep))) {
        play(soundComplete);
        startRoutine("openWinLayer", 2.5f);
    } else {
        play(soundAcierto);
        startRoutine("init", 1.0f);
    }
}

engine::Routine Game4_Different::openWinLayer(float time) {
    co_await engine::wait::seconds(time);
    if (WinLayer) WinLayer->setActive(true);
}

// Gives null for an index out of range, a button that is gone or one without an "Icon" image;
// callers must test the result.
engine::Image* Game4_Different::pictureOf(std::size_t button) const {
    engine::SceneObject* o = button < listBtn.size() ? listBtn[button].get() : nullptr;
    engine::SceneObject* icon = o ? o->findChild("Icon") : nullptr;
    return icon ? icon->getComponent<engine::Image>() : nullptr;
}

std::vector<std::string> Game4_Different::shownPictures() const {
    std::vector<std::string> shown;
    for (std::size_t i = 0; i < listBtn.size(); ++i) {
        const engine::Image* image = pictureOf(i);
        // Hidden or absent icons still add an entry, so position i in the result is button i.
        shown.push_back(image && image->color.a > 0 ? image->sprite.name : "");
    }
    return shown;
}

void Game4_Different::play(const engine::AudioClip& clip) {
    if (audioSrc) audioSrc->playOneShot(clip);
}

void Game4_Different::describe(engine::TypeBuilder<Game4_Different>& t) {
    // These strings are also used by startRoutine and by the scene's button calls, so a renamed
    // method has to be changed in those places too.
    t.op("onClickElement", &Game4_Different::onClickElement);
    t.op("init", &Game4_Different::init);
    t.op("openWinLayer", &Game4_Different::openWinLayer);
    t.field("STOP_GAME", &Game4_Different::STOP_GAME);
    t.field("_TOTAL_LEVELS", &Game4_Different::_TOTAL_LEVELS);
    t.field("_LEVEL", &Game4_Different::_LEVEL);
    t.field("POS_DIFERENT", &Game4_Different::POS_DIFERENT);
    t.field("oddCategory", &Game4_Different::oddCategory);
    t.property("progress", [](const Game4_Different& g) { return g.progress ? g.progress->fillAmount() : 0.0f; });
    t.property("shown", [](const Game4_Different& g) { return g.shownPictures(); });
    t.field("WinLayer", &Game4_Different::WinLayer);
}

}  // namespace tumbletop
