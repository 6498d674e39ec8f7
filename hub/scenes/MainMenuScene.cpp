// The main menu: the sixteen picture buttons, the language flags, the
// difficulty, parental and exit buttons, and the menu's dialogs.
#include <algorithm>
#include <array>
#include <cmath>

#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "hub/GameHelper.h"
#include "hub/HubScenes.h"
#include "hub/MainMenu.h"
#include "hub/MenuButtons.h"
#include "hub/SceneKit.h"
#include "hub/scenes/MenuParts.h"

namespace tumbletop {

namespace {

// `numberGame` is the argument that the button passes to loadGame; 0 stands for the quiz, whose
// button also gets a name of its own.
struct MenuEntry {
    int numberGame;
    const char* picture;
};
// Reading order of the grid: the fifteen games, then the quiz duels.
constexpr std::array<MenuEntry, 16> kEntries = {{{1, "game/differences"},
                                                 {2, "game/xylophone"},
                                                 {3, "game/airhockey"},
                                                 {4, "game/odd_one_out"},
                                                 {5, "game/shapes"},
                                                 {6, "game/dots"},
                                                 {7, "game/patterns"},
                                                 {8, "game/math"},
                                                 {9, "game/maze"},
                                                 {10, "game/balls"},
                                                 {11, "game/paint"},
                                                 {12, "game/jump"},
                                                 {13, "game/patterns_math"},
                                                 {14, "game/languages"},
                                                 {15, "game/music"},
                                                 {0, "game/quiz"}}};

// Button i takes colour i % 8, so the sixteen buttons use each colour twice.
constexpr std::array<engine::Color, 8> kTileColors = {engine::rgba8(255, 138, 128), engine::rgba8(255, 183, 77),
                                                      engine::rgba8(255, 224, 102), engine::rgba8(129, 212, 120),
                                                      engine::rgba8(100, 200, 220), engine::rgba8(121, 160, 240),
                                                      engine::rgba8(186, 140, 230), engine::rgba8(244, 143, 200)};

// The grid shape that gives the biggest buttons in the space left by the bars.
struct GridShape {
    int columns;
    float cell;
};
// Tries each column count and keeps the one with the largest square cell, a cell being limited by
// the tighter of width and height. For 16 buttons in 1000 x 500, 4 columns give min(250, 125) =
// 125, 5 give 125, 6 give min(166.7, 166.7) = 166.7 and 8 give 125, so the result is 6 columns.
GridShape gridShapeFor(glm::vec2 area, int count) {
    GridShape best{4, 0};
    for (int columns : {4, 5, 6, 8}) {
        // Rounds up, so that a partly filled last row counts: 16 buttons in 5 columns need (16 +
        // 4) / 5 = 4 rows.
        int rows = (count + columns - 1) / columns;
        float cell = std::min(area.x / static_cast<float>(columns), area.y / static_cast<float>(rows));
        // A later shape must win by more than half a unit, so near ties keep the smaller number of
        // columns.
        if (cell > best.cell + 0.5f) best = {columns, cell};
    }
    // Capped only after the choice: a large area still gets its best-fitting shape, with cells no
    // bigger than 200.
    best.cell = std::min(best.cell, 200.0f);
    return best;
}

// Lays the buttons out row by row from the top left, in the order of kEntries, inside the area
// that the two bars and the side margins leave free.
void gameGrid(engine::SceneObject& canvas, MainMenu& menu) {
    glm::vec2 canvasSize = engine::rectOf(canvas).size();
    const float top = menu::kTopBarHeight;
    const float bottom = menu::kBottomBarHeight;
    glm::vec2 area(canvasSize.x - 2 * menu::kMargin, canvasSize.y - top - bottom);
    const int count = static_cast<int>(kEntries.size());
    GridShape shape = gridShapeFor(area, count);
    const int rows = (count + shape.columns - 1) / shape.columns;

    // The top bar is the taller one, so the grid's centre moves down by half the difference: (84 -
    // 150) * 0.5 = -33.
    engine::SceneObject& grid = makeElement(canvas, "Games", {area.x, area.y}, {0, (bottom - top) * 0.5f});
    // Positions step by the whole cell, so this leaves 18 units between neighbouring buttons.
    const float button = shape.cell - 18;
    for (int i = 0; i < count; ++i) {
        const int row = i / shape.columns;
        // The number of buttons really in this row. With 16 buttons in 6 columns the last row has
        // min(6, 16 - 12) = 4, which then stand at -1.5, -0.5, 0.5 and 1.5 cells.
        const int inRow = std::min(shape.columns, count - row * shape.columns);
        const int column = i % shape.columns;
        // Rows are centred, so a short last row sits in the middle.
        float x = (static_cast<float>(column) - static_cast<float>(inRow - 1) * 0.5f) * shape.cell;
        // Row 0 is the highest; three rows lie at 1, 0 and -1 cells from the grid's centre.
        float y = (static_cast<float>(rows - 1) * 0.5f - static_cast<float>(row)) * shape.cell;
        const MenuEntry& entry = kEntries[static_cast<std::size_t>(i)];
        std::string name = entry.numberGame == 0 ? "BtnQuiz" : "BtnGame" + std::to_string(entry.numberGame);
        engine::Button& b = makeButton(grid, name, entry.picture, glm::vec2(button), {x, y},
                                       kTileColors[static_cast<std::size_t>(i) % kTileColors.size()]);
        b.onClick.addCall(menu, "loadGame", entry.numberGame);
    }
}

// Builds two rows of the same size at the same offset, white cards and then flags. Both take their
// positions from flagX, so card k lies exactly behind flag k.
void languageFlags(engine::SceneObject& canvas, MainMenu& menu, engine::Engine& engine) {
    glm::vec2 canvasSize = engine::rectOf(canvas).size();
    // Between the exit button on the left and the two buttons on the right.
    const float left = menu::kMargin * 2 + menu::kBarButton;
    const float right = menu::kMargin * 3 + menu::kBarButton * 2;
    const float gap = 12;
    const float span = canvasSize.x - left - right - 2 * menu::kMargin;
    // The gaps come off the span first and the flags share the rest. A flag is at most 112, the
    // size of a bar button, and stays at 72 even where the row then becomes wider than the span.
    const float flag =
        std::clamp((span - gap * (MainMenu::kLanguageCount - 1)) / MainMenu::kLanguageCount, 72.0f, 112.0f);
    const float width = flag * MainMenu::kLanguageCount + gap * (MainMenu::kLanguageCount - 1);
    // Sideways, the row moves to the middle of the space between the unequal left and right
    // buttons. Vertically, it hangs from its top edge, so half a flag is added to bring its centre
    // level with the buttons; a flag of 112 ends up at exactly -kMargin.
    const glm::vec2 rowOffset((left - right) * 0.5f, -menu::kMargin - menu::kBarButton * 0.5f + flag * 0.5f);
    // `k` counts from 1, and the positions are symmetrical about the row's centre.
    auto flagX = [&](int k) {
        return (static_cast<float>(k - 1) - (MainMenu::kLanguageCount - 1) * 0.5f) * (flag + gap);
    };
    // An opaque card behind each flag, drawn first: a dimmed flag pales
    // towards white instead of taking the sky's blue through it.
    engine::SceneObject& cards = makeElement(canvas, "IdiomasBacking", {width, flag}, rowOffset, anchor::top);
    for (int k = 1; k <= MainMenu::kLanguageCount; ++k)
        makePanel(cards, "Card" + std::to_string(k), glm::vec2(flag), {flagX(k), 0}, engine::colors::white,
                  flag * 0.18f)
            .raycastTarget = false;
    engine::SceneObject& row = makeElement(canvas, "Idiomas", {width, flag}, rowOffset, anchor::top);
    for (int k = 1; k <= MainMenu::kLanguageCount; ++k) {
        const float x = flagX(k);
        engine::SceneObject& o = makeElement(row, "Flag" + std::to_string(k), glm::vec2(flag), {x, 0});
        o.addComponent<engine::RawImage>().texture = engine::picture("language/" + std::to_string(k));
        o.addComponent<engine::Button>().onClick.addCall(menu, "selectLanguageWithSound", k);
        // Flag picture, sound file and selectLanguageWithSound argument share the same `k` from 1;
        // only this array counts from 0.
        menu.arraySoundIdiomes[static_cast<std::size_t>(k - 1)] =
            engine.resources().loadClip("sounds/languages/" + std::to_string(k));
    }
    // The menu receives the flags' row alone, so changes to that row do not reach the white cards
    // behind it.
    menu.listaIdiomas = row;
}

void parentalButton(engine::SceneObject& canvas, MainMenu& menu) {
    // The callbacks hold a Ref and test it before each call, because the button and the menu
    // component belong to different objects.
    const menu::HeldLock lock = menu::heldLock(
        canvas, "BtnParental", "ParentalFill",
        [ref = engine::Ref<MainMenu>(menu)] {
            if (ref) ref->OnPointerDownParental();
        },
        [ref = engine::Ref<MainMenu>(menu)] {
            if (ref) ref->OnPointerUpParental();
        });
    // heldLock only builds the ring, empty; the menu takes it over here to show how long the lock
    // has been held.
    menu.parentalImage = lock.ring;
}

// Made after the game grid, so that it shows over the first row.
void parentalHint(engine::SceneObject& canvas, MainMenu& menu) {
    engine::SceneObject& hint = menu::heldLockHint(canvas, "ParentalHint");
    menu.parentalHint = hint;
    hint.setActive(false);
}

void exitButton(engine::SceneObject& canvas, MainMenu& menu) {
    engine::Button& b = makeButton(canvas, "BtnExitGame", "ui/exit", glm::vec2(menu::kBarButton),
                                   {menu::kMargin, -menu::kMargin}, palette::button, anchor::topLeft);
    // Exit has one flag for each destination; on the main menu itself only the one for leaving the
    // app is set.
    Exit& exit = b.object().addComponent<Exit>();
    exit.toMainMenu = false;
    exit.toExitApp = true;
    b.onClick.addCall(exit, "onTouchExit");
    // The menu keeps this object because showExitWhenClosed switches it on again after the
    // difficulty screen has closed.
    menu.btnExitGame = b.object();
}

}  // namespace

namespace menu {

// Builds the lock as a plate with a ring and an icon on it, and leaves the timing to the two
// callbacks. The result holds references into the scene, so it must not be used after the button
// is gone.
HeldLock heldLock(engine::SceneObject& canvas, const std::string& name, const std::string& ringName,
                  std::function<void()> onPress, std::function<void()> onRelease) {
    engine::SceneObject& o = makeElement(canvas, name, glm::vec2(kBarButton), {-kMargin, -kMargin}, anchor::topRight);
    engine::Image& back = o.addComponent<engine::Image>();
    back.color = palette::button;
    back.cornerRadius = kBarButton * 0.22f;
    auto& pointer = o.addComponent<engine::PointerEvents>();
    pointer.onPointerDown.add(std::move(onPress));
    pointer.onPointerUp.add(std::move(onRelease));
    engine::Image& ring = makeElement(o, ringName, glm::vec2(kBarButton - 16)).addComponent<engine::Image>();
    ring.color = engine::rgba8(255, 167, 38);
    // Half the side as corner radius turns the square into a disc: 96 units wide, radius 48.
    ring.cornerRadius = (kBarButton - 16) * 0.5f;
    ring.type = engine::ImageType::Filled;
    ring.fillMethod = engine::FillMethod::Radial360;
    ring.fillOrigin = 2;
    ring.setFillAmount(0);
    // Ring and icon let touches through, so that press and release both reach the PointerEvents on
    // the plate.
    ring.raycastTarget = false;
    makePicture(o, "Icon", "ui/lock", glm::vec2(kBarButton * 0.6f)).raycastTarget = false;
    return {o, ring};
}

// The bubble lines up with the lock's right edge and starts half a margin below it: the lock ends
// at -kMargin - 112, the hint begins at -1.5 * kMargin - 112. None of its pictures takes touches.
engine::SceneObject& heldLockHint(engine::SceneObject& canvas, const std::string& name) {
    engine::SceneObject& hint =
        makeElement(canvas, name, {220, 110}, {-kMargin, -kMargin * 1.5f - kBarButton}, anchor::topRight);
    makePanel(hint, "Bubble", {220, 110}, {0, 0}, palette::card, 30).raycastTarget = false;
    makePicture(hint, "Hand", "body/hand", {80, 80}, {-55, 0}).raycastTarget = false;
    makePicture(hint, "Timer", "ui/hourglass", {70, 70}, {50, 0}).raycastTarget = false;
    return hint;
}

}  // namespace menu

// The order of the calls is also the drawing order: bars and grid first, then the hint, then the
// dialogs, whose backdrops have to cover all the buttons made before them.
void buildMainMenuScene(engine::Engine& engine) {
    engine::SceneObject& canvas = createSkyCanvas(engine);

    engine::SceneObject& holder = engine.createObject("MainMenu");
    holder.addComponent<engine::AudioSource>();
    // The menu starts first, so the link labels follow the restored language.
    MainMenu& menu = holder.addComponent<MainMenu>();
    GameHelper& helper = holder.addComponent<GameHelper>();
    menu.soundTouch = engine.resources().loadClip("sounds/sfx/touch");

    exitButton(canvas, menu);
    languageFlags(canvas, menu, engine);
    // One margin to the left of the lock, which itself takes up the first margin and 112 units
    // from the right edge.
    menu::difficultyButton(canvas, menu, {-menu::kMargin * 2 - menu::kBarButton, -menu::kMargin});
    parentalButton(canvas, menu);
    gameGrid(canvas, menu);
    parentalHint(canvas, menu);
    menu::linkButtons(canvas, helper);

    menu::difficultyScreen(canvas, menu);
    menu::rateDialog(canvas, menu);
    menu::consentLayer(canvas, helper);
}

}  // namespace tumbletop
