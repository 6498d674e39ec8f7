// The quiz chooser: the true/false duel, the multiple-choice duel, and back.
#include "hub/HubScenes.h"
#include "hub/MenuButtons.h"
#include "hub/SceneKit.h"

namespace tumbletop {

namespace {
// A big choice card: a row of pictures that says what the duel is.
engine::Button& quizCard(engine::SceneObject& canvas, std::string name, std::initializer_list<const char*> pictures,
                         glm::vec2 offset, engine::Color color) {
    // The card's own picture is left out because the row below takes its place.
    engine::Button& card = makeButton(canvas, std::move(name), "", {380, 300}, offset, color);
    const float step = 110;
    // The first x centres the row: two pictures land at -55 and 55, three at -110, 0 and 110. The
    // list must not be empty, as size() - 1 is unsigned and would wrap.
    float x = -step * static_cast<float>(pictures.size() - 1) * 0.5f;
    for (const char* picture : pictures) {
        makePicture(card.object(), picture, picture, {100, 100}, {x, 0});
        x += step;
    }
    return card;
}
}  // namespace

void buildInitScene(engine::Engine& engine) {
    engine::SceneObject& canvas = createSkyCanvas(engine);
    // One chooser on its own object serves all three buttons; the number passed to loadGame tells
    // the duels apart.
    gameInit& chooser = engine.createObject("gameInit").addComponent<gameInit>();

    makePicture(canvas, "QuizPicture", "game/quiz", {150, 150}, {0, 230});
    quizCard(canvas, "BtnTrueFalse", {"ui/check", "ui/cross"}, {-220, -40}, palette::go)
        .onClick.addCall(chooser, "loadGame", 1);
    quizCard(canvas, "BtnMultipleChoice", {"letter/A", "letter/B", "letter/C"}, {220, -40}, engine::rgba8(255, 170, 70))
        .onClick.addCall(chooser, "loadGame", 2);

    // The offset is measured from the top-left corner with y pointing up, so -24 moves the button
    // down into view.
    engine::Button& back =
        makeButton(canvas, "BtnBack", "ui/home", {112, 112}, {24, -24}, palette::button, anchor::topLeft);
    back.onClick.addCall(chooser, "BackToMainMenu");
}

}  // namespace tumbletop
