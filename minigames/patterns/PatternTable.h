#pragma once
// The picture patterns: 24 rows of six values, each row's picture kind and
// the place left empty. Plain data, no engine.
#include <array>
#include <vector>

namespace tumbletop {

inline constexpr int TIPO_OBJETOS = 2;
inline constexpr int TIPO_FLECHAS = 3;
inline constexpr int TIPO_ANIMALES = 4;
inline constexpr int TIPO_PEGATINAS = 5;

// Columns 0-5 the values, 6 the kind (by row: objects, arrows, animals,
// stickers, again and again), 7 the gap.
std::vector<std::array<int, 8>> patternTable();

}  // namespace tumbletop
