#pragma once
// Picture patterns: a row of six pictures (objects, arrows, animals or
// stickers) repeats a pattern with one place empty; the child drags the
// right one of four pieces into it. Four rows fill the bar and win; the row
// to play next is kept between visits.
#include <vector>

#include "hub/PatternRow.h"

namespace tumbletop {

class Game7_Patterns : public engine::ComponentOf<Game7_Patterns, PatternRowGame> {
public:
    static constexpr const char* kRowKey = "GAME7_PATTERNS";

    std::vector<engine::Sprite> arrayTexturasFlechas;
    std::vector<engine::Sprite> arrayTexturasObjetos;
    std::vector<engine::Sprite> arrayTexturasAnimales;
    std::vector<engine::Sprite> arrayTexturasPegatinas;
    int TOTAL_LEVELS = 24;

    Game7_Patterns();
    void loadGame() override;
    engine::Routine openWinLayer(float time) override;

    static void describe(engine::TypeBuilder<Game7_Patterns>& t);

protected:
    void start() override;
    const std::vector<engine::Sprite>& kindList(int kind) const override;
    int nextLevel() const override { return TOTAL_LEVELS > 0 ? (LEVEL + 1) % TOTAL_LEVELS : 0; }
};

}  // namespace tumbletop
