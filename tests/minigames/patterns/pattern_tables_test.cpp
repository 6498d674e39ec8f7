// The two pattern tables and the answer pieces, without the engine.
#include <gtest/gtest.h>

#include <algorithm>

#include "hub/PatternRow.h"
#include "minigames/patterns/PatternTable.h"
#include "minigames/patternsmath/CountingRows.h"

namespace tumbletop {
namespace {

// Pictures the scene gives each kind (the least the rows may rely on).
int listSize(int kind) {
    // Sticker rows may hold values 0 to 5, the other kinds 0 to 3.
    return kind == TIPO_PEGATINAS ? 6 : 4;
}

// A row holds its kPlaces values first, and also a column for its kind and one for the place left
// as the gap.
TEST(PatternTable, KindsCycleGapsAndValuesFitTheirPicturesAndTheAnswerIsAlwaysAPiece) {
    const auto rows = patternTable();
    ASSERT_EQ(rows.size(), 24u);
    const int kinds[4] = {TIPO_OBJETOS, TIPO_FLECHAS, TIPO_ANIMALES, TIPO_PEGATINAS};
    for (std::size_t r = 0; r < rows.size(); ++r) {
        SCOPED_TRACE(r);
        const auto& row = rows[r];
        EXPECT_EQ(row[kKindColumn], kinds[r % 4]);
        ASSERT_GE(row[kGapColumn], 0);
        ASSERT_LT(row[kGapColumn], kPlaces);
        for (int i = 0; i < kPlaces; ++i) {
            EXPECT_GE(row[i], 0);
            EXPECT_LT(row[i], listSize(row[kKindColumn]));
        }
        // The gap column is an index into the same row, so the answer is the value stored at that
        // place.
        const int answer = row[static_cast<std::size_t>(row[kGapColumn])];
        const auto pieces = answerOptions(answer, 0);
        // Exactly one match is required: none would make the row impossible to finish, and two
        // would offer the same answer twice.
        EXPECT_EQ(std::count(pieces.begin(), pieces.end(), answer), 1);
    }
}

// The pieces are the four values from the offset on. An answer outside that run takes the first
// slot: 8 from offset 3 turns 3, 4, 5, 6 into 8, 4, 5, 6, while 6 leaves the run as it is.
TEST(PatternTable, AnswerPiecesKeepTheirRunAndMakeRoomForAnAnswerBeyondIt) {
    struct Case {
        int answer, offset;
        std::array<int, 4> pieces;
    };
    for (Case c : {Case{2, 0, {0, 1, 2, 3}}, Case{5, 0, {5, 1, 2, 3}}, Case{8, 3, {8, 4, 5, 6}},
                   Case{3, 3, {3, 4, 5, 6}}, Case{6, 3, {3, 4, 5, 6}}}) {
        EXPECT_EQ(answerOptions(c.answer, c.offset), c.pieces) << c.answer << " from " << c.offset;
    }
}

TEST(CountingRows, FourRowsCountingByOneUpThenDownInDiceAndNumerals) {
    const auto rows = countingTable();
    ASSERT_EQ(rows.size(), 4u);
    for (std::size_t r = 0; r < rows.size(); ++r) {
        SCOPED_TRACE(r);
        const auto& row = rows[r];
        EXPECT_EQ(row[kKindColumn], r % 2 == 0 ? TIPO_DADOS : TIPO_NUMEROS);
        // Rows 0 and 1 count up and rows 2 and 3 down, so each direction appears once in dice and
        // once in numerals.
        const int step = r < 2 ? 1 : -1;
        for (int i = 1; i < kPlaces; ++i) EXPECT_EQ(row[i] - row[i - 1], step);
        // With the largest offset the highest value still has one of the nine pictures.
        EXPECT_LE(*std::max_element(row.begin(), row.begin() + kPlaces) + kLargestOffset, 8);
        EXPECT_GE(*std::min_element(row.begin(), row.begin() + kPlaces), 0);
    }
}

}  // namespace
}  // namespace tumbletop
