/*
 * Plays one piece at a time and makes its picture move to the beat. A tap reaches onClickElement,
 * which swaps the clip and restarts the beat count; update turns elapsed time into beats, and
 * dance turns beats into a pose. CURRENT indexes the clips, tempos, buttons and rest places alike,
 * so those lists must share one order.
 */
#include "minigames/music/Game15_Music.h"

#include <cmath>
#include <numbers>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace tumbletop {

void Game15_Music::start() {
    audioSrc = getComponent<engine::AudioSource>();
    // A missing button still adds an entry, keeping restAt_ in step with buttons. It must be
    // filled before the first onClickElement, which already poses a picture.
    for (auto& button : buttons)
        restAt_.push_back(button ? engine::rectOf(button->object()).anchoredPosition() : glm::vec2(0));
    onClickElement(2);
}

void Game15_Music::update() {
    const bool playing = audioSrc && audioSrc->isPlaying();
    if (!playing) {
        if (dancing_) dance(CURRENT, 0);
        dancing_ = false;
        return;
    }
    dancing_ = true;
    const auto piece = static_cast<std::size_t>(CURRENT);
    const float bpm = piece < tempos.size() ? tempos[piece] : 0;
    // At 100 beats a minute, 0.3 s adds half a beat, the top of a hop. Only the remainder over two
    // beats, one full sway, becomes a float, so a long play does not coarsen the motion.
    beats_ += engine().time().deltaTime() * bpm / 60.0;
    dance(CURRENT, static_cast<float>(std::fmod(beats_, 2.0)));
}

void Game15_Music::dance(int piece, float beat) {
    if (piece < 0 || piece >= static_cast<int>(buttons.size()) || piece >= static_cast<int>(restAt_.size())) return;
    engine::Image* picture = buttons[static_cast<std::size_t>(piece)].get();
    if (!picture) return;
    // Up and down once a beat, leaning left on one beat and right on the next.
    const float wave = std::sin(std::numbers::pi_v<float> * beat);
    engine::rectOf(picture->object())
        .setAnchoredPosition(restAt_[static_cast<std::size_t>(piece)] + glm::vec2(0, kHop * std::abs(wave)));
    picture->transform().setLocalEulerAngles({0, 0, kSway * wave});
}

void Game15_Music::onClickElement(int numElement) {
    // Tapping the current piece lets it play on instead of restarting it.
    if (numElement == CURRENT) return;
    if (numElement < 0 || numElement >= static_cast<int>(musicList.size())) {
        engine().log().warning("Game15_Music: there is no piece " + std::to_string(numElement));
        return;
    }
    dance(CURRENT, 0);  // the last piece's picture stops where it began
    beats_ = 0;
    CURRENT = numElement;
    if (audioSrc) {
        audioSrc->stop();
        audioSrc->clip = musicList[static_cast<std::size_t>(numElement)];
        audioSrc->play();
    }
    for (auto& button : buttons)
        if (button) button->color = engine::Color(1, 1, 1, kDimmedAlpha);
    if (numElement < static_cast<int>(buttons.size()))
        if (auto& chosen = buttons[static_cast<std::size_t>(numElement)]) chosen->color = engine::colors::white;
}

void Game15_Music::describe(engine::TypeBuilder<Game15_Music>& t) {
    t.op("onClickElement", &Game15_Music::onClickElement);
    t.field("CURRENT", &Game15_Music::CURRENT);
    t.property("playing", [](const Game15_Music& m) {
        return m.audioSrc && m.audioSrc->isPlaying() ? m.audioSrc->clip.name : std::string();
    });
}

}  // namespace tumbletop
