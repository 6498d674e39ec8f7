/*
 * Builds the shapes scene in code: a tray with a grid of card buttons and a target card beside it,
 * sized from the canvas width. The pictures start clear and without a sprite, because Game5_Shapes
 * fills them in when it deals. The rest hands the game component its element lists, objects,
 * colour and sounds. Child names and their order are part of the contract, since the game looks
 * its buttons and icons up by them.
 */
#include "minigames/shapes/ShapesScene.h"

#include <algorithm>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/ui/RectTransform.h"
#include "hub/SceneKit.h"
#include "minigames/shapes/Game5_Shapes.h"
#include "minigames/shapes/ShapeElements.h"

namespace tumbletop {

namespace {
constexpr engine::Color kBackground = engine::rgba8(110, 200, 210);
constexpr engine::Color kTray = engine::rgba8(172, 224, 229);  // opaque: filled without blending
constexpr engine::Color kTargetCard = engine::rgba8(255, 244, 200);
constexpr engine::Color kBar = engine::rgba8(250, 110, 150);
constexpr float kGap = 20;
constexpr float kMargin = 36;
constexpr float kLargestCard = 190;
}  // namespace

void buildShapesScene(engine::Engine& engine) {
    engine::SceneObject& canvas = createSkyCanvas(engine, kBackground);
    addExitButton(canvas);

    engine::SceneObject& gameObject = engine.createObject("Game5_Shapes");
    gameObject.addComponent<engine::AudioSource>();
    auto& game = gameObject.addComponent<Game5_Shapes>();
    game.progress = makeProgressBar(canvas, "Progress", {560, 64}, {-20, -48}, anchor::top, kBar);

    // Four columns of cards, then the target card one and a half cards wide.
    const float width = engine::rectOf(canvas).size().x;
    // The 5.5 is four cards plus a target of one and a half. A canvas 1024 wide gives (1024 - 72 -
    // 100 - 40) / 5.5, about 148; from 1257 on the limit of 190 holds.
    const float card = std::min(kLargestCard, (width - 2 * kMargin - 5 * kGap - 2 * kGap) / 5.5f);
    const float target = card * 1.5f;
    const glm::vec2 grid(4 * card + 3 * kGap, 2 * card + kGap);
    // With cards of 190 the grid is 820 wide, the target 285 and the tray 1205. The grid then
    // centres on -172.5 and the target on 440, which leaves three gaps between them.
    const float total = grid.x + 3 * kGap + target + 2 * kGap;
    const float gridX = -total * 0.5f + kGap + grid.x * 0.5f;
    const float targetX = total * 0.5f - kGap - target * 0.5f;

    makePanel(canvas, "Tray", {total, grid.y + 2 * kGap}, {0, -30}, kTray, 40).raycastTarget = false;
    engine::SceneObject& list = makeElement(canvas, "touch_list", grid, {gridX, -30});
    for (int i = 0; i < Game5_Shapes::_GAME_ELEMENTS; ++i) {
        const int column = i % 4, row = i / 4;
        // Offsets from the grid's centre: with cards of 190, i = 0 lands at (-315, 105) and i = 5
        // at (-105, -105).
        const glm::vec2 at((static_cast<float>(column) - 1.5f) * (card + kGap),
                           (0.5f - static_cast<float>(row)) * (card + kGap));
        // The name counts from 1, but the click argument below counts from 0, as onClickElement
        // expects.
        engine::Button& button =
            makeButton(list, std::to_string(i + 1), "", glm::vec2(card), at, engine::colors::white);
        makePicture(button.object(), "Icon", "", glm::vec2(card * 0.76f)).color = engine::colors::clear;
        button.onClick.addCall(game, "onClickElement", i);
    }

    engine::Image& back =
        makePanel(canvas, "TargetCard", glm::vec2(target), {targetX, -30}, kTargetCard, target * 0.2f);
    back.raycastTarget = false;
    engine::Image& shape = makePicture(back.object(), "selectedElementBack", "", glm::vec2(target * 0.8f));
    shape.color = engine::colors::clear;

    // Both lists grow in the same loop, which keeps picture and silhouette at the same index; the
    // game relies on that to pair them.
    for (const std::string& name : shapeElements()) {
        game._elements_texture.push_back(engine::picture(name));
        game._elements_sprite.push_back(engine::silhouetteOf(name));
    }
    game.touch_list = list;
    game.selectedElementBack = shape.object();
    game.shownColor = kSilhouetteColor;
    game.soundAcierto = engine.resources().loadClip("sounds/sfx/right");
    game.soundFallo = engine.resources().loadClip("sounds/sfx/wrong");
    game.soundComplete = engine.resources().loadClip("sounds/sfx/coin");
    game.soundSalir = engine.resources().loadClip("sounds/sfx/pop");
    game.WinLayer = createResultOverlay(engine, canvas, true, "WinLayer");
}

}  // namespace tumbletop
