#pragma once
// Pattern sums: rows of dice or numerals counting up or down by one from a
// random start, one place empty; the child drags the right piece into it.
// The four rows are played in order on every visit and fill the bar.
#include <vector>

#include "hub/PatternRow.h"

namespace tumbletop {

class Game13_PatternsMath : public engine::ComponentOf<Game13_PatternsMath, PatternRowGame> {
public:
    std::vector<engine::Sprite> arrayTexturasDados;
    std::vector<engine::Sprite> arrayTexturasNumeros;

    Game13_PatternsMath();
    void loadGame() override;
    engine::Routine openWinLayer(float time) override;

    static void describe(engine::TypeBuilder<Game13_PatternsMath>& t);

protected:
    void start() override;
    const std::vector<engine::Sprite>& kindList(int kind) const override;
    int nextLevel() const override { return LEVEL + 1; }
};

}  // namespace tumbletop
