// The parents' area: the way back to the menu, the current language and
// difficulty, and the privacy information. New parents' features join the
// row of cards.
#include "ads/AdEmpty.h"
#include "ads/ExtraInfoModule.h"
#include "hub/HubScenes.h"
#include "hub/ParentalArea.h"
#include "hub/SceneKit.h"

namespace tumbletop {

namespace {
constexpr glm::vec2 kCard{280, 330};

engine::SceneObject& card(engine::SceneObject& row, std::string name, float x, engine::Text*& label) {
    engine::Image& panel = makePanel(row, std::move(name), kCard, {x, 0}, palette::card, 36);
    label = &makeLabel(panel.object(), "Label", "", 34, {kCard.x - 20, 60}, {0, kCard.y * 0.5f - 45});
    label->bold = true;
    return panel.object();
}
}  // namespace

void buildParentalScreen(engine::Engine& engine) {
    createPrivacyPanelObject(engine);

    engine::SceneObject& canvas = createSkyCanvas(engine, engine::rgba8(150, 190, 235));
    addExitButton(canvas);
    ParentalArea& area = engine.createObject("ParentalArea").addComponent<ParentalArea>();

    engine::Text& title = makeLabel(canvas, "Title", "", 64, {700, 100}, {0, -40}, engine::colors::white, anchor::top);
    title.bold = true;
    title.outline = true;
    area.txtTitle = title;

    engine::SceneObject& row = makeElement(canvas, "Cards", {3 * kCard.x + 80, kCard.y}, {0, -50});
    const float step = kCard.x + 40;
    engine::Text* label = nullptr;

    engine::SceneObject& language = card(row, "LanguageCard", -step, label);
    area.txtLanguageLabel = *label;
    area.languageFlag = makePicture(language, "Flag", "language/1", {150, 150}, {0, 10});
    area.txtLanguageName = makeLabel(language, "Name", "", 36, {kCard.x - 20, 60}, {0, -110});

    engine::SceneObject& difficulty = card(row, "DifficultyCard", 0, label);
    area.txtDifficultyLabel = *label;
    area.difficultyPicture = makePicture(difficulty, "Picture", "ui/easy", {130, 130}, {0, 20});
    engine::SceneObject& stars = makeElement(difficulty, "Stars", {240, 70}, {0, -110});
    for (int i = 1; i <= 3; ++i)
        makePicture(stars, "Star" + std::to_string(i), "ui/star", {70, 70}, {(static_cast<float>(i) - 2) * 75, 0});
    area.difficultyStars = stars;

    engine::SceneObject& privacy = card(row, "PrivacyCard", step, label);
    area.txtPrivacyLabel = *label;
    createPrivacyButton(privacy, {180, 180}, {0, -30});
}

}  // namespace tumbletop
