#include "quiz/QuizLayout.h"

#include <algorithm>

#include "engine/ui/RectTransform.h"
#include "quiz/AudioManager.h"

namespace tumbletop::quiz {

void SafeFrame::fit() {
    engine::SceneObject* parent = object().parent();
    if (!parent) return;
    const glm::vec2 room = engine::rectOf(*parent).size();
    const float scale = std::min({1.0f, room.x / designSize.x, room.y / designSize.y});
    transform().setLocalScale(glm::vec3(scale, scale, 1));
}

engine::SceneObject& board(engine::SceneObject& canvas) {
    engine::SceneObject& frame = element(canvas, "Board", glm::vec2(1280, 720));
    frame.addComponent<SafeFrame>();
    return frame;
}

engine::SceneObject& element(engine::SceneObject& parent, std::string name, glm::vec2 size, glm::vec2 offset) {
    engine::SceneObject& o = parent.engine().createObject(std::move(name), &parent);
    o.setLayer(parent.layer());
    engine::RectTransform& r = engine::rectOf(o);
    r.setSize(size);
    r.setAnchoredPosition(offset);
    return o;
}

engine::SceneObject& filling(engine::SceneObject& parent, std::string name) {
    engine::SceneObject& o = element(parent, std::move(name), glm::vec2(0));
    engine::rectOf(o).stretchToParent();
    return o;
}

engine::Image& card(engine::SceneObject& object, engine::Color color, float cornerRadius) {
    engine::Image& image = object.addComponent<engine::Image>();
    image.color = color;
    image.cornerRadius = cornerRadius;
    return image;
}

engine::Image& picture(engine::SceneObject& parent, std::string name, const std::string& art, glm::vec2 size,
                       glm::vec2 offset) {
    engine::Image& image = element(parent, std::move(name), size, offset).addComponent<engine::Image>();
    image.sprite = engine::art(art);
    image.raycastTarget = false;  // decoration: touches go to what lies below
    return image;
}

engine::Text& label(engine::SceneObject& parent, std::string name, std::string text, float fontSize, glm::vec2 size,
                    glm::vec2 offset, engine::Color color) {
    engine::Text& t = element(parent, std::move(name), size, offset).addComponent<engine::Text>();
    t.text = std::move(text);
    t.fontSize = fontSize;
    t.color = color;
    return t;
}

engine::Button& pictureButton(engine::SceneObject& parent, std::string name, const std::string& art,
                              std::string caption, engine::Color color, glm::vec2 size, glm::vec2 offset) {
    engine::SceneObject& o = element(parent, std::move(name), size, offset);
    engine::Image& background = card(o, color, 24);
    engine::Button& button = o.addComponent<engine::Button>();
    button.targetGraphic = background;
    const bool captioned = !caption.empty();
    picture(o, "Icon", art, glm::vec2(size.y * (captioned ? 0.5f : 0.7f)),
            glm::vec2(0, captioned ? size.y * 0.14f : 0));
    if (captioned) {
        engine::Text& text = label(o, "Text", std::move(caption), size.y * 0.2f, glm::vec2(size.x, size.y * 0.3f),
                                   glm::vec2(0, -size.y * 0.3f), engine::colors::white);
        text.bold = true;
        text.outline = true;
    }
    return button;
}

namespace {

engine::SceneObject& overlay(engine::SceneObject& canvas, std::string name, glm::vec2 cardSize) {
    engine::SceneObject& panel = filling(canvas, std::move(name));
    card(panel, palette::dim, 0);  // dims the game and keeps touches from reaching it
    card(element(panel, "Card", cardSize), palette::card, 36);
    return panel;
}

}  // namespace

void addPauseButton(engine::SceneObject& board, engine::Component& duel) {
    engine::Button& pause =
        pictureButton(board, "PauseButton", "ui/pause", "", palette::calm, glm::vec2(84, 84), glm::vec2(580, 312));
    pause.onClick.addCall(duel, "pause");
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

    engine::SceneObject& pausePanel = overlay(canvas, "PausePanel", glm::vec2(720, 400));
    engine::SceneObject& pauseCard = *pausePanel.findChild("Card");
    label(pauseCard, "Title", "暂停", 56, glm::vec2(600, 90), glm::vec2(0, 110)).bold = true;
    engine::Ref<engine::SceneObject> pauseRef(pausePanel);
    auto closePause = [pauseRef] {
        if (pauseRef) pauseRef->setActive(false);
    };
    engine::Button& resume =
        pictureButton(pauseCard, "ResumeButton", "ui/play", "继续", palette::go, buttonSize, glm::vec2(-220, -60));
    resume.onClick.add(closePause);
    resume.onClick.addCall(duel, "resume");
    engine::Button& restart = pictureButton(pauseCard, "RestartButton", "ui/replay", "重新开始", palette::warm,
                                            buttonSize, glm::vec2(0, -60));
    restart.onClick.add(closePause);
    restart.onClick.addCall(duel, "RestartGame");
    pictureButton(pauseCard, "MenuButton", "ui/home", "返回", palette::calm, buttonSize, glm::vec2(220, -60))
        .onClick.addCall(duel, "Menu");
    pausePanel.setActive(false);

    engine::SceneObject& overPanel = overlay(canvas, "GameOverPanel", glm::vec2(820, 460));
    engine::SceneObject& overCard = *overPanel.findChild("Card");
    picture(overCard, "Trophy", "ui/trophy", glm::vec2(90), glm::vec2(0, 160));
    panels.resultText = &label(overCard, "ResultText", "游戏结束", 52, glm::vec2(760, 80), glm::vec2(0, 80));
    panels.resultText->bold = true;
    panels.contentText =
        &label(overCard, "ContentText", "题目都答完啦，休息一下吧！", 30, glm::vec2(740, 110), glm::vec2(0, -10));
    pictureButton(overCard, "RestartButton", "ui/replay", "再玩一次", palette::go, buttonSize, glm::vec2(-120, -140))
        .onClick.addCall(duel, "RestartGame");
    pictureButton(overCard, "MenuButton", "ui/home", "返回", palette::calm, buttonSize, glm::vec2(120, -140))
        .onClick.addCall(duel, "Menu");
    overPanel.setActive(false);
    panels.gameOverPanel = &overPanel;

    engine::SceneObject& starter = overlay(canvas, "StarterPanel", glm::vec2(860, 500));
    engine::SceneObject& starterCard = *starter.findChild("Card");
    label(starterCard, "Title", title, 56, glm::vec2(800, 90), glm::vec2(0, 170)).bold = true;
    label(starterCard, "Rules", rules, 30, glm::vec2(780, 200), glm::vec2(0, 30));
    pictureButton(starterCard, "StartButton", "ui/play", "开始", palette::go, glm::vec2(220, 150), glm::vec2(0, -160))
        .onClick.addCall(duel, "initGame");
    panels.starterPanel = &starter;
    return panels;
}

void addAudioManager(engine::Engine& engine) {
    AudioManager& audio = engine.createObject("AudioManager").addComponent<AudioManager>();
    audio.rightAnswerClip = engine.resources().loadClip("sounds/sfx/right");
    audio.wrongAnswerClip = engine.resources().loadClip("sounds/sfx/wrong");
}

}  // namespace tumbletop::quiz
