/*
 * Builds the odd-one-out screen and hands its parts to the game component, which does the rest
 * once it starts. The order of two lists carries meaning: buttons are added to the game in the
 * order of the index they send when tapped, and categories in the order that isExcludedPair and
 * the stored level count in.
 */
#include "minigames/different/DifferentScene.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/ui/RectTransform.h"
#include "hub/SceneKit.h"
#include "minigames/different/DifferentCategories.h"
#include "minigames/different/Game4_Different.h"

namespace tumbletop {

namespace {
constexpr engine::Color kBackground = engine::rgba8(190, 160, 240);
constexpr engine::Color kTray = engine::rgba8(220, 205, 248);  // opaque: filled without blending
constexpr engine::Color kBar = engine::rgba8(255, 170, 60);
constexpr int kButtons = 4;
constexpr float kLargestCard = 240;
constexpr float kGap = 28;
constexpr float kMargin = 40;
}  // namespace

void buildDifferentScene(engine::Engine& engine) {
    engine::SceneObject& canvas = createSkyCanvas(engine, kBackground);
    addExitButton(canvas);

    engine::SceneObject& gameObject = engine.createObject("Game4_Different");
    // The game's start looks for the audio source on its own object, so both belong here.
    gameObject.addComponent<engine::AudioSource>();
    auto& game = gameObject.addComponent<Game4_Different>();

    game.progress = makeProgressBar(canvas, "Progress", {560, 64}, {-20, -48}, anchor::top, kBar);

    // The cards fill the width of the screen, up to a size that leaves room above and below.
    const float width = engine::rectOf(canvas).size().x;
    // Five gaps are taken off, three between the cards and one at each end inside the tray. A
    // canvas 1000 wide gives (1000 - 80 - 140) / 4 = 195; one 1280 wide would give 265 and is held
    // at 240.
    const float card = std::min(kLargestCard, (width - 2 * kMargin - (kButtons + 1) * kGap) / kButtons);
    const float rowWidth = kButtons * card + (kButtons - 1) * kGap;
    engine::Image& tray = makePanel(canvas, "Row", {rowWidth + 2 * kGap, card + 2 * kGap}, {0, -20}, kTray, 40);
    tray.raycastTarget = false;
    for (int i = 0; i < kButtons; ++i) {
        // Centres the row on the tray: with cards of 240 the row is 1044 wide and the card centres
        // lie at -402, -134, 134 and 402.
        const float x = -rowWidth * 0.5f + card * 0.5f + static_cast<float>(i) * (card + kGap);
        engine::Button& button = makeButton(tray.object(), "Button" + std::to_string(i + 1), "", glm::vec2(card),
                                            {x, 0}, engine::colors::white);
        // The game finds this image by the name "Icon". It starts clear so that no empty card
        // picture shows before the first puzzle is dealt.
        makePicture(button.object(), "Icon", "", glm::vec2(card * 0.78f)).color = engine::colors::clear;
        // The index sent must equal the button's place in listBtn, because onClickElement compares
        // it with POS_DIFERENT.
        button.onClick.addCall(game, "onClickElement", i);
        game.listBtn.emplace_back(button.object());
    }

    for (const PictureCategory& category : differentCategories()) {
        std::vector<engine::Sprite> pictures;
        for (const std::string& name : category.pictures) pictures.push_back(engine::picture(name));
        game.categories.push_back(std::move(pictures));
    }
    game.soundAcierto = engine.resources().loadClip("sounds/sfx/right");
    game.soundFallo = engine.resources().loadClip("sounds/sfx/wrong");
    game.soundComplete = engine.resources().loadClip("sounds/sfx/coin");
    game.soundSalir = engine.resources().loadClip("sounds/sfx/pop");
    game.WinLayer = createResultOverlay(engine, canvas, true, "WinLayer");
}

}  // namespace tumbletop
