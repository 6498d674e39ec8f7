// The parents' panels about play: progress per game, the time limit picker
// and the consent card.
#include "hub/ParentsProgress.h"
#include "hub/PlayRecord.h"
#include "hub/SceneKit.h"
#include "hub/scenes/ParentsParts.h"

namespace tumbletop::parents {

namespace {
constexpr const char* kColumnNames[] = {"Played", "Won", "Level", "Today", "Week"};
constexpr const char* kColumnPictures[] = {"ui/play", "ui/trophy", "ui/star", "ui/timer", "ui/hourglass"};
constexpr int kRowsPerColumn = 9;
constexpr float kColumnWidth = 430;
constexpr float kRowHeight = 50;
constexpr float kNameWidth = 150;
constexpr float kCellWidth = 46;

float cellX(int c) {
    return -kColumnWidth * 0.5f + 50 + kNameWidth + kCellWidth * (static_cast<float>(c) + 0.5f);
}

engine::SceneObject& fullScreenCard(engine::SceneObject& canvas, std::string name, glm::vec2 size) {
    engine::SceneObject& panel = makeFilling(canvas, std::move(name));
    panel.addComponent<engine::Image>().color = palette::backdrop;
    makePanel(panel, "Card", size, {0, 0}, palette::card, 40);
    return panel;
}

}  // namespace

Confirmation confirmLayer(engine::SceneObject& panel, engine::Component& target, const std::string& yes,
                          const std::string& no) {
    engine::SceneObject& confirm = makeFilling(panel, "Confirm");
    confirm.addComponent<engine::Image>().color = palette::backdrop;
    engine::Image& box = makePanel(confirm, "Card", {620, 340}, {0, 0}, palette::card, 40);
    engine::Text& question = makeLabel(box.object(), "Question", "", 44, {560, 120}, {0, 80});
    question.bold = true;
    makeButton(box.object(), "Yes", "ui/trash", {200, 130}, {-130, -70}, palette::stop).onClick.addCall(target, yes);
    makeButton(box.object(), "No", "ui/back", {200, 130}, {130, -70}, palette::go).onClick.addCall(target, no);
    return {confirm, question};
}

void progressPanel(engine::SceneObject& canvas, ParentsProgress& progress) {
    engine::SceneObject& panel = fullScreenCard(canvas, "ProgressPanel", {920, 680});
    engine::SceneObject& card = *panel.findChild("Card");
    engine::Text& title = makeLabel(card, "Title", "", 40, {600, 56}, {0, 302});
    title.bold = true;
    progress.txtProgressTitle = title;
    makeButton(card, "Close", "ui/cross", {72, 72}, {410, 300}).onClick.addCall(progress, "closeProgress");

    // Column heads over both columns of games: a picture and a small word over each number
    // (the right column's words are named with a "2").
    engine::SceneObject& header = makeElement(card, "Header", {900, 70}, {0, 235});
    for (int side = 0; side < 2; ++side)
        for (int c = 0; c < 5; ++c) {
            const float x = (static_cast<float>(side) - 0.5f) * (kColumnWidth + 20) + cellX(c);
            const std::string name = std::string(kColumnNames[c]) + (side ? "2" : "");
            makePicture(header, name + "Icon", kColumnPictures[c], {30, 30}, {x, 14}).raycastTarget = false;
            makeLabel(header, name, "", 15, {kCellWidth + 2, 24}, {x, -20}).shrinkToFit = true;
        }
    progress.header = header;

    engine::SceneObject& rows = makeElement(card, "Rows", {900, kRowHeight * kRowsPerColumn}, {0, -25});
    const auto& games = playedGames();
    for (int g = 0; g < kPlayedGameCount; ++g) {
        const int side = g / kRowsPerColumn;
        const int line = g % kRowsPerColumn;
        const glm::vec2 at((static_cast<float>(side) - 0.5f) * (kColumnWidth + 20),
                           (static_cast<float>(kRowsPerColumn - 1) * 0.5f - static_cast<float>(line)) * kRowHeight);
        engine::Image& row = makePanel(rows, "Row" + std::to_string(g + 1), {kColumnWidth, kRowHeight - 6}, at,
                                       line % 2 ? engine::rgba8(255, 255, 255, 0) : engine::rgba8(235, 240, 250), 12);
        row.raycastTarget = false;
        makePicture(row.object(), "Picture", games[static_cast<std::size_t>(g)].picture, {42, 42},
                    {-kColumnWidth * 0.5f + 26, 0})
            .raycastTarget = false;
        engine::Text& name = makeLabel(row.object(), "Name", "", 19, {kNameWidth, kRowHeight - 8},
                                       {-kColumnWidth * 0.5f + 50 + kNameWidth * 0.5f, 0});
        name.shrinkToFit = true;
        for (int c = 0; c < 5; ++c)
            makeLabel(row.object(), kColumnNames[c], "", 21, {kCellWidth, kRowHeight - 8}, {cellX(c), 0}).shrinkToFit =
                true;
    }
    progress.rows = rows;
    makeButton(card, "Reset", "ui/trash", {110, 70}, {0, -295}, palette::stop).onClick.addCall(progress, "askReset");
    const Confirmation reset = confirmLayer(panel, progress, "confirmReset", "cancelReset");
    progress.resetConfirm = reset.layer;
    progress.txtResetQuestion = reset.question;
    progress.progressPanel = panel;
}

void limitPanel(engine::SceneObject& canvas, ParentsProgress& progress) {
    engine::SceneObject& panel = fullScreenCard(canvas, "LimitPanel", {860, 420});
    engine::SceneObject& card = *panel.findChild("Card");
    engine::Text& title = makeLabel(card, "Title", "", 42, {640, 60}, {0, 150});
    title.bold = true;
    progress.txtLimitTitle = title;
    makeButton(card, "Close", "ui/check", {84, 84}, {370, 150}, palette::go).onClick.addCall(progress, "closeLimit");
    makePicture(card, "Clock", "object/clock", {70, 70}, {-120, 75}).raycastTarget = false;
    engine::Text& today = makeLabel(card, "Today", "", 32, {400, 60}, {60, 75});
    progress.txtLimitToday = today;
    engine::SceneObject& choices = makeElement(card, "Choices", {800, 150}, {0, -80});
    const auto& minutes = PlayRecord::kLimitChoices;
    for (std::size_t i = 0; i < minutes.size(); ++i) {
        engine::Button& b = makeButton(choices, "Limit" + std::to_string(minutes[i]), "", {140, 130},
                                       {(static_cast<float>(i) - 2) * 155, 0}, engine::rgba8(170, 185, 205));
        engine::Text& text = makeLabel(b.object(), "Text", minutes[i] ? std::to_string(minutes[i]) + "′" : "",
                                       minutes[i] ? 56 : 26, {130, 110}, {0, 0}, engine::colors::white);
        text.bold = true;
        text.outline = true;
        text.shrinkToFit = true;
        b.onClick.addCall(progress, "chooseLimit", minutes[i]);
    }
    progress.limitChoices = choices;
    progress.limitPanel = panel;
}

void consentCardContent(engine::SceneObject& card, ParentsProgress& progress) {
    engine::Button& yes = makeButton(card, "Yes", "ui/check", {90, 90}, {-55, -5});
    engine::Button& no = makeButton(card, "No", "ui/cross", {90, 90}, {55, -5});
    yes.onClick.addCall(progress, "setConsent", true);
    no.onClick.addCall(progress, "setConsent", false);
    progress.consentYes = yes.object();
    progress.consentNo = no.object();
    engine::Text& state = makeLabel(card, "State", "", 26, {200, 44}, {0, -85});
    state.shrinkToFit = true;
    progress.txtConsentState = state;
}

}  // namespace tumbletop::parents
