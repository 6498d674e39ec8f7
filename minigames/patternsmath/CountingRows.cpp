/*
 * Builds the four counting rows, dice on even rows and numerals on odd ones, so each direction
 * comes in both kinds.
 */
#include "minigames/patternsmath/CountingRows.h"

namespace tumbletop {

std::vector<std::array<int, 8>> countingTable() {
    std::vector<std::array<int, 8>> rows = {
        {0, 1, 2, 3, 4, 5, 0, 1},
        {0, 1, 2, 3, 4, 5, 0, 1},
        {5, 4, 3, 2, 1, 0, 0, 1},
        {5, 4, 3, 2, 1, 0, 0, 1},
    };
    for (std::size_t r = 0; r < rows.size(); ++r) rows[r][6] = r % 2 == 0 ? TIPO_DADOS : TIPO_NUMEROS;
    return rows;
}

}  // namespace tumbletop
