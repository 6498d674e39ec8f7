/*
 * Builds the whole paint scene in code: the paper with the canvas and its line picture, the tool
 * columns on both sides, and the panels that cover them. Buttons are tied to the canvas, the game
 * and the palette dialog by operation name. The order of construction matters, because the helpers
 * take references to components made earlier and the picture panel reads the game's list of
 * pictures. The panels are added last and start inactive.
 */
#include "minigames/paint/PaintScene.h"

#include "engine/audio/AudioSource.h"
#include "engine/ui/Button.h"
#include "engine/ui/RasterImage.h"
#include "engine/ui/RectTransform.h"
#include "hub/SafeMargin.h"
#include "hub/SceneKit.h"
#include "minigames/paint/Game11_Paint.h"
#include "minigames/paint/PaintCanvas.h"
#include "minigames/paint/PaintPalette.h"
#include "minigames/paint/PaintToolbar.h"
#include "minigames/paint/PaletteDialog.h"

namespace tumbletop {

namespace {

constexpr engine::Color kBackground = engine::rgba8(255, 214, 170);
constexpr float kColumn = 150;  // width of each toolbar column

float screenWidthUnits(engine::SceneObject& canvas) {
    return engine::rectOf(canvas).size().x;
}

// A dim layer over the whole screen that closes its panel when tapped beside it.
engine::SceneObject& modalLayer(engine::SceneObject& canvas, std::string name) {
    engine::SceneObject& layer = makeFilling(canvas, std::move(name));
    engine::Image& dim = layer.addComponent<engine::Image>();
    dim.color = palette::backdrop;
    // The button gets no action here; each caller adds the operation that closes its own panel.
    auto& button = layer.addComponent<engine::Button>();
    button.targetGraphic = dim;
    return layer;
}

void addToolbar(engine::SceneObject& canvas, PaintCanvas& paint, PaintToolbar& bar) {
    const char* tools[] = {"ui/brush", "ui/eraser", "ui/fill"};
    // Paired by index with the pictures above, and with bar.toolButtons below.
    const char* ops[] = {"selectBrush", "selectEraser", "selectFill"};
    for (int i = 0; i < 3; ++i) {
        // Adding 3 skips the "ui/" prefix, so the first object is called "Tool_brush". The buttons
        // stand 98 units apart, at y -146, -244 and -342.
        engine::Button& b = makeButton(canvas, std::string("Tool_") + (tools[i] + 3), tools[i], {92, 92},
                                       {34, -146 - 98.0f * static_cast<float>(i)}, palette::button, anchor::topLeft);
        b.onClick.addCall(paint, ops[i]);
        bar.toolButtons[static_cast<std::size_t>(i)] = b.targetGraphic;
    }
    for (int i = 0; i < 3; ++i) {
        engine::Button& b = makeButton(canvas, "Size" + std::to_string(i + 1), "", {80, 80},
                                       {40, -444 - 84.0f * static_cast<float>(i)}, palette::button, anchor::topLeft);
        // The names count from 1 but the operation gets the index from 0, as setBrushSize expects.
        b.onClick.addCall(paint, "setBrushSize", i);
        // The dot shows the real size of the brush in interface units, 12, 28 or 56 across, and
        // all three fit in the button of 80. Half of d as corner radius makes it round.
        const float d = paint::kBrushRadii[static_cast<std::size_t>(i)] * 2;
        engine::Image& dot = makePanel(b.object(), "Dot", {d, d}, {0, 0}, palette::ink, d * 0.5f);
        // Presses on the dot must go to the button behind it.
        dot.raycastTarget = false;
        bar.sizeButtons[static_cast<std::size_t>(i)] = b.targetGraphic;
        bar.sizeDots[static_cast<std::size_t>(i)] = dot;
    }
}

engine::SceneObject& addPalettePanel(engine::SceneObject& canvas, PaintCanvas& paint,
                                     engine::SceneObject& paletteButton, PaletteDialog& dialog) {
    engine::SceneObject& layer = modalLayer(canvas, "PalettePanel");
    layer.getComponent<engine::Button>()->onClick.addCall(dialog, "ClosePalette");
    engine::Image& card = makePanel(layer, "Card", {760, 420}, {0, 0}, palette::card, 40);
    for (std::size_t i = 0; i < paint::kPalette.size(); ++i) {
        const auto& c = paint::kPalette[i];
        // Four columns and four rows centred on the card: colour 6 is in column 2 of row 1, at
        // (90, 45).
        const glm::vec2 at(-270.0f + 180.0f * static_cast<float>(i % 4), 135.0f - 90.0f * static_cast<float>(i / 4));
        engine::SceneObject& swatch = makeElement(card.object(), std::string("Color_") + c.name, {150, 78}, at);
        engine::Image& blob = swatch.addComponent<engine::Image>();
        blob.color = engine::rgba8(c.r, c.g, c.b);
        // Half of the swatch's height of 78, which rounds its ends fully.
        blob.cornerRadius = 39;
        auto& button = swatch.addComponent<engine::Button>();
        button.targetGraphic = blob;
        auto& press = swatch.addComponent<engine::PointerEvents>();
        // The colour is set when the finger goes down, not on the button's click. The index is the
        // position in kPalette, so the order of that table decides what each swatch selects.
        press.onPointerDown.addCall(paint, "setColor", static_cast<int>(i));
        swatch.addComponent<CloseColorDialog>().paletteButton = paletteButton;
    }
    layer.setActive(false);
    return layer;
}

// Needs game.listPaint filled already: both the number of rows and the thumbnails come from it,
// and pictures added later get no button.
engine::SceneObject& addPicturePanel(engine::SceneObject& canvas, Game11_Paint& game) {
    engine::SceneObject& layer = modalLayer(canvas, "PicturePanel");
    layer.getComponent<engine::Button>()->onClick.addCall(game, "closeChangeBackground");
    // Turns interface units into screen pixels, so that thumbnails are drawn at the resolution
    // they are shown in. At a scale of 1.5 the 170x128 thumbnail becomes 255x192 pixels.
    const float scale = engine::rectOf(canvas).transform().lossyScale().y;
    const int perRow = 5;
    // Rounds up, so a partly filled last row counts: 11 pictures give (11 + 4) / 5 = 3 rows and a
    // card 670 high.
    const int rows = (static_cast<int>(game.listPaint.size()) + perRow - 1) / perRow;
    engine::Image& card =
        makePanel(layer, "Card", {960, 40 + 210.0f * static_cast<float>(rows)}, {0, 0}, palette::card, 40);
    const glm::vec2 thumb{170, 128};
    for (std::size_t i = 0; i < game.listPaint.size(); ++i) {
        const int col = static_cast<int>(i) % perRow, row = static_cast<int>(i) / perRow;
        // The rows are centred on the card whatever their number. With 3 rows they lie at y 210, 0
        // and -210, so picture 7 (column 2, row 1) lands at (0, 0).
        const glm::vec2 at(-380.0f + 190.0f * static_cast<float>(col),
                           105.0f * static_cast<float>(rows - 1) - 210.0f * static_cast<float>(row));
        engine::Button& b =
            makeButton(card.object(), "Picture_" + game.listPaint[i].name, "", {180, 190}, at, engine::colors::white);
        // The operation receives the index into listPaint, so the list must keep its order after
        // the panel is built.
        b.onClick.addCall(game, "selectChangeBackground", static_cast<int>(i));
        engine::SceneObject& view = makeElement(b.object(), "Lines", thumb);
        auto& lines = view.addComponent<engine::RasterImage>();
        // Leaves the press to the button under the thumbnail.
        lines.raycastTarget = false;
        lines.raster = paint::rasteriseLines(game.listPaint[i], static_cast<int>(thumb.x * scale),
                                             static_cast<int>(thumb.y * scale), 4.0f);
    }
    layer.setActive(false);
    return layer;
}

engine::SceneObject& addSavingLayer(engine::SceneObject& canvas) {
    // Unlike modalLayer this one has no button, so tapping it does not close it.
    engine::SceneObject& layer = makeFilling(canvas, "LoadingLayout");
    layer.addComponent<engine::Image>().color = palette::backdrop;  // nothing under it is touched meanwhile
    // The first child carries the text the game sets, on the card behind the picture.
    engine::Image& card = makePanel(layer, "Text", {560, 480}, {0, -10}, engine::rgba8(92, 170, 235, 245), 48);
    // Touches pass through the card to the dim image of the layer, which stops them there.
    card.raycastTarget = false;
    engine::Text& text = card.object().addComponent<engine::Text>();
    text.text = "...";
    text.fontSize = 84;
    text.alignment = engine::TextAnchor::LowerCenter;
    text.color = engine::colors::white;
    text.bold = true;
    text.outline = true;
    makePicture(layer, "Picture", "ui/hourglass", {240, 240}, {0, 70});
    layer.setActive(false);
    return layer;
}

}  // namespace

void buildPaintScene(engine::Engine& engine) {
    engine::SceneObject& canvas = createGameCanvas(engine, kBackground);
    const float width = screenWidthUnits(canvas);
    // Leaves one column free on each side: a screen 1280 units wide gives paper of 980x690.
    const glm::vec2 paperSize{width - 2 * kColumn, 690};

    engine::Image& paper = makePanel(canvas, "Paper", paperSize, {0, 0}, engine::colors::white, 26);
    // Only the canvas element on the paper takes touches; the margin around it does not.
    paper.raycastTarget = false;
    // Taking 28 off each dimension leaves a margin of 14 units on every side.
    engine::SceneObject& paintObject = makeElement(paper.object(), "PaintCanvas", paperSize - glm::vec2(28));
    paintObject.setLayer(0);  // the palette moves it to 2 while it is open
    // PaintCanvas looks for this image when it makes its surface, and puts the paint layer in it.
    paintObject.addComponent<engine::RasterImage>();
    PaintCanvas& paint = paintObject.addComponent<PaintCanvas>();
    // The canvas plays fillSound through this source and stays silent without one.
    paintObject.addComponent<engine::AudioSource>();
    paint.fillSound = engine.resources().loadClip("sounds/sfx/pop");
    // Same parent and size as the canvas element, so the lines lie exactly over the paint.
    engine::SceneObject& linesObject = makeElement(paper.object(), "CapaSuperior", paperSize - glm::vec2(28));
    auto& lines = linesObject.addComponent<engine::RasterImage>();
    lines.raycastTarget = false;  // touches go through the lines to the canvas

    engine::SceneObject& gameObject = engine.createObject("Game11_Paint");
    Game11_Paint& game = gameObject.addComponent<Game11_Paint>();
    // Must come before addPicturePanel, which makes one button for each picture in this list.
    game.listPaint = paint::colouringBook();
    game.capaSuperior = lines;
    gameObject.addComponent<engine::AudioSource>();
    game.soundSaved = engine.resources().loadClip("sounds/sfx/win");
    game.soundFailed = engine.resources().loadClip("sounds/sfx/wrong");

    addExitButton(canvas);
    PaintToolbar& bar = gameObject.addComponent<PaintToolbar>();
    bar.canvas = paint;
    addToolbar(canvas, paint, bar);

    // The right column: palette, pictures, undo, clear, save.
    engine::Button& paletteButton =
        makeButton(canvas, "PaletteButton", "ui/palette", {116, 116}, {-kSafeMargin, -kSafeMargin}, palette::button, anchor::topRight);
    paletteButton.object().addComponent<engine::PointerEvents>();
    engine::Image& dot = makePanel(paletteButton.object(), "CurrentColor", {34, 34}, {38, -38}, palette::ink, 17);
    dot.raycastTarget = false;
    bar.currentColor = dot;
    // The dialog and its panel refer to each other: the component is made first, the panel's
    // button calls it, and modalBackground is set once the panel exists.
    PaletteDialog& dialog = paletteButton.object().addComponent<PaletteDialog>();
    dialog.canvas = paintObject;

    struct Action {
        const char* name;
        const char* picture;
        // A base pointer, because the table mixes operations of the game and of the canvas.
        engine::Component* target;
        const char* op;
        engine::Color color;
    };
    const Action actions[] = {
        {"PicturesButton", "ui/frame", &game, "onClickChangeBackground", palette::button},
        {"UndoButton", "ui/undo", &paint, "undo", palette::button},
        {"ClearButton", "ui/broom", &paint, "clear", palette::button},
        {"SaveButton", "ui/save", &game, "onClickSave", palette::go},
    };
    for (int i = 0; i < 4; ++i) {
        const Action& a = actions[i];
        // The column continues below the palette button in steps of 126, at y -164, -290, -416 and
        // -542.
        engine::Button& b = makeButton(canvas, a.name, a.picture, {108, 108},
                                       {-24, -164 - 126.0f * static_cast<float>(i)}, a.color, anchor::topRight);
        b.onClick.addCall(*a.target, a.op);
        // The toolbar needs the undo button itself. The name is compared as a std::string, since
        // comparing two const char* would compare addresses.
        if (a.target == &paint && std::string(a.op) == "undo") bar.undoButton = b;
    }

    game.panelImagenes = addPicturePanel(canvas, game);
    dialog.modalBackground = addPalettePanel(canvas, paint, paletteButton.object(), dialog);
    game.loadingLayout = addSavingLayer(canvas);
}

}  // namespace tumbletop
