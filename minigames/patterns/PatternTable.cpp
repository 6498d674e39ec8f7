/*
 * Builds the table of picture rows and fills in each row's kind from its position.
 */
#include "minigames/patterns/PatternTable.h"

namespace tumbletop {

std::vector<std::array<int, 8>> patternTable() {
    // Stored with the kind column empty; the kinds follow the row number.
    std::vector<std::array<int, 8>> rows = {
        {0, 1, 2, 0, 1, 2, 0, 5}, {1, 1, 1, 3, 3, 3, 0, 4}, {0, 0, 0, 1, 1, 1, 0, 5}, {3, 3, 3, 3, 3, 3, 0, 2},
        {1, 1, 2, 2, 3, 3, 0, 5}, {0, 1, 2, 3, 0, 1, 0, 5}, {0, 1, 0, 1, 0, 1, 0, 5}, {0, 1, 2, 3, 4, 5, 0, 2},
        {0, 1, 2, 3, 1, 2, 0, 5}, {0, 0, 1, 1, 2, 2, 0, 1}, {1, 2, 1, 2, 1, 2, 0, 5}, {0, 1, 2, 3, 4, 5, 0, 5},
        {0, 0, 0, 0, 0, 0, 0, 2}, {1, 3, 1, 3, 1, 3, 0, 5}, {1, 1, 0, 1, 1, 0, 0, 4}, {1, 1, 1, 2, 2, 2, 0, 1},
        {0, 1, 2, 0, 1, 2, 0, 4}, {0, 1, 2, 3, 0, 1, 0, 4}, {0, 0, 0, 1, 1, 1, 0, 3}, {3, 3, 3, 3, 3, 3, 0, 0},
        {0, 1, 1, 1, 1, 0, 0, 3}, {0, 0, 1, 1, 2, 2, 0, 3}, {1, 2, 1, 2, 1, 2, 0, 2}, {0, 1, 2, 3, 4, 5, 0, 3},
    };
    constexpr int kinds[4] = {TIPO_OBJETOS, TIPO_FLECHAS, TIPO_ANIMALES, TIPO_PEGATINAS};
    // Row 5 gives 5 % 4 = 1, arrows. There are four arrow pictures, so rows 1, 5, 9 and so on must
    // keep to values 0-3. Inserting a row shifts the kinds of those after it.
    for (std::size_t r = 0; r < rows.size(); ++r) rows[r][6] = kinds[r % 4];
    return rows;
}

}  // namespace tumbletop
