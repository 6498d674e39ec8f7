/*
 * Builds the scale game's screen and wires it to its Game8_Math. Each column gets a card from
 * buildScale and a piece from buildPiece, both storing what they make at the same index k in the
 * game's arrays, where the game later reads it. The mode layer covers them until one of its
 * buttons calls loadGame. Targets are left blank here, as loadGame fills them in.
 */
#include "minigames/scales/ScalesScene.h"

#include <optional>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "hub/DragHint.h"
#include "hub/SceneKit.h"
#include "minigames/scales/Game8_Math.h"
#include "minigames/scales/ScaleTargets.h"

namespace tumbletop {

namespace {

constexpr engine::Color kBackground = engine::rgba8(170, 215, 250);
constexpr engine::Color kScaleIdle = engine::rgba8(255, 205, 120);
constexpr engine::Color kPlate = engine::rgba8(255, 252, 240);
constexpr const char* kPictures[Game8_Math::kScales] = {"fruit/apple", "fruit/banana", "fruit/grape", "fruit/pear"};

// Four columns that fit a 4:3 screen (960 units wide) as well as 16:9.
constexpr float kColumn = 232;
constexpr glm::vec2 kScaleSize{220, 420};
constexpr float kScaleY = 0;  // clear of the exit button on a 4:3 screen
constexpr float kPiecesY = -274;  // above the bottom strip, a phone's gesture area
constexpr float kPiece = 112;

// Centres the four columns on 0: k = 0 to 3 gives -348, -116, 116 and 348. With cards 220 wide the
// outer edges lie at 458, inside the 480 of a 960-unit screen.
float columnX(int k) {
    return (static_cast<float>(k) - 1.5f) * kColumn;
}

void buildScale(engine::SceneObject& canvas, Game8_Math& game, int k) {
    const std::string n = std::to_string(k);
    engine::Image& frame = makePanel(canvas, "Scale" + n, kScaleSize, {columnX(k), kScaleY}, kScaleIdle, 34);
    frame.raycastTarget = false;
    engine::SceneObject& scale = frame.object();
    makePanel(scale, "Inside", kScaleSize - glm::vec2(24), glm::vec2(0), kPlate, 24).raycastTarget = false;

    engine::SceneObject& target = makeElement(scale, "Target", {200, 150}, {0, 130});
    // Child order matters: loadGame takes child 0 as the picture and child 1 as the label, so
    // nothing may be added before or between them.
    makePicture(target, "Picture", "", {76, 76}, {0, 38});
    engine::Text& label = makeLabel(target, "Number", "", 54, {204, 70}, {0, -34});
    label.bold = true;

    // The plate holds up to nine copies, three by three; the whole lower card takes the drop.
    engine::Image& plate = makePanel(scale, "Plate", {196, 196}, {0, -44}, engine::rgba8(235, 240, 250), 18);
    plate.raycastTarget = false;
    auto& layout = plate.object().addComponent<engine::GridLayoutGroup>();
    // Three cells of 60 and two gaps of 4 take 188 of the plate's 196.
    layout.cellSize = glm::vec2(60);
    layout.spacing = glm::vec2(4);
    layout.constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
    layout.constraintCount = 3;
    // The drop area reaches past the plate. Centred 64 below the card's middle, it runs from 81
    // above it to 209 below, so it stops just short of the card's lower edge at 210.
    auto& drop = plate.object().addComponent<engine::BoxCollider2D>();
    drop.size = {kScaleSize.x, 290};
    drop.offset = {0, -20};

    engine::Text& count = makeLabel(scale, "Count", "0", 52, {200, 60}, {0, -178}, engine::rgba8(90, 60, 160));
    count.bold = true;

    // The coloured background is the whole card, and the grid is the plate, whose children are
    // counted as copies; anything else placed in the plate would be counted too.
    game.fondoBascula[static_cast<std::size_t>(k)] = scale;
    game.objectiu[static_cast<std::size_t>(k)] = target;
    game.grid[static_cast<std::size_t>(k)] = plate.object();
    game.arrayTextResultados[static_cast<std::size_t>(k)] = count;
}

void buildPiece(engine::SceneObject& canvas, Game8_Math& game, int k) {
    const glm::vec2 home{columnX(k), kPiecesY};
    makePanel(canvas, "Slot" + std::to_string(k), glm::vec2(kPiece + 16), home, engine::rgba8(255, 255, 255, 170),
              (kPiece + 16) * 0.5f)
        .raycastTarget = false;
    const engine::Sprite sprite = engine::picture(kPictures[k]);
    // The object's name is what a drop compares, so it must come from pictureName and the same
    // sprite as arrayTexturas.
    engine::Image& piece = makePicture(canvas, Game8_Math::pictureName(sprite), kPictures[k], glm::vec2(kPiece), home);
    piece.object().addComponent<engine::BoxCollider2D>().size = glm::vec2(kPiece);
    game.piezas_mov[static_cast<std::size_t>(k)] = piece.object();
    game.arrayTexturas[static_cast<std::size_t>(k)] = sprite;
}

// Plain numbers, sums or differences: pictures and signs a child can read.
engine::SceneObject& modeLayer(engine::SceneObject& canvas, Game8_Math& game) {
    engine::SceneObject& layer = makeFilling(canvas, "GameModeLayer");
    // Clear, yet it keeps the scales behind from taking touches; the card says enough.
    layer.addComponent<engine::Image>().color = engine::rgba8(0, 0, 0, 0);
    // Below the home button on a 4:3 screen too.
    makePanel(layer, "Card", {880, 440}, {0, -10}, engine::rgba8(255, 250, 235), 44).raycastTarget = false;
    makePicture(layer, "Scale", "game/math", {120, 120}, {0, 130});
    struct Mode {
        int modo;
        const char* name;
        const char* picture;
        const char* caption;
        engine::Color color;
    };
    // The captions are samples, not targets; 0 is neither kModeSums nor kModeDifferences and so
    // draws plain numbers.
    const Mode modes[] = {{0, "BtnNumbers", "ui/star", "1 2 3", engine::rgba8(255, 183, 77)},
                          {kModeSums, "BtnSums", "ui/plus", "2 + 1", engine::rgba8(129, 212, 120)},
                          {kModeDifferences, "BtnDifferences", "ui/minus", "3 - 1", engine::rgba8(121, 160, 240)}};
    for (int i = 0; i < 3; ++i) {
        const Mode& m = modes[i];
        // Centres at -280, 0 and 280 with a width of 240 leave gaps of 40 and span 800 of the
        // card's 880.
        engine::Button& b =
            makeButton(layer, m.name, m.picture, {240, 220}, {(static_cast<float>(i) - 1) * 280, -60}, m.color);
        b.onClick.addCall(game, "loadGame", m.modo);
        if (engine::SceneObject* icon = b.object().findChild("Icon")) {
            engine::rectOf(*icon).setSize(glm::vec2(110));
            engine::rectOf(*icon).setAnchoredPosition({0, 30});
        }
        engine::Text& caption =
            makeLabel(b.object(), "Text", m.caption, 50, {230, 70}, {0, -62}, engine::colors::white);
        caption.bold = true;
        caption.outline = true;
    }
    return layer;
}

}  // namespace

void buildScalesScene(engine::Engine& engine) {
    engine::SceneObject& canvas = createGameCanvas(engine, kBackground);
    engine::SceneObject& gameObject = makeElement(canvas, "Scales", glm::vec2(0));
    auto& game = gameObject.addComponent<Game8_Math>();
    // On the same object as the game, whose start looks for it there; without it the game runs
    // silent.
    gameObject.addComponent<engine::AudioSource>();

    for (int k = 0; k < Game8_Math::kScales; ++k) buildScale(canvas, game, k);
    for (int k = 0; k < Game8_Math::kScales; ++k) buildPiece(canvas, game, k);
    // The closure holds a Ref and tests it on each call, so an empty one gives no route.
    engine::Ref<Game8_Math> ref(game);
    addDragHint(canvas).route = [ref]() -> std::optional<DragHint::Route> {
        return ref ? ref->hintRoute() : std::nullopt;
    };

    game.GameModeLayer = modeLayer(canvas, game);
    addExitButton(canvas);
    game.soundAcierto = engine.resources().loadClip("sounds/sfx/right");
    game.soundFallo = engine.resources().loadClip("sounds/sfx/wrong");
    game.soundWinIni = engine.resources().loadClip("sounds/sfx/goal");
    game.WinLayer = createResultOverlay(engine, canvas, true, "WinLayer");
}

}  // namespace tumbletop
