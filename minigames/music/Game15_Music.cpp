/*
 * Switches a single audio source between pieces and shows the choice through the buttons'
 * brightness. Scene start and button presses both go through onClickElement, so sound, CURRENT and
 * brightness change together.
 */
#include "minigames/music/Game15_Music.h"

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/ui/Graphic.h"

namespace tumbletop {

void Game15_Music::start() {
    audioSrc = getComponent<engine::AudioSource>();
    // CURRENT starts at 0, so 2 passes the repeat test in onClickElement; 0 would return there
    // without playing.
    onClickElement(2);
}

void Game15_Music::onClickElement(int numElement) {
    if (numElement == CURRENT) return;
    if (numElement < 0 || numElement >= static_cast<int>(musicList.size())) {
        engine().log().warning("Game15_Music: there is no piece " + std::to_string(numElement));
        return;
    }
    CURRENT = numElement;
    if (audioSrc) {
        audioSrc->stop();
        audioSrc->clip = musicList[static_cast<std::size_t>(numElement)];
        audioSrc->play();
    }
    // Dimming every button first means the previous choice need not be tracked.
    for (auto& button : buttons)
        if (button) button->color = engine::Color(1, 1, 1, kDimmedAlpha);
    if (numElement < static_cast<int>(buttons.size()))
        if (auto& chosen = buttons[static_cast<std::size_t>(numElement)]) chosen->color = engine::colors::white;
}

void Game15_Music::describe(engine::TypeBuilder<Game15_Music>& t) {
    t.op("onClickElement", &Game15_Music::onClickElement);
    t.field("CURRENT", &Game15_Music::CURRENT);
    t.property("playing", [](const Game15_Music& m) {
        // The clip's name is given only while it plays; otherwise the property is empty.
        return m.audioSrc && m.audioSrc->isPlaying() ? m.audioSrc->clip.name : std::string();
    });
}

}  // namespace tumbletop
