/*
 * Plays the picture table one row at a time. The constructor fills the table, start restores the
 * row number kept in the preferences, and loadGame shuffles the picture lists and hands the row to
 * the shared setUpRow. kindList turns a row's kind into its list of pictures. When the game is
 * won, openWinLayer stores the row number for the next visit.
 */
#include "minigames/patterns/Game7_Patterns.h"

#include <string>

#include "engine/core/Engine.h"
#include "hub/GameHelper.h"
#include "minigames/patterns/PatternTable.h"

namespace tumbletop {

Game7_Patterns::Game7_Patterns() {
    pattern = patternTable();
    // Taken from the table, so start's range check and nextLevel's wrap (23 back to 0 with 24
    // rows) follow its length.
    TOTAL_LEVELS = static_cast<int>(pattern.size());
}

void Game7_Patterns::start() {
    LEVEL = engine().prefs().getInt(kRowKey, 0);
    if (LEVEL < 0 || LEVEL >= TOTAL_LEVELS) {
        engine().log().warning("Game7_Patterns: stored row " + std::to_string(LEVEL) + " is outside 0.." +
                               std::to_string(TOTAL_LEVELS - 1) + "; playing row 0");
        LEVEL = 0;
    }
    recordPieces();
    loadGame();
}

const std::vector<engine::Sprite>& Game7_Patterns::kindList(int kind) const {
    switch (kind) {
        case TIPO_FLECHAS:
            return arrayTexturasFlechas;
        case TIPO_ANIMALES:
            return arrayTexturasAnimales;
        case TIPO_PEGATINAS:
            return arrayTexturasPegatinas;
        default:
            return arrayTexturasObjetos;
    }
}

void Game7_Patterns::loadGame() {
    if (LEVEL < 0 || LEVEL >= static_cast<int>(pattern.size())) return;
    // Arrows keep their order, so an arrow value always points the same way.
    GameHelper::RandomizeArray(arrayTexturasObjetos);
    GameHelper::RandomizeArray(arrayTexturasAnimales);
    GameHelper::RandomizeArray(arrayTexturasPegatinas);
    setUpRow(pattern[static_cast<std::size_t>(LEVEL)], 0);
}

engine::Routine Game7_Patterns::openWinLayer(float time) {
    // Stored ahead of the wait, so keeping the row does not depend on the delay running to its
    // end.
    engine().prefs().setInt(kRowKey, LEVEL);
    co_await engine::wait::seconds(time);
    if (WinLayer) WinLayer->setActive(true);
}

void Game7_Patterns::describe(engine::TypeBuilder<Game7_Patterns>& t) {
    describeRow(t);
    t.field("TOTAL_LEVELS", &Game7_Patterns::TOTAL_LEVELS);
}

}  // namespace tumbletop
