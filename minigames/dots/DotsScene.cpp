/*
 * Builds the connect-the-dots scene and hands its parts to the game component. Both pictures and
 * the board share one centre and the side kPictureSide, so dots placed in picture units fall on
 * the picture's outline. What changes from level to level (sprites, dots, line positions, whether
 * the help button shows) is left to the game; only the fixed parts are set up here.
 */
#include "minigames/dots/DotsScene.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/render/Renderers.h"
#include "engine/ui/RectTransform.h"
#include "hub/SceneKit.h"
#include "minigames/dots/DotLevels.h"
#include "minigames/dots/DotTemplates.h"
#include "minigames/dots/Game6_Dots.h"

namespace tumbletop {

namespace {
constexpr engine::Color kBackground = engine::rgba8(255, 214, 150);
constexpr engine::Color kMuted = engine::rgba8(190, 206, 232);
constexpr engine::Color kLine = engine::rgba8(110, 70, 200);
// The picture sits below the progress bar, in the middle.
constexpr glm::vec2 kPictureCentre{0, -40};
}  // namespace

void buildDotsScene(engine::Engine& engine) {
    engine::SceneObject& canvas = createGameCanvas(engine, kBackground);
    // 560 + 60 = 620 units a side, which leaves 30 units of card round the picture on each edge.
    makePanel(canvas, "Card", glm::vec2(kPictureSide + 60), kPictureCentre, engine::colors::white, 40).raycastTarget =
        false;

    engine::SceneObject& gameObject = makeElement(canvas, "Dots", glm::vec2(kPictureSide), kPictureCentre);
    auto& game = gameObject.addComponent<Game6_Dots>();
    gameObject.addComponent<engine::AudioSource>();

    // Both lists are filled in the order of dotLevels(), since the game uses LEVEL - 1 as the
    // index into each and "Level" + LEVEL as the name of the dot template.
    for (const DotLevel& level : dotLevels()) {
        game._imatges.push_back(engine::picture(level.picture));
        game._imatgesSordos.push_back(engine::silhouetteOf(level.picture));
    }
    // Both images start without a picture name; loadLevel gives them their sprites.
    engine::Image& muted = makePicture(gameObject, "imatgeSordo", "", glm::vec2(kPictureSide));
    muted.color = kMuted;
    engine::Image& finished = makePicture(gameObject, "imatge", "", glm::vec2(kPictureSide));

    engine::SceneObject& lineObject = makeElement(gameObject, "Line", glm::vec2(0));
    auto& line = lineObject.addComponent<engine::LineRenderer>();
    line.width = 10;
    line.color = kLine;
    // One position for the first dot and one for the free end that follows the finger.
    line.setPositionCount(2);

    engine::SceneObject& board = makeElement(gameObject, "board", glm::vec2(kPictureSide));

    engine::Button& help = makeButton(canvas, "btnHelp", "ui/hint", {130, 130}, {-30, 30}, engine::rgba8(255, 240, 140),
                                      anchor::bottomRight);
    // The call goes by name, so it must match the one registered in Game6_Dots::describe.
    help.onClick.addCall(game, "activeHelp");
    // The touch area is the bulb as drawn: the button's pivot is its corner, the collider's the middle.
    auto& helpCollider = help.object().addComponent<engine::BoxCollider2D>();
    helpCollider.size = {130, 130};
    helpCollider.offset = engine::rectOf(help.object()).rect().center();
    // Hidden until loadLevel shows it, which happens at difficulty 2.
    help.object().setActive(false);

    engine::Image& bar = makeProgressBar(canvas, "Progress", {520, 44}, {0, -40});
    addExitButton(canvas);

    game.progress = bar;
    game.btnHelp = help.object();
    game.btnHelpCollider = helpCollider;
    game.board = board;
    game.imatge = finished;
    game.imatgeSordo = muted;
    game.lineRenderer = line;
    game.soundComplete = engine.resources().loadClip("sounds/sfx/goal");
    game.WinLayer = createResultOverlay(engine, canvas, true, "WinLayer");
}

}  // namespace tumbletop
