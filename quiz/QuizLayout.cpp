/*
 * Builds the parts the quiz duels have in common: the scaled board, captioned buttons, the pause,
 * game-over and start panels, and the sound player. The panels lie directly on the canvas rather
 * than on the board, and the pause button finds its panel there by name. Buttons reach the duel
 * through method names given as strings, so the duel component must offer pause, resume,
 * RestartGame, Menu and initGame under exactly these names. Pointers to the parts a duel changes
 * later are handed back to it.
 */
#include "quiz/QuizLayout.h"

#include <algorithm>

#include "engine/ui/RectTransform.h"
#include "hub/SceneKit.h"
#include "quiz/AudioManager.h"

namespace tumbletop {

// Shrinks the frame evenly until its design size fits the parent, and never enlarges it. A 1280 by
// 720 design in a 960 by 720 parent gets min(1, 0.75, 1) = 0.75. Without a parent the scale is
// left as it was.
void SafeFrame::fit() {
    engine::SceneObject* parent = object().parent();
    if (!parent) return;
    const glm::vec2 room = engine::rectOf(*parent).size();
    const float scale = std::min({1.0f, room.x / designSize.x, room.y / designSize.y});
    transform().setLocalScale(glm::vec3(scale, scale, 1));
}

}  // namespace tumbletop

