/*
 * Builds the music board: a row of picture buttons on cards under three notes, with a looping
 * player and the game component on one object. A single loop over the tunes makes each button and
 * fills the game's lists, so a button's number finds its own clip and tempo.
 */
#include "minigames/music/MusicScene.h"

#include <array>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "hub/SceneKit.h"
#include "minigames/music/Game15_Music.h"
#include "minigames/music/MusicTunes.h"

namespace tumbletop {

namespace {

constexpr engine::Color kBackground = engine::rgba8(190, 150, 240);
// Pale cards, so a dimmed picture reads as faded and the chosen one stands out.
constexpr std::array<engine::Color, 4> kCards = {engine::rgba8(255, 225, 230), engine::rgba8(255, 240, 200),
                                                 engine::rgba8(215, 245, 215), engine::rgba8(215, 235, 255)};

constexpr float kButton = 190;  // fits four across a 4:3 screen
// Cards are 220 wide, so 240 between centres leaves a gap of 20.
constexpr float kStep = 240;

}  // namespace

void buildMusicScene(engine::Engine& engine) {
    engine::SceneObject& canvas = createSkyCanvas(engine, kBackground);

    engine::SceneObject& board = makeElement(canvas, "MusicBoard", {4 * kStep, kButton + 60}, {0, -40});
    // The game's start looks for the player on its own object, so both belong on the board.
    board.addComponent<engine::AudioSource>().loop = true;
    auto& game = board.addComponent<Game15_Music>();

    for (int i = 0; i < 3; ++i) {
        engine::Image& note = makePicture(canvas, "Note" + std::to_string(i + 1), "music/note", {110, 110},
                                          {static_cast<float>(i - 1) * 190, 230 + (i == 1 ? 20.0f : 0.0f)});
        note.sprite = engine::silhouetteOf("music/note");
        note.color = engine::colors::white;
    }

    // Half of the three steps between four cards: centres fall at -360, -120, 120 and 360. Another
    // tune would need a new factor here and a fifth colour in kCards.
    const float first = -1.5f * kStep;
    for (std::size_t i = 0; i < music::kTunes.size(); ++i) {
        const float x = first + static_cast<float>(i) * kStep;
        const std::string n = std::to_string(i);
        makePanel(board, "Card" + n, glm::vec2(kButton + 30), {x, 0}, kCards[i], 60).raycastTarget = false;
        engine::Image& picture = makePicture(board, "Button" + n, music::kTunes[i].picture, glm::vec2(kButton), {x, 0});
        picture.raycastTarget = true;
        engine::Button& button = picture.object().addComponent<engine::Button>();
        button.targetGraphic = picture;
        // The call goes by name, which must match the op registered in Game15_Music::describe.
        button.onClick.addCall(game, "onClickElement", static_cast<int>(i));
        game.buttons.push_back(picture);
        game.musicList.push_back(engine.resources().loadClip(music::kTunes[i].clip));
        game.tempos.push_back(music::kTunes[i].bpm);
    }

    addExitButton(canvas);
}

}  // namespace tumbletop
