/*
 * Turns touches into counts on four balance scales. A chosen mode reaches loadGame, which draws
 * the targets and unlocks play; the touch handlers then carry one piece at a time, and a release
 * over the matching scale ends in addCopy. Adding through addCopy and removing through
 * deleteElement both finish in actualizarBasculas, the one place that judges a count and can end
 * the game. No field stores the count: it is read from the live children of each grid. _STOP_GAME
 * and modeChosen gate the input.
 */
#include "minigames/scales/Game8_Math.h"

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "hub/GameHelper.h"
#include "minigames/scales/ScaleTargets.h"

namespace tumbletop {

using engine::SceneObject;

namespace {
constexpr engine::Color kWrong{1, 0, 0, 1};
constexpr engine::Color kRight{0, 1, 0, 1};

engine::BoxCollider2D* colliderOf(const engine::Ref<SceneObject>& o) {
    return o ? o->getComponent<engine::BoxCollider2D>() : nullptr;
}
}  // namespace

// "fruit/apple" gives "apple"; a name without a slash is returned whole. Drops and hints match
// pieces to scales by this text.
std::string Game8_Math::pictureName(const engine::Sprite& sprite) {
    const auto slash = sprite.name.rfind('/');
    return slash == std::string::npos ? sprite.name : sprite.name.substr(slash + 1);
}

// The touch events are shared, not per object, so each add here needs its matching remove in
// onDisable.
void Game8_Math::onEnable() {
    TouchScript::OnTouchBegin.add(this, &Game8_Math::OnTouchBegin);
    TouchScript::OnTouchMove.add(this, &Game8_Math::OnTouchMove);
    TouchScript::OnTouchEnd.add(this, &Game8_Math::OnTouchEnd);
}

void Game8_Math::onDisable() {
    TouchScript::OnTouchBegin.remove(this, &Game8_Math::OnTouchBegin);
    TouchScript::OnTouchMove.remove(this, &Game8_Math::OnTouchMove);
    TouchScript::OnTouchEnd.remove(this, &Game8_Math::OnTouchEnd);
}

void Game8_Math::start() {
    audioSrc = getComponent<engine::AudioSource>();
    for (int k = 0; k < kScales; ++k)
        if (piezas_mov[k]) piezas_pos_inicial[k] = piezas_mov[k]->transform().position();
    int language = GameHelper::IDIOMA;
    if (language < 1 || language > 6) {
        engine().log().warning("Game8_Math: language " + std::to_string(language) + " has no numbers; using 6");
        language = 6;
    }
    // The index of a clip is the number it speaks, 0 to 9, which covers an empty scale up to a
    // full one of kMostCopies.
    arraySonidoNumeros.clear();
    for (int n = 0; n <= 9; ++n)
        arraySonidoNumeros.push_back(engine().resources().loadClip("sounds/4/" + std::to_string(language) +
                                                                   "/translate_tts." + std::to_string(n)));
}

void Game8_Math::loadGame(int modo) {
    MODO_JUEGO = modo;
    for (int k = 0; k < kScales; ++k) {
        // The index keeps stepping through the children, which relies on destroy only marking them
        // for now; liveCopies and lastLiveCopy pass over marked ones.
        if (grid[k])
            for (std::size_t i = 0; i < grid[k]->childCount(); ++i) engine().destroy(*grid[k]->child(i));
        arrayAciertosPanel[k] = false;
    }
    for (auto& piece : piezas_mov) {
        if (!piece) continue;
        piece->setActive(true);
        if (auto* image = piece->getComponent<engine::Image>()) image->color = engine::colors::white;
    }
    // Only the pictures change order; the pieces keep their names. A drop therefore has to compare
    // names, as scale k need not want piece k.
    GameHelper::RandomizeArray(arrayTexturas);
    engine::Random& random = engine().random();
    for (int k = 0; k < kScales; ++k) {
        // In differences, draws of 7 and 2 give the label "7 - 2" and a count of 5. In each mode
        // the count lies within 1 to 9, so kMostCopies is enough.
        const ScaleTarget target = drawScaleTarget(modo, random);
        arrayCantitats[k] = target.count;
        if (!objectiu[k] || objectiu[k]->childCount() < 2) continue;
        if (auto* label = objectiu[k]->child(1)->getComponent<engine::Text>()) label->text = target.label;
        if (auto* picture = objectiu[k]->child(0)->getComponent<engine::Image>()) picture->sprite = arrayTexturas[k];
    }
    _STOP_GAME = false;
    modeChosen = true;
    if (GameModeLayer) GameModeLayer->setActive(false);
}

void Game8_Math::OnTouchBegin(const TouchData& sendObject) {
    // One piece at a time: while one is held, a second finger is ignored.
    if (_STOP_GAME || !modeChosen || POS_PIEZA_ACTUAL != -1) return;
    for (int k = 0; k < kScales; ++k) {
        auto* box = colliderOf(piezas_mov[k]);
        if (box && piezas_mov[k]->activeInHierarchy() && box->boundsContain(sendObject.position)) {
            POS_PIEZA_ACTUAL = k;
            fingerID = sendObject.fingerId;
        }
    }
    if (POS_PIEZA_ACTUAL == -1) return;
    stopHop(*piezas_mov[POS_PIEZA_ACTUAL]);
    pressedAt_ = sendObject.position;
}

void Game8_Math::OnTouchMove(const TouchData& sendObject) {
    if (POS_PIEZA_ACTUAL == -1 || sendObject.fingerId != fingerID) return;
    piezas_mov[POS_PIEZA_ACTUAL]->transform().setPosition(glm::vec3(sendObject.position, 0));
}

// The finger's position, not the piece's centre, decides the drop; the picture must match and the
// scale have room.
void Game8_Math::OnTouchEnd(const TouchData& sendObject) {
    if (POS_PIEZA_ACTUAL == -1 || _STOP_GAME || sendObject.fingerId != fingerID) return;
    fingerID = -1;
    SceneObject& held = *piezas_mov[POS_PIEZA_ACTUAL];
    for (int k = 0; k < kScales; ++k) {
        auto* area = colliderOf(grid[k]);
        if (area && area->boundsContain(sendObject.position) && liveCopies(k) < kMostCopies &&
            pictureName(arrayTexturas[k]) == held.name())
            addCopy(k);
        held.transform().setPosition(piezas_pos_inicial[POS_PIEZA_ACTUAL]);
    }
    // Only tapped, the piece is back home: a hop says it can be picked up.
    if (isTap(pressedAt_, sendObject.position)) hopPiece(held, piezas_pos_inicial[POS_PIEZA_ACTUAL]);
    // Cleared last, because the lines above still use it to find the home position.
    POS_PIEZA_ACTUAL = -1;
}

std::optional<DragHint::Route> Game8_Math::hintRoute() const {
    if (!modeChosen || _STOP_GAME || POS_PIEZA_ACTUAL != -1) return std::nullopt;
    for (const auto& piece : piezas_mov) {
        if (!piece || !piece->activeInHierarchy()) continue;
        // Scales are searched by picture, since loadGame shuffles them; a full one is passed over,
        // and with no pair left there is no hint.
        for (int k = 0; k < kScales; ++k)
            if (grid[k] && pictureName(arrayTexturas[k]) == piece->name() && liveCopies(k) < kMostCopies)
                return DragHint::Route{glm::vec2(piece->transform().position()),
                                       glm::vec2(grid[k]->transform().position()), arrayTexturas[k]};
    }
    return std::nullopt;
}

void Game8_Math::addCopy(int bascula) {
    SceneObject& copy = engine().createObject(pictureName(arrayTexturas[bascula]), grid[bascula].get());
    engine::rectOf(copy);
    copy.transform().setLocalScale(glm::vec3(1));
    auto& image = copy.addComponent<engine::Image>();
    image.sprite = arrayTexturas[bascula];
    auto& button = copy.addComponent<engine::Button>();
    button.targetGraphic = image;
    // The button calls by name, so the text must match the op registered in describe. It passes
    // the scale, not the copy.
    button.onClick.addCall(*this, "deleteElement", bascula);
    actualizarBasculas(bascula, liveCopies(bascula));
}

int Game8_Math::liveCopies(int bascula) const {
    if (bascula < 0 || bascula >= kScales || !grid[bascula]) return 0;
    int n = 0;
    for (std::size_t i = 0; i < grid[bascula]->childCount(); ++i) n += grid[bascula]->child(i)->isDestroying() ? 0 : 1;
    return n;
}

SceneObject* Game8_Math::lastLiveCopy(int bascula) const {
    // Counts down on an unsigned index: the test comes before the decrement, so an empty grid ends
    // at once and index 0 is still visited.
    for (std::size_t i = grid[bascula]->childCount(); i-- > 0;)
        if (!grid[bascula]->child(i)->isDestroying()) return grid[bascula]->child(i);
    return nullptr;
}

void Game8_Math::deleteElement(int bascula) {
    if (bascula < 0 || bascula >= kScales) {
        engine().log().warning("Game8_Math: deleteElement(" + std::to_string(bascula) + ") names no scale");
        return;
    }
    if (_STOP_GAME || !modeChosen || !grid[bascula]) return;
    // Whichever copy was tapped, the last one added goes.
    SceneObject* last = lastLiveCopy(bascula);
    if (!last) return;
    engine().destroy(*last);
    // The copy just destroyed is already left out: five copies give 4 here.
    actualizarBasculas(bascula, liveCopies(bascula));
}

void Game8_Math::actualizarBasculas(int bascula, int cantitat) {
    if (_STOP_GAME || bascula < 0 || bascula >= kScales) return;
    if (audioSrc && cantitat >= 0 && cantitat < static_cast<int>(arraySonidoNumeros.size()))
        audioSrc->playOneShot(arraySonidoNumeros[static_cast<std::size_t>(cantitat)]);
    if (arrayTextResultados[bascula]) arrayTextResultados[bascula]->text = std::to_string(cantitat);
    engine::Image* background = fondoBascula[bascula] ? fondoBascula[bascula]->getComponent<engine::Image>() : nullptr;
    // Red first, then green only on an exact match: with a target of 5, both 4 and 6 stay red.
    if (background) background->color = kWrong;
    if (cantitat == arrayCantitats[bascula]) {
        arrayAciertosPanel[bascula] = true;
        if (background) background->color = kRight;
        if (audioSrc) audioSrc->playOneShot(soundAcierto);
    } else {
        // Heard only when a right scale is spoilt, as from 5 to 6; counting up through wrong
        // numbers does not play it.
        if (arrayAciertosPanel[bascula] && audioSrc) audioSrc->playOneShot(soundFallo);
        arrayAciertosPanel[bascula] = false;
    }
    for (bool right : arrayAciertosPanel)
        if (!right) return;
    // Set before the delay, so the winning counts cannot be changed while the overlay is awaited.
    _STOP_GAME = true;
    if (audioSrc) audioSrc->playOneShot(soundWinIni);
    startRoutine("openWinLayer", 3.0f);
}

engine::Routine Game8_Math::openWinLayer(float time) {
    co_await engine::wait::seconds(time);
    if (WinLayer) WinLayer->setActive(true);
}

// The op names are used as text by the buttons and by startRoutine, so a rename must be made in
// both places.
void Game8_Math::describe(engine::TypeBuilder<Game8_Math>& t) {
    t.op("loadGame", &Game8_Math::loadGame);
    t.op("deleteElement", &Game8_Math::deleteElement);
    t.op("openWinLayer", &Game8_Math::openWinLayer);
    t.field("MODO_JUEGO", &Game8_Math::MODO_JUEGO);
    t.field("modeChosen", &Game8_Math::modeChosen);
    t.field("_STOP_GAME", &Game8_Math::_STOP_GAME);
    t.field("POS_PIEZA_ACTUAL", &Game8_Math::POS_PIEZA_ACTUAL);
    t.field("fingerID", &Game8_Math::fingerID);
    t.property("arrayCantitats",
               [](const Game8_Math& g) { return std::vector<int>(g.arrayCantitats.begin(), g.arrayCantitats.end()); });
    t.property("arrayAciertosPanel", [](const Game8_Math& g) {
        return std::vector<bool>(g.arrayAciertosPanel.begin(), g.arrayAciertosPanel.end());
    });
    t.property("counts", [](const Game8_Math& g) {
        std::vector<int> n;
        for (int k = 0; k < kScales; ++k) n.push_back(g.liveCopies(k));
        return n;
    });
    t.field("WinLayer", &Game8_Math::WinLayer);
}

}  // namespace tumbletop
