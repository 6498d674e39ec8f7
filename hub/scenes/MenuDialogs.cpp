// The main menu's difficulty button and screen, rate prompt, link buttons
// and consent layer.
#include <array>

#include "engine/ui/RectTransform.h"
#include "hub/GameHelper.h"
#include "hub/MainMenu.h"
#include "hub/SceneKit.h"
#include "hub/scenes/MenuParts.h"

namespace tumbletop::menu {

namespace {

// `button` and `menuPicture` are object names, the second for the stars on the menu's own button;
// `picture` is the icon on the difficulty screen.
struct Level {
    const char* button;
    const char* menuPicture;
    const char* picture;
    engine::Color color;
};
// The order carries meaning: entry i is reported as difficulty i + 1 and shows i + 1 stars, so
// easy must stay first and hard last.
constexpr std::array<Level, 3> kLevels = {{{"BtnFacil", "ImagenFacil", "ui/easy", engine::rgba8(129, 212, 120)},
                                           {"BtnMedio", "ImagenMedio", "ui/medium", engine::rgba8(255, 183, 77)},
                                           {"BtnDificil", "ImagenDificil", "ui/hard", engine::rgba8(255, 128, 118)}}};

// `count` stars side by side, centred in a new child.
engine::SceneObject& stars(engine::SceneObject& parent, std::string name, int count, float size, glm::vec2 offset) {
    // Slightly less than a star's width, so neighbours overlap by a tenth. Three stars of size 54
    // stand at -48.6, 0 and 48.6.
    const float step = size * 0.9f;
    engine::SceneObject& row = makeElement(parent, std::move(name), {step * static_cast<float>(count), size}, offset);
    for (int i = 0; i < count; ++i) {
        float x = (static_cast<float>(i) - static_cast<float>(count - 1) * 0.5f) * step;
        makePicture(row, "Star" + std::to_string(i + 1), "ui/star", glm::vec2(size), {x, 0});
    }
    return row;
}

// Returns the full-screen layer and not the card. Callers add their content to the layer, which
// places it from the screen's centre and over the card, and hiding the layer hides the whole
// dialog.
engine::SceneObject& dialogCard(engine::SceneObject& canvas, std::string name, glm::vec2 size) {
    engine::SceneObject& layer = makeFilling(canvas, std::move(name));
    // Dims the menu and keeps its buttons from being pressed behind the dialog.
    layer.addComponent<engine::Image>().color = palette::backdrop;
    makePanel(layer, "Card", size, {0, 0}, palette::card, 40);
    return layer;
}

// The icon sits in a square as high as the button at the left end, and the caption fills the rest.
// For 230 x 62 the icon's centre is at -84 and the caption, 158 wide, runs from -48 to 110.
// Returns the caption so that its owner can change the text later; the button itself comes back
// through `out`, which may be null.
engine::Text& captionedButton(engine::SceneObject& parent, std::string name, const char* picture, std::string text,
                              glm::vec2 size, glm::vec2 offset, engine::Color color, engine::Button** out) {
    engine::Button& b = makeButton(parent, std::move(name), "", size, offset, color);
    makePicture(b.object(), "Icon", picture, glm::vec2(size.y * 0.62f), {-size.x * 0.5f + size.y * 0.5f, 0});
    engine::Text& label = makeLabel(b.object(), "Text", std::move(text), size.y * 0.4f, {size.x - size.y - 10, size.y},
                                    {size.y * 0.5f, 0}, engine::colors::white);
    label.bold = true;
    label.outline = true;
    if (out) *out = &b;
    return label;
}

// Shows the menu's exit button again once the difficulty screen has closed.
void showExitWhenClosed(engine::Button& button, MainMenu& menu) {
    // Must be added after the call that may close the screen, since it tests whether the screen is
    // still active. If it is, the exit button stays as it was.
    button.onClick.add([ref = engine::Ref<MainMenu>(menu)] {
        if (!ref || !ref->diffultyScreen || ref->diffultyScreen->activeSelf()) return;
        if (ref->btnExitGame) ref->btnExitGame->setActive(true);
    });
}

}  // namespace

// Puts the pictures of all three levels on the same spot and hides none of them; they are told
// apart by the child names from kLevels.
engine::SceneObject& difficultyButton(engine::SceneObject& canvas, MainMenu& menu, glm::vec2 offsetFromTopRight) {
    engine::Button& b = makeButton(canvas, "BtnDificultad", "", glm::vec2(kBarButton), offsetFromTopRight,
                                   palette::button, anchor::topRight);
    const float star = kBarButton * 0.34f;
    stars(b.object(), kLevels[0].menuPicture, 1, kBarButton * 0.6f, {0, 0});
    stars(b.object(), kLevels[1].menuPicture, 2, kBarButton * 0.45f, {0, 0});
    // The hard level's stars form a triangle, not a row: each is about 38 wide, one 21 above the
    // centre and two 17 below it, 21 to either side.
    engine::SceneObject& hard = makeElement(b.object(), kLevels[2].menuPicture, glm::vec2(kBarButton));
    makePicture(hard, "Star1", "ui/star", glm::vec2(star), {0, star * 0.55f});
    makePicture(hard, "Star2", "ui/star", glm::vec2(star), {-star * 0.55f, -star * 0.45f});
    makePicture(hard, "Star3", "ui/star", glm::vec2(star), {star * 0.55f, -star * 0.45f});
    b.onClick.addCall(menu, "openDifficultyScreen", true);
    menu.btnDificultad = b.object();
    return b.object();
}

void difficultyScreen(engine::SceneObject& canvas, MainMenu& menu) {
    engine::SceneObject& screen = dialogCard(canvas, "DifficultyScreen", {860, 420});
    const glm::vec2 size{230, 280};
    // In the same order as kLevels, so that the loop can store each button in its own field of the
    // menu.
    std::array<engine::Ref<engine::SceneObject>*, 3> fields = {&menu.btnFacil, &menu.btnMedio, &menu.btnDificil};
    for (int i = 0; i < 3; ++i) {
        const Level& level = kLevels[static_cast<std::size_t>(i)];
        // The buttons stand at -260, 0 and 260, which leaves 30 between their 230-wide faces.
        engine::Button& b =
            makeButton(screen, level.button, "", size, {(static_cast<float>(i) - 1) * 260, -10}, level.color);
        makePicture(b.object(), "Icon", level.picture, {140, 140}, {0, 40});
        stars(b.object(), "Stars", i + 1, 54, {0, -80});
        // Veils the levels not chosen.
        engine::Image& veil =
            makePanel(b.object(), "disabled", size, {0, 0}, engine::rgba8(255, 255, 255, 150), size.x * 0.22f);
        // The veil covers the whole button, so it has to let touches through or a veiled level
        // could not be chosen.
        veil.raycastTarget = false;
        // Passes 1 for easy, 2 for medium and 3 for hard. The exit button's handler follows,
        // because it depends on what this call did.
        b.onClick.addCall(menu, "selectDifficulty", i + 1);
        showExitWhenClosed(b, menu);
        *fields[static_cast<std::size_t>(i)] = b.object();
    }
    // Centred near the card's top-right corner (430, 210), so the button reaches 20 units beyond
    // both edges.
    engine::Button& close = makeButton(screen, "BtnClose", "ui/check", {100, 100}, {400, 180}, palette::go);
    close.onClick.addCall(menu, "closeDifficultyScreen");
    showExitWhenClosed(close, menu);
    menu.diffultyScreen = screen;
    screen.setActive(false);
}

void rateDialog(engine::SceneObject& canvas, MainMenu& menu) {
    engine::SceneObject& dialog = dialogCard(canvas, "RateDialog", {780, 400});
    makePicture(dialog, "Picture", "ui/star", {110, 110}, {0, 120});
    engine::Text& question =
        makeLabel(dialog, "Text", "您的意见很重要，您愿意为这个应用评分吗？", 36, {700, 110}, {0, 10});
    // The menu keeps the question and both captions, so these Chinese texts are only what the
    // dialog starts with.
    menu.txtRateDialog = question;
    // captionedButton sets both pointers through its last parameter, before the click calls below
    // use them.
    engine::Button* yes = nullptr;
    engine::Button* no = nullptr;
    menu.txtRateYes =
        captionedButton(dialog, "BtnRateYes", "ui/thumbs_up", "是", {240, 100}, {-150, -120}, palette::go, &yes);
    menu.txtRateNo =
        captionedButton(dialog, "BtnRateNo", "ui/cross", "否", {240, 100}, {150, -120}, palette::stop, &no);
    yes->onClick.addCall(menu, "openLinkRateAndClose");
    no->onClick.addCall(menu, "closeRateDialog");
    menu.rateDialog = dialog;
    // The prompt is never opened by the menu (its code only hides it).
    dialog.setActive(false);
}

void linkButtons(engine::SceneObject& canvas, GameHelper& helper) {
    const glm::vec2 size{230, 62};
    const float y = kMargin;
    // Wide enough for three buttons of 230 and two gaps of 20, 730 in all; the buttons are centred
    // at -250, 0 and 250.
    engine::SceneObject& bar = makeElement(canvas, "Links", {3 * size.x + 40, size.y}, {0, y}, anchor::bottom);
    engine::Button* rate = nullptr;
    engine::Button* more = nullptr;
    engine::Button* share = nullptr;
    const engine::Color color = palette::skyDeep;
    // These captions and clicks belong to the helper, not to the menu, so the helper has to exist
    // before the bar is built.
    helper.txtRate = captionedButton(bar, "BtnRate", "ui/star", "评分", size, {-size.x - 20, 0}, color, &rate);
    helper.txtMoreGames = captionedButton(bar, "BtnMoreGames", "ui/plus", "更多游戏", size, {0, 0}, color, &more);
    helper.txtShare = captionedButton(bar, "BtnShare", "ui/loudspeaker", "分享", size, {size.x + 20, 0}, color, &share);
    rate->onClick.addCall(helper, "openLinkRate");
    more->onClick.addCall(helper, "openLinkLumora");
    share->onClick.addCall(helper, "shareGame");
}

void consentLayer(engine::SceneObject& canvas, GameHelper& helper) {
    engine::SceneObject& layer = dialogCard(canvas, "GDPRLayer", {820, 420});
    makePicture(layer, "Picture", "ui/privacy", {110, 110}, {0, 130});
    makeLabel(layer, "Text", "我们重视您和孩子的隐私。\n隐私信息在家长专区，您同意吗？", 36, {740, 130}, {0, 10});
    // Yes and no differ in colour, picture and word; the answer is kept and can be changed in the parents' area.
    engine::Button* accept = nullptr;
    engine::Button* refuse = nullptr;
    captionedButton(layer, "BtnAccept", "ui/check", "同意", {300, 110}, {-165, -130}, palette::go, &accept);
    captionedButton(layer, "BtnRefuse", "ui/cross", "不同意", {300, 110}, {165, -130}, palette::stop, &refuse);
    // Both answers go through the same method, and the argument alone tells consent from refusal.
    accept->onClick.addCall(helper, "closeGDPRdialog", true);
    refuse->onClick.addCall(helper, "closeGDPRdialog", false);
    // The helper holds the layer because it starts hidden and has to be opened from outside this
    // function.
    helper.GDPRLayer = layer;
    layer.setActive(false);
}

}  // namespace tumbletop::menu
