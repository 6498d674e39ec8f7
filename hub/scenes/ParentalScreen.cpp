// The parents' area: the way back to the menu, and two rows of cards: the
// current language and difficulty, the saved paintings, the privacy
// information; the progress per game, the daily time limit and the consent answer.
#include "ads/AdEmpty.h"
#include "ads/ExtraInfoModule.h"
#include "engine/ui/RasterImage.h"
#include "hub/HubScenes.h"
#include "hub/ParentalArea.h"
#include "hub/ParentsProgress.h"
#include "hub/SavedPaintings.h"
#include "hub/SceneKit.h"
#include "hub/scenes/ParentsParts.h"

namespace tumbletop {

namespace {
constexpr glm::vec2 kCard{212, 250};  // four across a 4:3 screen, inside the safe margin
// Four cards and three gaps are 4 * 212 + 3 * 16 = 896 wide; two lines and one gap are 2 * 250 +
// 16 = 516 high.
constexpr float kGap = 16;

// The card at `column` (0..3) of `line` (0 the upper one) in the rows of cards.
engine::SceneObject& card(engine::SceneObject& rows, std::string name, float column, int line, engine::Text*& label) {
    // A fractional column lets a line of three be centred under a line of four: columns 0.5, 1.5
    // and 2.5 lie at -228, 0 and 228. The lines lie at 133 and -133.
    const glm::vec2 at((column - 1.5f) * (kCard.x + kGap), (0.5f - static_cast<float>(line)) * (kCard.y + kGap));
    engine::Image& panel = makePanel(rows, std::move(name), kCard, at, palette::card, 32);
    // The caller's pointer is overwritten for each card, so the label must be stored before the
    // next card is made.
    label = &makeLabel(panel.object(), "Label", "", 28, {kCard.x - 20, 48}, {0, kCard.y * 0.5f - 34});
    label->bold = true;
    label->shrinkToFit = true;
    return panel.object();
}

// The saved paintings over the whole screen: a page of thumbnails, each with
// its delete button, and the question before a delete.
void addPaintingsPanel(engine::SceneObject& canvas, ParentalArea& area, SavedPaintings& shelf) {
    // Covers the screen with a backdrop that carries the card, so the cards of the parents' area
    // cannot be pressed behind it.
    engine::SceneObject& panel = makeFilling(canvas, "PaintingsPanel");
    panel.addComponent<engine::Image>().color = palette::backdrop;
    engine::Image& card = makePanel(panel, "Card", {1060, 640}, {0, 0}, palette::card, 40);
    engine::Text& title = makeLabel(card.object(), "Title", "", 44, {700, 60}, {0, 275});
    title.bold = true;
    area.txtPaintingsTitle = title;
    makeButton(card.object(), "Close", "ui/cross", {84, 84}, {470, 270}).onClick.addCall(shelf, "close");
    engine::SceneObject& slots = makeElement(card.object(), "Slots", {1000, 480}, {0, -20});
    for (int i = 0; i < SavedPaintings::kPerPage; ++i) {
        // Four slots to a line: x runs through -375, -125, 125 and 375, and slot index 4 starts
        // the second line at y = 115 - 235 = -120.
        const glm::vec2 at(-375.0f + 250.0f * static_cast<float>(i % 4), 115.0f - 235.0f * static_cast<float>(i / 4));
        engine::Image& frame =
            makePanel(slots, "Slot" + std::to_string(i + 1), {230, 215}, at, engine::colors::white, 20);
        frame.raycastTarget = false;
        engine::SceneObject& thumb = makeElement(frame.object(), "Thumbnail", {210, 140}, {0, 25});
        // Only the empty frame for a picture is made here; the shelf receives the parent of all
        // slots below and works on them from there.
        auto& image = thumb.addComponent<engine::RasterImage>();
        image.raycastTarget = false;
        // askDelete receives the place on the page, counted from 0, whereas the slot names count
        // from 1. The shelf has to combine it with the current page to find the painting.
        makeButton(frame.object(), "Delete", "ui/trash", {64, 56}, {0, -70}, palette::stop)
            .onClick.addCall(shelf, "askDelete", i);
    }
    engine::Text& empty = makeLabel(card.object(), "Empty", "", 40, {800, 80}, {0, 0});
    engine::Button& previous = makeButton(card.object(), "Previous", "ui/back", {80, 80}, {-470, -270});
    previous.onClick.addCall(shelf, "previousPage");
    engine::Button& next = makeButton(card.object(), "Next", "ui/forward", {80, 80}, {470, -270});
    next.onClick.addCall(shelf, "nextPage");
    engine::Text& pages = makeLabel(card.object(), "Page", "", 32, {200, 50}, {0, -285});

    // A child of the panel and made after its card, so the question lies over the thumbnails and
    // disappears together with the panel.
    const parents::Confirmation removal = parents::confirmLayer(panel, shelf, "confirmDelete", "cancelDelete");
    engine::SceneObject& confirm = removal.layer;
    engine::Text& question = removal.question;
    // Hidden separately from the panel, otherwise opening the panel would bring up the delete
    // question as well.
    confirm.setActive(false);

    // The label for an empty shelf goes to both components: the area holds it among its texts, the
    // shelf among the parts of its page.
    area.txtNoPaintings = empty;
    area.txtDeleteQuestion = question;
    shelf.panel = panel;
    shelf.slots = slots;
    shelf.confirm = confirm;
    shelf.emptyLabel = empty;
    shelf.pageLabel = pages;
    shelf.previousButton = previous.object();
    shelf.nextButton = next.object();
    panel.setActive(false);
}
}  // namespace

// Builds the screen with empty labels and hands each to the component that looks after it:
// ParentalArea, SavedPaintings or ParentsProgress. All three sit on one object. The large panels
// come last, so that they are drawn over the cards.
void buildParentalScreen(engine::Engine& engine) {
    createPrivacyPanelObject(engine);

    engine::SceneObject& canvas = createSkyCanvas(engine, engine::rgba8(150, 190, 235));
    addExitButton(canvas);
    ParentalArea& area = engine.createObject("ParentalArea").addComponent<ParentalArea>();

    engine::Text& title = makeLabel(canvas, "Title", "", 64, {700, 100}, {0, -40}, engine::colors::white, anchor::top);
    title.bold = true;
    title.outline = true;
    area.txtTitle = title;

    // Exactly the size of the two lines of cards, lowered by 55 to leave room for the title.
    engine::SceneObject& row = makeElement(canvas, "Cards", {4 * kCard.x + 3 * kGap, 2 * kCard.y + kGap}, {0, -55});
    // Reused for every card; each label is stored right after its card() call.
    engine::Text* label = nullptr;

    engine::SceneObject& language = card(row, "LanguageCard", 0, 0, label);
    area.txtLanguageLabel = *label;
    // The first flag is just a starting picture; the area keeps the image in order to show the
    // language in use.
    area.languageFlag = makePicture(language, "Flag", "language/1", {110, 110}, {0, 0});
    area.txtLanguageName = makeLabel(language, "Name", "", 30, {kCard.x - 20, 44}, {0, -90});

    engine::SceneObject& difficulty = card(row, "DifficultyCard", 1, 0, label);
    area.txtDifficultyLabel = *label;
    area.difficultyPicture = makePicture(difficulty, "Picture", "ui/easy", {100, 100}, {0, 5});
    engine::SceneObject& stars = makeElement(difficulty, "Stars", {200, 60}, {0, -88});
    for (int i = 1; i <= 3; ++i)
        makePicture(stars, "Star" + std::to_string(i), "ui/star", {56, 56}, {(static_cast<float>(i) - 2) * 62, 0});
    // The area gets the parent of the three stars, not the single stars, which it can reach as
    // Star1 to Star3.
    area.difficultyStars = stars;

    // Added before its card, because the card's button needs the shelf as the target of its click.
    SavedPaintings& shelf = area.object().addComponent<SavedPaintings>();
    engine::SceneObject& paintings = card(row, "PaintingsCard", 2, 0, label);
    area.txtPaintingsLabel = *label;
    makeButton(paintings, "Open", "ui/frame", {140, 140}, {0, -25}).onClick.addCall(shelf, "open");

    engine::SceneObject& privacy = card(row, "PrivacyCard", 3, 0, label);
    area.txtPrivacyLabel = *label;
    createPrivacyButton(privacy, {140, 140}, {0, -25});

    // The cards about play.
    ParentsProgress& progress = area.object().addComponent<ParentsProgress>();
    // The lower line has three cards, hence the half columns that centre it.
    engine::SceneObject& progressCard = card(row, "ProgressCard", 0.5f, 1, label);
    progress.txtProgressLabel = *label;
    makeButton(progressCard, "Open", "ui/trophy", {140, 140}, {0, -25}).onClick.addCall(progress, "openProgress");

    engine::SceneObject& limitCard = card(row, "LimitCard", 1.5f, 1, label);
    progress.txtLimitLabel = *label;
    makeButton(limitCard, "Open", "ui/timer", {120, 120}, {0, -10}).onClick.addCall(progress, "openLimit");
    engine::Text& limitValue = makeLabel(limitCard, "Value", "", 26, {kCard.x - 20, 40}, {0, -98});
    limitValue.shrinkToFit = true;
    // Apart from the card's label, the limit card has this second text for the value itself, which
    // shrinks if it is too long for the card.
    progress.txtLimitValue = limitValue;

    engine::SceneObject& consentCard = card(row, "ConsentCard", 2.5f, 1, label);
    progress.txtConsentLabel = *label;
    parents::consentCardContent(consentCard, progress);

    // Needs both components: the area takes the panel's texts, the shelf its objects and clicks.
    addPaintingsPanel(canvas, area, shelf);
    parents::progressPanel(canvas, progress);
    parents::limitPanel(canvas, progress);
}

}  // namespace tumbletop
