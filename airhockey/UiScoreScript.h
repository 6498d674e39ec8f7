#pragma once
// The score overlay: each player's goals as a digit picture that pops
// (1.25x shrinking to normal size in 0.2 s, flashing scoreColor) when it
// changes.
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Color.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

namespace tumbletop {

class UiScoreScript : public engine::ComponentOf<UiScoreScript> {
public:
    std::vector<engine::Sprite> numericOption;  // index = score
    engine::Ref<engine::SceneObject> uiScore1, uiScore2;
    engine::Ref<engine::Image> uiScore1Image, uiScore2Image;
    engine::Ref<engine::Image> uiIndentImage;
    engine::Color baseColor = engine::colors::white;
    engine::Color scoreColor = engine::colors::white;

    void ResetUIScore();
    void UpdateUIScore(int player, int score);
    engine::Routine ScoreFx(engine::Ref<engine::SceneObject> rect, float startPos, float endPos, float time);

    static void describe(engine::TypeBuilder<UiScoreScript>& t);

protected:
    void start() override;

private:
    // The picture for a score: past the last digit shows the last one.
    engine::Sprite digitFor(int score);
    engine::Ref<engine::Image> imageOf(const engine::Ref<engine::SceneObject>& rect) const;
};

}  // namespace tumbletop
