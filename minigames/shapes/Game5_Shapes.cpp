/*
 * Runs rounds of a matching game on a fixed set of buttons. A round is the routine init: it hides
 * everything, shuffles, deals the pictures one by one, shows the target and only then clears
 * STOP_GAME. onClickElement judges a tap; a right one locks the game again and starts either the
 * next init or openWinLayer. Two index spaces meet here: array_random turns a button into an
 * element, while _CURRENT_ELEMENT and array_random12 hold buttons. The scene must fill the public
 * fields before start runs.
 */
#include "minigames/shapes/Game5_Shapes.h"

#include <numeric>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/ui/Graphic.h"
#include "hub/GameHelper.h"
#include "hub/ProgressBar.h"
#include "hub/Wobble.h"

namespace tumbletop {

namespace {
constexpr engine::Color kHidden(0, 0, 0, 0);
constexpr engine::Color kShown(1, 1, 1, 1);
}  // namespace

Game5_Shapes::Game5_Shapes() : array_random(_TOTAL_ELEMENTS), array_random12(_GAME_ELEMENTS) {}

// Checks the scene content before the first deal. STOP_GAME is true from construction and only
// init clears it, so returning early leaves the buttons without effect.
void Game5_Shapes::start() {
    audioSrc = getComponent<engine::AudioSource>();
    // One index is used in both lists, so the shorter list sets the limit.
    const std::size_t elements = std::min(_elements_texture.size(), _elements_sprite.size());
    if (elements < static_cast<std::size_t>(_TOTAL_ELEMENTS)) {
        // Deal from the elements there are rather than show an empty card.
        engine().log().warning("Game5_Shapes: " + std::to_string(elements) + " elements instead of " +
                               std::to_string(_TOTAL_ELEMENTS));
        // Only shrinks: with 40 elements the deck becomes 0..39. Elements beyond _TOTAL_ELEMENTS
        // are not dealt, since the deck does not grow.
        array_random.resize(elements);
    }
    std::iota(array_random.begin(), array_random.end(), 0);
    std::iota(array_random12.begin(), array_random12.end(), 0);
    // init reads the first eight entries of array_random without a bounds check, so a shorter deck
    // must not get past this point.
    if (array_random.size() < static_cast<std::size_t>(_GAME_ELEMENTS) || !touch_list || !selectedElementBack) {
        engine().log().error(
            "Game5_Shapes: the scene lacks its eight elements, buttons or target; the game stays locked");
        return;
    }
    startRoutine("init", 0.0f);
}

// One round. The time argument is an extra delay in front; after it come 1 s hidden, eight cards
// at 0.2 s and a 0.5 s pause, so taps count again about 3.1 s later, or 4.1 s after a right tap.
engine::Routine Game5_Shapes::init(float time) {
    co_await engine::wait::seconds(time);
    for (int i = 0; i < _GAME_ELEMENTS; ++i)
        if (engine::Image* image = pictureOf(i)) image->color = kHidden;
    if (engine::Image* target = targetImage()) target->color = kHidden;
    co_await engine::wait::seconds(1.0f);

    // Shuffle only while all pictures are hidden: shownElements and targetElement look elements up
    // in array_random and would otherwise name pictures that are not on screen.
    GameHelper::RandomizeArray(array_random);
    GameHelper::RandomizeArray(array_random12);
    for (int i = 0; i < _GAME_ELEMENTS; ++i) {
        if (engine::Image* image = pictureOf(i)) {
            image->sprite = _elements_texture[static_cast<std::size_t>(array_random[static_cast<std::size_t>(i)])];
            image->color = kShown;
        }
        play(soundSalir);
        co_await engine::wait::seconds(0.2f);
    }
    co_await engine::wait::seconds(0.5f);

    // This is a button, not an element. If array_random12[0] is 3 and array_random[3] is 17,
    // button 3 shows picture 17 and the target shows shape 17.
    _CURRENT_ELEMENT = array_random12[0];
    if (engine::Image* target = targetImage()) {
        target->color = shownColor;
        target->sprite =
            _elements_sprite[static_cast<std::size_t>(array_random[static_cast<std::size_t>(_CURRENT_ELEMENT)])];
    }
    play(soundSalir);
    // Unlocking comes last, so a tap during the deal cannot be judged against the previous round's
    // target.
    STOP_GAME = false;
}

// numElement counts from 0. A wrong tap leaves the game unlocked, so the child can try again at
// once in the same round.
void Game5_Shapes::onClickElement(int numElement) {
    if (STOP_GAME) return;
    if (numElement < 0 || numElement >= _GAME_ELEMENTS) {
        engine().log().warning("Game5_Shapes: there is no button " + std::to_string(numElement));
        return;
    }
    engine().log().info("click: _CURRENT_ELEMENT: " + std::to_string(_CURRENT_ELEMENT) +
                        " numElement: " + std::to_string(numElement));
    if (numElement != _CURRENT_ELEMENT) {
        stepBar(progress.get(), -kWrongStep);
        play(soundFallo);
        // The children are named from 1, so button 0 is the child "1".
        if (engine::SceneObject* button = buttonNamed(numElement + 1)) animationError(*button, true, -7, 0);
        return;
    }
    // Lock before the delayed routine starts; a second tap on the same card during the wait would
    // otherwise fill the bar twice. After a win no init follows, so the lock stays.
    STOP_GAME = true;
    if (barIsFull(stepBar(progress.get(), kRightStep))) {
        engine().log().info("YOU WIN");
        play(soundComplete);
        startRoutine("openWinLayer", 2.5f);
    } else {
        play(soundAcierto);
        startRoutine("init", 1.0f);
    }
}

engine::Routine Game5_Shapes::openWinLayer(float time) {
    co_await engine::wait::seconds(time);
    if (WinLayer) WinLayer->setActive(true);
}

engine::SceneObject* Game5_Shapes::buttonNamed(int number) const {
    return touch_list ? touch_list->findChild(std::to_string(number)) : nullptr;
}

// Finds the button by its position among the children, whereas buttonNamed goes by name; the two
// agree only while "1" to "8" are the first children, in that order. A negative index turns into a
// huge unsigned one and yields null.
engine::Image* Game5_Shapes::pictureOf(int button) const {
    engine::SceneObject* b = touch_list && static_cast<std::size_t>(button) < touch_list->childCount()
                                 ? touch_list->child(static_cast<std::size_t>(button))
                                 : nullptr;
    engine::SceneObject* icon = b ? b->findChild("Icon") : nullptr;
    return icon ? icon->getComponent<engine::Image>() : nullptr;
}

engine::Image* Game5_Shapes::targetImage() const {
    return selectedElementBack ? selectedElementBack->getComponent<engine::Image>() : nullptr;
}

std::vector<int> Game5_Shapes::shownElements() const {
    std::vector<int> shown;
    for (int i = 0; i < _GAME_ELEMENTS; ++i) {
        const engine::Image* image = pictureOf(i);
        // Alpha is the only record of whether a card has been dealt, so hiding must set it to 0.
        shown.push_back(image && image->color.a > 0 ? array_random[static_cast<std::size_t>(i)] : -1);
    }
    return shown;
}

int Game5_Shapes::targetElement() const {
    const engine::Image* target = targetImage();
    return target && target->color.a > 0 ? array_random[static_cast<std::size_t>(_CURRENT_ELEMENT)] : -1;
}

void Game5_Shapes::play(const engine::AudioClip& clip) {
    if (audioSrc) audioSrc->playOneShot(clip);
}

// startRoutine and the buttons' click calls refer to these operations by string, so a name changed
// here must change there too.
void Game5_Shapes::describe(engine::TypeBuilder<Game5_Shapes>& t) {
    t.op("onClickElement", &Game5_Shapes::onClickElement);
    t.op("init", &Game5_Shapes::init);
    t.op("openWinLayer", &Game5_Shapes::openWinLayer);
    t.field("STOP_GAME", &Game5_Shapes::STOP_GAME);
    t.field("_CURRENT_ELEMENT", &Game5_Shapes::_CURRENT_ELEMENT);
    t.field("array_random", &Game5_Shapes::array_random);
    t.field("array_random12", &Game5_Shapes::array_random12);
    t.property("progress", [](const Game5_Shapes& g) { return g.progress ? g.progress->fillAmount() : 0.0f; });
    // By picture name, as a child sees them; empty while hidden.
    t.property("shown", [](const Game5_Shapes& g) {
        std::vector<std::string> names;
        for (int e : g.shownElements())
            names.push_back(e < 0 ? "" : g._elements_texture[static_cast<std::size_t>(e)].name);
        return names;
    });
    t.property("target", [](const Game5_Shapes& g) {
        const int e = g.targetElement();
        return e < 0 ? std::string() : g._elements_sprite[static_cast<std::size_t>(e)].name;
    });
    t.field("WinLayer", &Game5_Shapes::WinLayer);
}

}  // namespace tumbletop
