/*
 * Builds the vocabulary game's scene: it loads the word table into the game component, then lays
 * out the word band, ten picture cards and the category menu that hides them at first. Buttons
 * reach the game by method name and number: a menu button calls init with a category from 1 to 8,
 * a card calls onClickElement with a position from 0 to 9. The order in which canvas children are
 * made decides what covers what, so the menu comes after the board and the result overlay last.
 */
#include "minigames/languages/LanguagesScene.h"

#include <algorithm>
#include <array>
#include <string>

#include "engine/art/WordTable.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "hub/SceneKit.h"
#include "minigames/languages/Game14_Languages.h"

namespace tumbletop {

namespace {

constexpr engine::Color kBackground = engine::rgba8(255, 190, 120);
constexpr engine::Color kBoard = engine::rgba8(255, 221, 183);  // opaque: filled without blending
constexpr engine::Color kWordBand = engine::rgba8(90, 70, 160);
constexpr engine::Color kMenuBack = engine::rgba8(255, 214, 150);
constexpr float kCard = 150;
constexpr float kGap = 26;

// One picture a child knows for each category, on the menu buttons (not the
// house of the exit button).
constexpr std::array<const char*, Game14_Languages::kCategories> kCategoryPictures = {
    "animal/elephant", "school/backpack", "letter/A",    "numeral/3",
    "ui/palette",      "body/hand",       "fruit/apple", "vehicle/car"};
// One colour for each column of the menu: with eight buttons the index wraps, so buttons 1 and 5
// share a colour.
constexpr std::array<engine::Color, 4> kMenuColors = {engine::rgba8(255, 140, 120), engine::rgba8(120, 200, 255),
                                                      engine::rgba8(150, 220, 120), engine::rgba8(200, 160, 255)};

// Fills the game's picture and word lists. If the file is missing or does not parse, the error is
// logged and the lists stay empty, but the scene is still built.
void fillTables(engine::Engine& engine, Game14_Languages& game) {
    const auto text = engine.resources().loadText("vocabulary/words.json");
    const engine::art::LogSink log = [&engine](std::string_view line) { engine.log().error(std::string(line)); };
    const auto table = text ? engine::art::WordTable::parse(*text, log) : std::nullopt;
    if (!table) {
        engine.log().error("Game14_Languages: no word table; the pictures stay empty");
        return;
    }
    for (const engine::art::WordCategory& category : table->categories()) {
        // Categories are numbered from 1 and the arrays from 0: category 3 goes into slot 2. The
        // number has to lie between 1 and kCategories.
        const auto k = static_cast<std::size_t>(category.number - 1);
        for (const engine::art::WordEntry& entry : category.entries) {
            // Both lists grow together, so one index gives a picture and its words; adding to only
            // one would shift every later pair.
            game._textures_cat[k].push_back(engine::picture(entry.picture));
            game._array_categoria[k].push_back(entry.words);
        }
    }
}

engine::SceneObject& categoryMenu(engine::SceneObject& canvas, Game14_Languages& game) {
    engine::SceneObject& menu = makeFilling(canvas, "MenuCategory");
    menu.addComponent<engine::Image>().color = kMenuBack;  // covers the board until a category is chosen
    constexpr float button = 200, gap = 24;  // four across a 4:3 screen, inside the safe margin
    for (int i = 0; i < Game14_Languages::kCategories; ++i) {
        // Columns are centred on -336, -112, 112 and 336 and rows on 72 and -152, the whole block
        // being moved down by 40.
        const int column = i % 4, row = i / 4;
        const glm::vec2 at((static_cast<float>(column) - 1.5f) * (button + gap),
                           (0.5f - static_cast<float>(row)) * (button + gap) - 40);
        engine::Button& b =
            makeButton(menu, "Category" + std::to_string(i + 1), kCategoryPictures[static_cast<std::size_t>(i)],
                       glm::vec2(button), at, kMenuColors[static_cast<std::size_t>(i) % kMenuColors.size()]);
        // Button i opens category i + 1, so kCategoryPictures must keep the order of the category
        // numbers.
        b.onClick.addCall(game, "init", i + 1);
    }
    return menu;
}

}  // namespace

void buildLanguagesScene(engine::Engine& engine) {
    engine::SceneObject& canvas = createSkyCanvas(engine, kBackground);

    engine::SceneObject& gameObject = engine.createObject("Game14_Languages");
    gameObject.addComponent<engine::AudioSource>();
    auto& game = gameObject.addComponent<Game14_Languages>();
    fillTables(engine, game);

    // The word to find on a band across the top, with the button that says it again.
    // As wide as the space between the exit button and the other edge allows.
    const float bandWidth = std::min(760.0f, engine::rectOf(canvas).size().x - 2 * (24 + 112 + 16));
    // The band is centred, so the room for the exit button is taken off both sides: a canvas 1000
    // wide gives 1000 - 304 = 696, and from 1064 on the limit of 760 holds.
    engine::Image& band = makePanel(canvas, "WordBand", {bandWidth, 120}, {0, 268}, kWordBand, 60);
    band.raycastTarget = false;
    // Narrower than the band and moved left to leave room for the speaker. At 760 the label runs
    // from -340 to 260 and the speaker from 270 to 370.
    engine::Text& word =
        makeLabel(band.object(), "element_text", "", 84, {bandWidth - 160, 110}, {-40, 0}, engine::colors::white);
    word.bold = true;
    word.outline = true;
    // Long words are made smaller than 84 instead of running under the speaker.
    word.shrinkToFit = true;
    engine::Button& speaker =
        makeButton(band.object(), "Speaker", "ui/speaker", {100, 100}, {bandWidth * 0.5f - 60, 0});
    speaker.onClick.addCall(game, "onClickPlayName");

    // Two rows of five cards on the board, which widens on wide screens.
    const glm::vec2 grid(5 * kCard + 4 * kGap, 2 * kCard + kGap);
    // The grid is 854 by 326; a gap's width on every side makes the board 906 by 378.
    engine::Image& board = makePanel(canvas, "board", grid + glm::vec2(2 * kGap), {0, -60}, kBoard, 40);
    board.raycastTarget = false;
    engine::SceneObject& list = makeElement(board.object(), "touch_list", grid);
    for (int i = 0; i < Game14_Languages::_GAME_ELEMENTS; ++i) {
        const int column = i % 5, row = i / 5;
        const glm::vec2 at((static_cast<float>(column) - 2) * (kCard + kGap),
                           (0.5f - static_cast<float>(row)) * (kCard + kGap));
        // Names count from 1 and the number passed to onClickElement from 0, so the card named 1
        // sends 0. The game finds a card again by adding one, and both must change together.
        engine::Button& b = makeButton(list, std::to_string(i + 1), "", glm::vec2(kCard), at, engine::colors::white);
        // 117 units inside a card of 150, which leaves a white rim. The game looks this child up
        // by its name to set the picture.
        makePicture(b.object(), "imagen", "", glm::vec2(kCard * 0.78f));
        b.onClick.addCall(game, "onClickElement", i);
    }

    addExitButton(canvas);
    engine::SceneObject& menu = categoryMenu(canvas, game);
    // The exit button stays reachable over the category menu.
    if (engine::SceneObject* exit = canvas.findChild("ExitButton")) exit->setSiblingIndex(-1);

    game.touch_list = list;
    game.element_text = word;
    game.board = board.object();
    game.MenuCategory = menu;
    game.soundAcierto = engine.resources().loadClip("sounds/sfx/right");
    game.soundFallo = engine.resources().loadClip("sounds/sfx/wrong");
    game.soundComplete = engine.resources().loadClip("sounds/sfx/coin");
    // Made after the exit button has been moved to the front, so the overlay lies over that button
    // too.
    game.WinLayer = createResultOverlay(engine, canvas, true, "WinLayer");
}

}  // namespace tumbletop
