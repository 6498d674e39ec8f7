#pragma once
// Odd one out: a row of pictures, all of one category but one. The child taps
// the odd one; a right tap fills the bar and moves on to the next category, a
// wrong tap wobbles the picture and takes a little from the bar. A full bar
// wins. The buttons call onClickElement directly.
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/render/Sprite.h"

namespace engine {
class AudioSource;
class Image;
}  // namespace engine

namespace tumbletop {

class Game4_Different : public engine::ComponentOf<Game4_Different> {
public:
    static constexpr const char* kLevelKey = "GAME4_DIFF";

    // Scene content: the category list (cat1 ... cat14 at 0 ... 13) and the
    // picture buttons, each with an "Icon" image that shows its picture.
    std::vector<std::vector<engine::Sprite>> categories;
    std::vector<engine::Ref<engine::SceneObject>> listBtn;
    engine::Ref<engine::SceneObject> WinLayer;
    engine::Ref<engine::Image> progress;
    engine::AudioClip soundAcierto;
    engine::AudioClip soundFallo;
    engine::AudioClip soundComplete;
    engine::AudioClip soundSalir;

    // State.
    bool STOP_GAME = true;
    int _TOTAL_LEVELS = 14;
    int _LEVEL = 14;
    int POS_DIFERENT = 0;
    int oddCategory = -1;  // the category of the odd picture in this puzzle
    engine::Ref<engine::AudioSource> audioSrc;

    static constexpr float kRightStep = 0.3f;
    static constexpr float kWrongStep = 0.08f;

    void onClickElement(int numElement);
    engine::Routine init(float time);
    engine::Routine openWinLayer(float time);

    // The picture each button shows now (hidden ones as empty names).
    std::vector<std::string> shownPictures() const;

    static void describe(engine::TypeBuilder<Game4_Different>& t);

protected:
    void start() override;

private:
    engine::Image* pictureOf(std::size_t button) const;
    int drawOddCategory();
    void play(const engine::AudioClip& clip);
};

}  // namespace tumbletop
