/*
 * Plays rounds of a listen-and-find game over two shuffled lists. start() shuffles them, init()
 * lays out one category and loads its clips, and from then on nextElement() and onClickElement()
 * hand control back and forth until ten words are found. array_random says which entry of the
 * category lies at each position, array_random12 in which order the positions are asked. STOP_GAME
 * is the shared lock: nextElement() opens it and a right answer closes it.
 */
#include "minigames/languages/Game14_Languages.h"

#include <algorithm>
#include <numeric>
#include <string>

#include "engine/art/UpperCase.h"
#include "engine/art/WordTable.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/ui/Graphic.h"
#include "hub/GameHelper.h"
#include "hub/Wobble.h"

namespace tumbletop {

void Game14_Languages::start() {
    audioSrc = getComponent<engine::AudioSource>();
    language = GameHelper::IDIOMA;
    if (language < 1 || language > kLanguages) {
        engine().log().warning("Game14_Languages: language " + std::to_string(language) + " is outside 1.." +
                               std::to_string(kLanguages) + "; using 6");
        language = kLanguages;
    }
    if (board) {
        const engine::Screen& screen = engine().screen();
        engine::Camera* camera = engine::Camera::main(engine());
        const float aspect = camera              ? camera->aspect()
                             : screen.height > 0 ? static_cast<float>(screen.width) / static_cast<float>(screen.height)
                                                 : 1.0f;
        // Stretches the board in x alone: a 16:9 view gives 1.78 / 1.33 = 1.34, capped at 1.2,
        // while a square one gives 0.75.
        board->transform().setLocalScale({std::min(aspect / 1.33f, 1.2f), 1, 1});
    }
    // The first category's size sets the index range for all eight, so init() and word() check
    // each index against the category picked. After the shuffle the first ten values are ten
    // different entries.
    array_random.resize(_textures_cat[0].size());
    std::iota(array_random.begin(), array_random.end(), 0);
    std::iota(array_random12.begin(), array_random12.end(), 0);
    GameHelper::RandomizeArray(array_random);
    GameHelper::RandomizeArray(array_random12);
}

// Takes a number from 1 to 8. Both checks come before anything is changed, so a refused call
// leaves the menu open and the game locked.
void Game14_Languages::init(int num_categoria) {
    if (num_categoria < 1 || num_categoria > kCategories) {
        engine().log().warning("Game14_Languages: there is no category " + std::to_string(num_categoria));
        return;
    }
    const auto& pictures = _textures_cat[static_cast<std::size_t>(num_categoria - 1)];
    if (array_random.size() < static_cast<std::size_t>(_GAME_ELEMENTS) || !touch_list) {
        engine().log().error("Game14_Languages: the scene lacks ten pictures or their buttons; the game stays locked");
        return;
    }
    CATEGORIA = num_categoria;
    arraySonidoElements.clear();
    for (int i = 0; i < _GAME_ELEMENTS; ++i) {
        const int index = array_random[static_cast<std::size_t>(i)];
        engine::SceneObject* p = position(i);
        engine::SceneObject* imagen = p ? p->findChild("imagen") : nullptr;
        if (auto* image = imagen ? imagen->getComponent<engine::Image>() : nullptr) {
            // A category shorter than the first one would leave the picture as it was.
            if (static_cast<std::size_t>(index) < pictures.size())
                image->sprite = pictures[static_cast<std::size_t>(index)];
        }
        // Clips are stored by position, not by entry: clip i belongs to array_random[i]. One is
        // pushed even where the picture is missing, which keeps the two lists in step.
        arraySonidoElements.push_back(
            engine().resources().loadClip(engine::art::WordTable::resourcePath(CATEGORIA, language, index)));
    }
    startRoutine("nextElement", 0.0f);
    if (MenuCategory) MenuCategory->setActive(false);
}

// Asks the word of the next position. If array_random12 starts with 4 and array_random[4] is 17,
// the first word is entry 17 and the right button is the one named "5".
engine::Routine Game14_Languages::nextElement(float time) {
    co_await engine::wait::seconds(time);
    if (_COUNT >= _GAME_ELEMENTS) co_return;
    // Has to come before onClickPlayName(), which stays silent while the game is locked.
    STOP_GAME = false;
    _CURRENT_ELEMENT = array_random12[static_cast<std::size_t>(_COUNT)];
    if (element_text)
        element_text->text = engine::art::upperCase(word(array_random[static_cast<std::size_t>(_CURRENT_ELEMENT)]));
    onClickPlayName();
    // From here until the next round _COUNT includes the word being asked, so it reads 10 during
    // the tenth.
    ++_COUNT;
}

std::string Game14_Languages::word(int index) const {
    const auto& words = _array_categoria[static_cast<std::size_t>(CATEGORIA - 1)];
    if (index < 0 || static_cast<std::size_t>(index) >= words.size()) return "";
    return words[static_cast<std::size_t>(index)][static_cast<std::size_t>(language - 1)];
}

void Game14_Languages::onClickPlayName() {
    if (STOP_GAME || !audioSrc) return;
    if (static_cast<std::size_t>(_CURRENT_ELEMENT) >= arraySonidoElements.size()) return;
    audioSrc->stop();
    audioSrc->playOneShot(arraySonidoElements[static_cast<std::size_t>(_CURRENT_ELEMENT)]);
}

// Takes a position counted from 0. A wrong answer changes neither the lock nor _COUNT, so the
// child can try again on the same word.
void Game14_Languages::onClickElement(int numElement) {
    if (STOP_GAME) return;
    if (numElement < 0 || numElement >= _GAME_ELEMENTS) {
        engine().log().warning("Game14_Languages: there is no picture " + std::to_string(numElement));
        return;
    }
    engine::SceneObject* picture = position(numElement);
    if (numElement != _CURRENT_ELEMENT) {
        play(soundFallo);
        if (picture) animationError(*picture, true, -7, 0);
        return;
    }
    // Locks before the animation starts, so further clicks and the speaker button do nothing until
    // the next word.
    STOP_GAME = true;
    if (element_text) element_text->text.clear();
    if (picture) {
        picture->setSiblingIndex(-1);  // drawn over the others while it grows
        startRoutine(ScaleOverTime(0.5f, engine::Ref<engine::SceneObject>(*picture), glm::vec3(3), true));
    }
    if (_COUNT == _GAME_ELEMENTS) {
        engine().log().info("YOU WIN");
        play(soundComplete);
        startRoutine("openWinLayer", 2.5f);
    } else {
        play(soundAcierto);
        startRoutine("nextElement", 2.0f);
    }
}

// Moves scale and position linearly: halfway through, a picture of scale 1 heading for 3 is at 2
// and half as far from its parent's origin. The reference is tested again after each wait, as the
// object may be gone by then.
engine::Routine Game14_Languages::ScaleOverTime(float time, engine::Ref<engine::SceneObject> obj,
                                                glm::vec3 destinationScale, bool active) {
    if (!obj) co_return;
    const glm::vec3 s0 = obj->transform().localScale();
    const glm::vec3 p0 = obj->transform().localPosition();
    for (float t = 0; t <= time; t += engine().time().deltaTime()) {
        if (!obj) co_return;
        obj->transform().setLocalScale(s0 + (destinationScale - s0) * (t / time));
        obj->transform().setLocalPosition(p0 * (1 - t / time));
        co_await engine::wait::nextFrame();
    }
    if (!obj) co_return;
    if (active) {
        // The second stage shrinks the picture to nothing and, with active false, ends by hiding
        // it instead of starting a third.
        startRoutine(ScaleOverTime(0.1f, obj, glm::vec3(0), false));
    } else {
        obj->setActive(false);
    }
}

engine::Routine Game14_Languages::openWinLayer(float time) {
    co_await engine::wait::seconds(time);
    if (WinLayer) WinLayer->setActive(true);
}

engine::SceneObject* Game14_Languages::position(int numElement) const {
    return touch_list ? touch_list->findChild(std::to_string(numElement + 1)) : nullptr;
}

std::vector<std::string> Game14_Languages::shownPictures() const {
    std::vector<std::string> shown;
    for (int i = 0; i < _GAME_ELEMENTS; ++i) {
        engine::SceneObject* p = position(i);
        engine::SceneObject* imagen = p && p->activeSelf() ? p->findChild("imagen") : nullptr;
        const auto* image = imagen ? imagen->getComponent<engine::Image>() : nullptr;
        shown.push_back(image ? image->sprite.name : "");
    }
    return shown;
}

void Game14_Languages::play(const engine::AudioClip& clip) {
    if (audioSrc) audioSrc->playOneShot(clip);
}

// The quoted names are what startRoutine() and the buttons' addCall() use, so a renamed operation
// has to be changed there too.
void Game14_Languages::describe(engine::TypeBuilder<Game14_Languages>& t) {
    t.op("init", &Game14_Languages::init);
    t.op("onClickElement", &Game14_Languages::onClickElement);
    t.op("onClickPlayName", &Game14_Languages::onClickPlayName);
    t.op("nextElement", &Game14_Languages::nextElement);
    t.op("openWinLayer", &Game14_Languages::openWinLayer);
    t.field("STOP_GAME", &Game14_Languages::STOP_GAME);
    t.field("CATEGORIA", &Game14_Languages::CATEGORIA);
    t.field("_COUNT", &Game14_Languages::_COUNT);
    t.field("_CURRENT_ELEMENT", &Game14_Languages::_CURRENT_ELEMENT);
    t.field("language", &Game14_Languages::language);
    t.field("array_random", &Game14_Languages::array_random);
    t.field("array_random12", &Game14_Languages::array_random12);
    t.property("shown", [](const Game14_Languages& g) { return g.shownPictures(); });
    t.field("WinLayer", &Game14_Languages::WinLayer);
}

}  // namespace tumbletop
