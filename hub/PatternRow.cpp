/*
 * Runs one round after another of filling the gap in a row. setUpRow lays out places and pieces
 * and unlocks touch; a finger then picks up, moves and drops one piece, and judgeDrop either fills
 * the gap or sends the piece home. When every place is correct, rowCompleted locks touch, advances
 * the bar and schedules the next loadGame or the win layer. POS_PIEZA_ACTUAL (-1 when nothing is
 * held) and fingerID tie the three touch handlers together, and _STOP_GAME keeps new touches out
 * between rows.
 */
#include "hub/PatternRow.h"

#include <limits>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/ui/Graphic.h"
#include "hub/GameHelper.h"
#include "hub/ProgressBar.h"

namespace tumbletop {

using engine::SceneObject;

// The gap's value always ends up in the result exactly once. With offset 2, a gap value of 4
// leaves 2, 3, 4, 5 as they are, while a gap value of 7 gives 7, 3, 4, 5.
std::array<int, kPieces> answerOptions(int gapValue, int offset) {
    std::array<int, kPieces> o{};
    bool present = false;
    for (int k = 0; k < kPieces; ++k) {
        o[static_cast<std::size_t>(k)] = k + offset;
        present = present || o[static_cast<std::size_t>(k)] == gapValue;
    }
    if (!present) o[0] = gapValue;
    return o;
}

// Each handler added here must be removed in onDisable, or a disabled game would go on receiving
// touches.
void PatternRowGame::onEnable() {
    TouchScript::OnTouchBegin.add(this, &PatternRowGame::OnTouchBegin);
    TouchScript::OnTouchMove.add(this, &PatternRowGame::OnTouchMove);
    TouchScript::OnTouchEnd.add(this, &PatternRowGame::OnTouchEnd);
}

void PatternRowGame::onDisable() {
    TouchScript::OnTouchBegin.remove(this, &PatternRowGame::OnTouchBegin);
    TouchScript::OnTouchMove.remove(this, &PatternRowGame::OnTouchMove);
    TouchScript::OnTouchEnd.remove(this, &PatternRowGame::OnTouchEnd);
}

float PatternRowGame::progressFill() const {
    return progress ? progress->fillAmount() : 0.0f;
}

// Must run while the pieces still stand at home: these positions are where setUpRow and a failed
// drop put them back.
void PatternRowGame::recordPieces() {
    audioSrc = getComponent<engine::AudioSource>();
    for (int k = 0; k < kPieces; ++k)
        if (piezas_mov[k]) piezas_pos_inicial[k] = piezas_mov[k]->transform().position();
}

engine::Sprite PatternRowGame::pictureOf(int kind, int value) const {
    const auto& list = kindList(kind);
    // A value beyond the list gives an empty sprite and a warning, so a bad table entry does not
    // read outside the list.
    if (value < 0 || value >= static_cast<int>(list.size())) {
        engine().log().warning("Pattern row: value " + std::to_string(value) + " has no picture");
        return {};
    }
    return list[static_cast<std::size_t>(value)];
}

// Null when LEVEL is outside the table, as it is once the last row has been passed.
const PatternRow* PatternRowGame::currentRow() const {
    return LEVEL >= 0 && LEVEL < static_cast<int>(pattern.size()) ? &pattern[static_cast<std::size_t>(LEVEL)] : nullptr;
}

void PatternRowGame::showPlace(int place, bool shown) {
    SceneObject* slot = piezas_pattern[place].get();
    if (!slot) return;
    if (SceneObject* picture = slot->findChild("Picture")) picture->setActive(shown);
    if (SceneObject* mark = slot->findChild("Mark")) mark->setActive(!shown);
}

void PatternRowGame::setUpRow(const PatternRow& row, int offset) {
    const int kind = row[kKindColumn], gap = row[kGapColumn];
    for (int i = 0; i < kPlaces; ++i) {
        // Opposite flags: the gap is to be filled and not yet correct, while the other places
        // count as correct from the start. Filling the gap is therefore enough to complete the
        // row.
        posicionesRellenar[i] = i == gap;
        posicionesCorrectas[i] = i != gap;
        if (!piezas_pattern[i]) continue;
        if (SceneObject* picture = piezas_pattern[i]->findChild("Picture"))
            if (auto* image = picture->getComponent<engine::Image>()) image->sprite = pictureOf(kind, row[i]);
        showPlace(i, i != gap);
    }
    for (int k = 0; k < kPieces; ++k) {
        if (!piezas_mov[k]) continue;
        piezas_mov[k]->transform().setPosition(piezas_pos_inicial[k]);
        // The piece that filled the last gap was switched off by judgeDrop and has to come back.
        piezas_mov[k]->setActive(true);
    }
    // The range check keeps a gap of 6 or 7 from taking the kind or gap column as an answer.
    options = answerOptions(gap >= 0 && gap < kPlaces ? row[static_cast<std::size_t>(gap)] : 0, offset);
    // Shuffled before the pictures are set, so options[k] stays the value that piece k shows;
    // judgeDrop compares by that index.
    GameHelper::RandomizeArray(options);
    for (int k = 0; k < kPieces; ++k)
        if (piezas_mov[k])
            if (auto* image = piezas_mov[k]->getComponent<engine::Image>()) image->sprite = pictureOf(kind, options[k]);
    _STOP_GAME = false;
}

void PatternRowGame::OnTouchBegin(const TouchData& sendObject) {
    // One piece at a time: a second finger is ignored while the first holds one.
    if (_STOP_GAME || POS_PIEZA_ACTUAL != -1) return;
    // Every piece is tested: where pieces overlap the last one is taken.
    for (int k = 0; k < kPieces; ++k) {
        if (!piezas_mov[k] || !piezas_mov[k]->activeInHierarchy()) continue;
        auto* box = piezas_mov[k]->getComponent<engine::BoxCollider2D>();
        if (!box || !box->boundsContain(sendObject.position)) continue;
        if (audioSrc) audioSrc->playOneShot(soundTouch);
        POS_PIEZA_ACTUAL = k;
        fingerID = sendObject.fingerId;
    }
    if (POS_PIEZA_ACTUAL == -1) return;
    // A hop still running would compete with the finger for the piece's position.
    stopHop(*piezas_mov[POS_PIEZA_ACTUAL]);
    pressedAt_ = sendObject.position;
}

void PatternRowGame::OnTouchMove(const TouchData& sendObject) {
    if (POS_PIEZA_ACTUAL == -1 || sendObject.fingerId != fingerID) return;
    piezas_mov[POS_PIEZA_ACTUAL]->transform().setPosition(glm::vec3(sendObject.position, 0));
}

void PatternRowGame::OnTouchEnd(const TouchData& sendObject) {
    if (POS_PIEZA_ACTUAL == -1 || _STOP_GAME || sendObject.fingerId != fingerID) return;
    fingerID = -1;
    const int held = POS_PIEZA_ACTUAL;
    // judgeDrop reads POS_PIEZA_ACTUAL, so it is cleared only afterwards; `held` keeps the index
    // for the tap check.
    judgeDrop(glm::vec2(piezas_mov[held]->transform().position()));
    POS_PIEZA_ACTUAL = -1;
    // Only tapped, the piece is back home: a hop says it can be picked up.
    if (isTap(pressedAt_, sendObject.position) && piezas_mov[held]->activeSelf())
        hopPiece(*piezas_mov[held], piezas_pos_inicial[held]);
    for (bool complete : posicionesCorrectas)
        if (!complete) return;
    rowCompleted();
}

// Only the nearest place whose square holds the piece judges it, so two
// neighbouring squares never both answer; the squares scale with the canvas
// like the places they surround.
void PatternRowGame::judgeDrop(glm::vec2 q) {
    SceneObject& held = *piezas_mov[POS_PIEZA_ACTUAL];
    int nearest = -1;
    float best = std::numeric_limits<float>::max();
    for (int i = 0; i < kPlaces; ++i) {
        if (!piezas_pattern[i]) continue;
        const glm::vec2 centre(piezas_pattern[i]->transform().position());
        // With _RADIO 200 and scale 1 the square reaches 100 each way. Places 140 apart then
        // overlap by 60, which is why the nearest centre decides.
        const float half = _RADIO * 0.5f * std::abs(piezas_pattern[i]->transform().lossyScale().y);
        const glm::vec2 d = glm::abs(q - centre);
        if (d.x > half || d.y > half) continue;
        if (glm::length(d) < best) {
            best = glm::length(d);
            nearest = i;
        }
    }
    const PatternRow* row = currentRow();
    if (nearest != -1 && row) {
        const int gap = (*row)[kGapColumn];
        // Only the gap can pass, since the other places are already correct. The piece is judged
        // by its value, not its index.
        if (posicionesRellenar[nearest] && !posicionesCorrectas[nearest] &&
            (*row)[static_cast<std::size_t>(gap)] == options[POS_PIEZA_ACTUAL]) {
            if (audioSrc) audioSrc->playOneShot(soundAcierto);
            posicionesCorrectas[nearest] = true;
            held.setActive(false);
            showPlace(nearest, true);
            return;
        }
        // Heard for a wrong piece or a place already filled; a drop outside every square goes home
        // in silence.
        if (audioSrc) audioSrc->playOneShot(soundFallo);
    }
    held.transform().setPosition(piezas_pos_inicial[POS_PIEZA_ACTUAL]);
}

std::optional<DragHint::Route> PatternRowGame::hintRoute() const {
    const PatternRow* row = currentRow();
    if (_STOP_GAME || POS_PIEZA_ACTUAL != -1 || !row) return std::nullopt;
    // A negative gap turns into a huge unsigned number, so the one test below catches both ends of
    // the range.
    const auto gap = static_cast<std::size_t>((*row)[kGapColumn]);
    if (gap >= kPlaces || posicionesCorrectas[gap] || !piezas_pattern[gap]) return std::nullopt;
    // A blank card from the middle of the pieces: how to play, not which piece is right.
    glm::vec2 from(0);
    int out = 0;
    for (const auto& piece : piezas_mov)
        if (piece && piece->activeInHierarchy()) {
            // The mean of the pieces still out: at x -300, -100, 100 and 300 the hand starts from
            // 0.
            from += glm::vec2(piece->transform().position());
            ++out;
        }
    if (out == 0) return std::nullopt;
    return DragHint::Route{from / static_cast<float>(out), glm::vec2(piezas_pattern[gap]->transform().position()), {}};
}

void PatternRowGame::rowCompleted() {
    if (audioSrc) audioSrc->playOneShot(soundWinIni);
    // Clears calls still pending, so an earlier loadGame cannot run on top of the one scheduled
    // below.
    cancelInvoke();
    // Steps of 0.26 add up to 0.78 after three rows and 1.04 after four.
    const float fill = stepBar(progress.get(), kRowStep);
    // Stays locked until setUpRow opens the next row, so no piece can be picked up during the
    // pause.
    _STOP_GAME = true;
    LEVEL = nextLevel();
    // A table without another row ends the visit as a full bar does.
    if (barIsFull(fill) || LEVEL >= static_cast<int>(pattern.size())) {
        if (audioSrc) audioSrc->playOneShot(soundWinIni);
        startRoutine("openWinLayer", 3.0f);
        return;
    }
    invoke("loadGame", 2.0f);
}

}  // namespace tumbletop
