/*
 * Builds the find-the-differences screen and connects it to the game component. The canvas comes
 * first, then the title, the board with two empty picture panels, the life bar and the score row;
 * after that the component is created and given references to them. Pictures for both sides are
 * composed here for every level, while the component picks the level and fills the panels when it
 * starts. Some of the layout is a contract with that component, such as the order of the score
 * marks and the board's touch zone.
 */
#include "minigames/differences/DifferencesScene.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/ui/RectTransform.h"
#include "hub/SceneKit.h"
#include "minigames/differences/DifferenceLevels.h"
#include "minigames/differences/Game1_Differences.h"

namespace tumbletop {

namespace {

constexpr engine::Color kBackground = engine::rgba8(255, 205, 120);
constexpr engine::Color kTray = engine::rgba8(255, 255, 255, 150);
constexpr engine::Color kLife = engine::rgba8(120, 210, 90);
constexpr engine::Color kMarkWaiting = engine::rgba8(90, 80, 110, 110);  // a dim star until found
constexpr float kBoardY = -10;

engine::Image& makeLifeBar(engine::SceneObject& canvas) {
    engine::Image& tray = makePanel(canvas, "LifeBar", {400, 76}, {-230, -290}, kTray, 38);
    makePicture(tray.object(), "Heart", "heart/red", {56, 56}, {-158, 0});
    makePanel(tray.object(), "Track", {300, 34}, {30, 0}, engine::rgba8(90, 80, 110, 90), 17);
    // Same size and place as the track and drawn over it, so the track shows wherever life has
    // been lost.
    engine::Image& life = makePanel(tray.object(), "Life", {300, 34}, {30, 0}, kLife, 17);
    // The filled type lets the game shorten the bar by its fill amount, from 1 down to 0, without
    // touching its size.
    life.type = engine::ImageType::Filled;
    life.fillMethod = engine::FillMethod::Horizontal;
    life.fillOrigin = 0;
    life.setFillAmount(1.0f);
    return life;
}

// Returns the tray because the game lights its children by index: the first find lights child 0.
// Anything added to the tray before the marks would shift them.
engine::SceneObject& makeScoreRow(engine::SceneObject& canvas) {
    engine::Image& tray = makePanel(canvas, "Marcador", {400, 76}, {230, -290}, kTray, 38);
    // Steps of 90 from -135 give -135, -45, 45 and 135, centred on the tray.
    for (int k = 0; k < 4; ++k) {
        engine::Image& mark = makePicture(tray.object(), "Mark" + std::to_string(k), "ui/star", {60, 60},
                                          {-135.0f + 90.0f * static_cast<float>(k), 0});
        mark.color = kMarkWaiting;
    }
    return tray.object();
}

}  // namespace

void buildDifferencesScene(engine::Engine& engine) {
    engine::SceneObject& canvas = createGameCanvas(engine, kBackground);
    addExitButton(canvas);

    // The text stays empty until the game starts and knows the language and the number to find.
    engine::Text& title = makeLabel(canvas, "txtFind", "", 50, {760, 90}, {0, -30}, engine::colors::white);
    engine::rectOf(title.object()).anchorMin = engine::rectOf(title.object()).anchorMax = anchor::top;
    title.bold = true;
    title.outline = true;
    engine::RectTransform& titleRect = engine::rectOf(title.object());
    // With the pivot at the top, the offset of -30 is measured to the title's upper edge, so the
    // position is set again once anchors and pivot are final.
    titleRect.pivot = anchor::top;
    titleRect.setAnchoredPosition({0, -30});

    // Wide enough to reach from the outer edge of one picture to the outer edge of the other. The
    // overlays are later placed in it at the same offsets as the panels.
    engine::SceneObject& board = makeElement(
        canvas, "board", {2 * Game1_Differences::kPictureOffset + kPictureSide, kPictureSide}, {0, kBoardY});
    // Only touches inside this zone are judged; one outside it costs no life.
    auto& zone = board.addComponent<engine::BoxCollider2D>();
    zone.size = engine::rectOf(board).size();
    engine::Image& left = makePanel(board, "imatgeLeft", glm::vec2(kPictureSide),
                                    {-Game1_Differences::kPictureOffset, 0}, engine::colors::white, 24);
    engine::Image& right = makePanel(board, "imatgeRight", glm::vec2(kPictureSide),
                                     {Game1_Differences::kPictureOffset, 0}, engine::colors::white, 24);

    engine::Image& life = makeLifeBar(canvas);
    engine::SceneObject& marcador = makeScoreRow(canvas);

    engine::SceneObject& gameObject = engine.createObject("Game1_Differences");
    gameObject.addComponent<engine::AudioSource>();
    auto& game = gameObject.addComponent<Game1_Differences>();

    engine::Button& help =
        makeButton(canvas, "HelpButton", "ui/hint", {112, 112}, {-24, -24}, palette::button, anchor::topRight);
    // Called by name, so it must match the operation the component registers in describe.
    help.onClick.addCall(game, "activeHelp");

    game.txtFind = title;
    game.life = life;
    game.board = board;
    game.marcador = marcador;
    game.imatgeLeft = left;
    game.imatgeRight = right;
    game.zonaTouchCollider = zone;
    // Both lists follow the table's order, so one index yields a matching pair, and the same level
    // number names its overlay.
    for (const DifferenceLevel& level : differenceLevels()) {
        game._imatgesLeft.push_back(leftPicture(level));
        game._imatgesRight.push_back(rightPicture(level));
    }
    game.soundTouch = engine.resources().loadClip("sounds/sfx/touch");
    game.soundOk = engine.resources().loadClip("sounds/sfx/right");
    game.soundFallo = engine.resources().loadClip("sounds/sfx/wrong");
    game.soundComplete = engine.resources().loadClip("sounds/sfx/coin");
    // The flag selects the winning or the losing overlay; the game activates the one it needs
    // after a delay.
    game.WinLayer = createResultOverlay(engine, canvas, true, "WinLayer");
    game.LoseLayer = createResultOverlay(engine, canvas, false, "LoseLayer");
}

}  // namespace tumbletop