namespace tumbletop::quiz {

namespace {

// A full-screen dimming layer (it keeps touches from reaching the game) holding a "Card".
engine::SceneObject& overlay(engine::SceneObject& canvas, std::string name, glm::vec2 cardSize) {
    engine::SceneObject& panel = makeFilling(canvas, std::move(name));
    panel.addComponent<engine::Image>().color = palette::backdrop;
    // The panel builders fetch this child by the name "Card" and use the result without a null
    // check, so the name has to stay the same in both places.
    makePanel(panel, "Card", cardSize, glm::vec2(0), palette::card, 36);
    return panel;
}

}  // namespace

engine::SceneObject& board(engine::SceneObject& canvas) {
    // Must be a direct child of the canvas, because the pause button takes the board's parent as
    // the place to look for its panel.
    engine::SceneObject& frame = makeElement(canvas, "Board", glm::vec2(1280, 720));
    frame.addComponent<SafeFrame>();
    return frame;
}

engine::Button& captionedButton(engine::SceneObject& parent, std::string name, const std::string& picture,
                                std::string caption, engine::Color color, glm::vec2 size, glm::vec2 offset) {
    // The button's own picture is left empty; icon and caption are children sized from its height.
    // At 190 by 150 the icon is 75 square and 21 above the middle, and the caption box is 42 high
    // and 45 below it, so the two do not overlap.
    engine::Button& button = makeButton(parent, std::move(name), "", size, offset, color);
    makePicture(button.object(), "Icon", picture, glm::vec2(size.y * 0.5f), glm::vec2(0, size.y * 0.14f));
    engine::Text& text =
        makeLabel(button.object(), "Text", std::move(caption), size.y * 0.2f, glm::vec2(size.x - 12, size.y * 0.28f),
                  glm::vec2(0, -size.y * 0.3f), engine::colors::white);
    text.bold = true;
    text.outline = true;
    return button;
}

void addPauseButton(engine::SceneObject& board, engine::Component& duel) {
    // On the 1280 by 720 board the button ends at 608 of 640 to the right and 332 of 360 upwards,
    // which leaves it inside the top right corner.
    engine::Button& pause = makeButton(board, "PauseButton", "ui/pause", glm::vec2(84, 84), glm::vec2(566, 290));
    pause.onClick.addCall(duel, "pause");
    // The panel is looked up at the click, not now, so this button may be added before the panels
    // exist. The reference is tested first in case the canvas is gone by then.
    engine::Ref<engine::SceneObject> canvas(board.parent());
    pause.onClick.add([canvas] {
        if (!canvas) return;
        if (engine::SceneObject* panel = canvas->findChild("PausePanel")) panel->setActive(true);
    });
}

DuelPanels addDuelPanels(engine::SceneObject& canvas, engine::Component& duel, const std::string& title,
                         const std::string& rules) {
    DuelPanels panels;
    const glm::vec2 buttonSize(190, 150);
    const engine::Color calm = engine::rgba8(120, 170, 235);
    const engine::Color warm = engine::rgba8(245, 170, 90);

    engine::SceneObject& pausePanel = overlay(canvas, "PausePanel", glm::vec2(720, 400));
    engine::SceneObject& pauseCard = *pausePanel.findChild("Card");
    makeLabel(pauseCard, "Title", "暂停", 56, glm::vec2(600, 90), glm::vec2(0, 110)).bold = true;
    engine::Ref<engine::SceneObject> pauseRef(pausePanel);
    // Shared by resume and restart, which both leave the duel's scene on show and so have to take
    // the panel away themselves.
    auto closePause = [pauseRef] {
        if (pauseRef) pauseRef->setActive(false);
    };
    // Buttons 190 wide at steps of 220 leave gaps of 30; the row of three takes 630 of the card's
    // 720.
    engine::Button& resume =
        captionedButton(pauseCard, "ResumeButton", "ui/play", "继续", palette::go, buttonSize, glm::vec2(-220, -60));
    resume.onClick.add(closePause);
    resume.onClick.addCall(duel, "resume");
    engine::Button& restart =
        captionedButton(pauseCard, "RestartButton", "ui/replay", "重新开始", warm, buttonSize, glm::vec2(0, -60));
    restart.onClick.add(closePause);
    restart.onClick.addCall(duel, "RestartGame");
    captionedButton(pauseCard, "MenuButton", "ui/home", "返回", calm, buttonSize, glm::vec2(220, -60))
        .onClick.addCall(duel, "Menu");
    // Hidden only after its contents are built; the pause button switches it on.
    pausePanel.setActive(false);

    engine::SceneObject& overPanel = overlay(canvas, "GameOverPanel", glm::vec2(900, 460));
    engine::SceneObject& overCard = *overPanel.findChild("Card");
    makePicture(overCard, "Trophy", "ui/trophy", glm::vec2(90), glm::vec2(0, 160));
    // Result and content start with default wording; the returned pointers let the duel replace
    // it. They point at objects of the scene, so they must not be used after the scene is gone.
    panels.resultText = &makeLabel(overCard, "ResultText", "游戏结束", 52, glm::vec2(760, 80), glm::vec2(0, 80));
    panels.resultText->bold = true;
    panels.contentText =
        &makeLabel(overCard, "ContentText", "题目都答完啦，休息一下吧！", 28, glm::vec2(860, 110), glm::vec2(0, -10));
    captionedButton(overCard, "RestartButton", "ui/replay", "再玩一次", palette::go, buttonSize, glm::vec2(-120, -140))
        .onClick.addCall(duel, "RestartGame");
    captionedButton(overCard, "MenuButton", "ui/home", "返回", calm, buttonSize, glm::vec2(120, -140))
        .onClick.addCall(duel, "Menu");
    overPanel.setActive(false);
    panels.gameOverPanel = &overPanel;

    // The one panel left active, so it covers the game from the beginning. Its button only calls
    // initGame; hiding the panel is left to the holder of the returned pointer.
    engine::SceneObject& starter = overlay(canvas, "StarterPanel", glm::vec2(860, 500));
    engine::SceneObject& starterCard = *starter.findChild("Card");
    makeLabel(starterCard, "Title", title, 56, glm::vec2(800, 90), glm::vec2(0, 170)).bold = true;
    makeLabel(starterCard, "Rules", rules, 30, glm::vec2(780, 200), glm::vec2(0, 30));
    captionedButton(starterCard, "StartButton", "ui/play", "开始", palette::go, glm::vec2(220, 150), glm::vec2(0, -160))
        .onClick.addCall(duel, "initGame");
    panels.starterPanel = &starter;
    return panels;
}

void addAudioManager(engine::Engine& engine) {
    // The player gets an object of its own, apart from the canvas. Only the two clips are set
    // here, not its sound source.
    AudioManager& audio = engine.createObject("AudioManager").addComponent<AudioManager>();
    audio.rightAnswerClip = engine.resources().loadClip("sounds/sfx/right");
    audio.wrongAnswerClip = engine.resources().loadClip("sounds/sfx/wrong");
}

}  // namespace tumbletop::quiz
