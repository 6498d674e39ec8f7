/*
 * Plays the counting rows in order, starting each from a random number. loadGame picks the gap and
 * the offset, changes the row in the table and passes it to the shared setUpRow. No row number is
 * stored between visits.
 */
#include "minigames/patternsmath/Game13_PatternsMath.h"

#include <string>

#include "engine/core/Engine.h"
#include "minigames/patternsmath/CountingRows.h"

namespace tumbletop {

Game13_PatternsMath::Game13_PatternsMath() {
    pattern = countingTable();
}

void Game13_PatternsMath::start() {
    recordPieces();
    loadGame();
}

const std::vector<engine::Sprite>& Game13_PatternsMath::kindList(int kind) const {
    return kind == TIPO_DADOS ? arrayTexturasDados : arrayTexturasNumeros;
}

void Game13_PatternsMath::loadGame() {
    if (LEVEL < 0 || LEVEL >= static_cast<int>(pattern.size())) {
        // Past the last row there is nothing to read: the visit is over.
        engine().log().warning("Game13_PatternsMath: there is no row " + std::to_string(LEVEL));
        return;
    }
    auto& row = pattern[static_cast<std::size_t>(LEVEL)];
    engine::Random& random = engine().random();
    row[7] = random.range(0, 6);
    const int offset = random.range(0, kLargestOffset + 1);
    // Offset 3 turns 5,4,3,2,1,0 into 8,7,6,5,4,3. The table row itself changes, so loading a row
    // twice would add two offsets; nextLevel moves forward and never returns to one.
    for (int i = 0; i < 6; ++i) row[static_cast<std::size_t>(i)] += offset;
    setUpRow(row, offset);
}

engine::Routine Game13_PatternsMath::openWinLayer(float time) {
    co_await engine::wait::seconds(time);
    if (WinLayer) WinLayer->setActive(true);
}

void Game13_PatternsMath::describe(engine::TypeBuilder<Game13_PatternsMath>& t) {
    describeRow(t);
}

}  // namespace tumbletop
