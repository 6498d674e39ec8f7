#pragma once
// The pattern sums: four counting rows of dice or numerals, up then down.
// Each visit adds a random offset 0-3 to a row and leaves a random place
// empty. Plain data, no engine.
#include <array>
#include <vector>

namespace tumbletop {

inline constexpr int TIPO_DADOS = 1;
inline constexpr int TIPO_NUMEROS = 2;
inline constexpr int kLargestOffset = 3;

// Columns 0-5 the values before the offset, 6 the kind, 7 the gap (1 until a
// row is played).
std::vector<std::array<int, 8>> countingTable();

}  // namespace tumbletop
