/*
 * Shows two players' scores as pictures picked from a list by score. Both a reset and a score
 * update go through digitFor, which turns any score into a picture or an empty sprite; an update
 * then starts a routine that tints the picture and shrinks it frame by frame.
 */
#include "airhockey/UiScoreScript.h"

#include <algorithm>

#include "engine/core/Engine.h"

namespace tumbletop {

void UiScoreScript::start() {
    for (auto* image : {uiIndentImage.get(), uiScore2Image.get(), uiScore1Image.get()})
        if (image) image->color = baseColor;
}

engine::Sprite UiScoreScript::digitFor(int score) {
    // With no pictures, last would be -1 and the clamp below would get a reversed range, so this
    // case leaves first.
    if (numericOption.empty()) {
        engine().log().warning("UiScoreScript: no digit pictures");
        return {};
    }
    const int last = static_cast<int>(numericOption.size()) - 1;
    // With ten pictures last is 9: a score of 12 logs a warning and shows picture 9, and -1 shows
    // picture 0.
    if (score < 0 || score > last) {
        engine().log().warning("UiScoreScript: no digit for score " + std::to_string(score) + "; showing " +
                               std::to_string(std::clamp(score, 0, last)));
        score = std::clamp(score, 0, last);
    }
    return numericOption[static_cast<std::size_t>(score)];
}

void UiScoreScript::ResetUIScore() {
    const engine::Sprite zero = digitFor(0);
    for (auto* image : {uiScore1Image.get(), uiScore2Image.get()})
        if (image) image->sprite = zero;
}

void UiScoreScript::UpdateUIScore(int player, int score) {
    // A player number other than 1 or 2 gives null and changes nothing.
    engine::Image* image = player == 1 ? uiScore1Image.get() : player == 2 ? uiScore2Image.get() : nullptr;
    if (!image) return;
    image->sprite = digitFor(score);
    startRoutine(ScoreFx(player == 1 ? uiScore1 : uiScore2, 1.25f, 1, 0.2f), "ScoreFx");
}

engine::Ref<engine::Image> UiScoreScript::imageOf(const engine::Ref<engine::SceneObject>& rect) const {
    engine::SceneObject* o = rect.get();
    return engine::Ref<engine::Image>(o ? o->getComponent<engine::Image>() : nullptr);
}

engine::Routine UiScoreScript::ScoreFx(engine::Ref<engine::SceneObject> rect, float startPos, float endPos,
                                       float time) {
    engine::Ref<engine::Image> image = imageOf(rect);
    if (auto* i = image.get()) i->color = scoreColor;
    // For 0.2 s the rate is 5, so a 0.016 s frame adds 0.08 to p. A time of zero gets a huge rate
    // instead of a division by zero.
    const float rate = time > 0 ? 1 / time : 1e6f;
    float p = 0;
    while (p < 1) {
        p = std::min(1.0f, p + engine().time().deltaTime() * rate);
        // Looked up again after each wait, since the object may be gone by the next frame.
        if (engine::SceneObject* o = rect.get())
            o->transform().setLocalScale(glm::vec3(startPos + (endPos - startPos) * p));
        co_await engine::wait::nextFrame();
    }
    if (auto* i = image.get()) i->color = baseColor;
}

void UiScoreScript::describe(engine::TypeBuilder<UiScoreScript>& t) {
    t.op("ResetUIScore", &UiScoreScript::ResetUIScore);
    t.property("score1", [](const UiScoreScript& s) {
        const engine::Image* i = s.uiScore1Image.get();
        return i ? i->sprite.name : std::string();
    });
    t.property("score2", [](const UiScoreScript& s) {
        const engine::Image* i = s.uiScore2Image.get();
        return i ? i->sprite.name : std::string();
    });
}

}  // namespace tumbletop
