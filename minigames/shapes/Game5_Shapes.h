#pragma once
// Shapes: eight picture cards and, on a card of its own, the silhouette of
// one of them. The child taps the picture that matches the shape; a right tap
// fills the bar and deals eight new pictures, a wrong tap wobbles the card and
// takes a little from the bar. A full bar wins. Nothing is stored.
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/render/Color.h"
#include "engine/render/Sprite.h"

namespace engine {
class AudioSource;
class Image;
}  // namespace engine

namespace tumbletop {

class Game5_Shapes : public engine::ComponentOf<Game5_Shapes> {
public:
    static constexpr int _TOTAL_ELEMENTS = 44;
    static constexpr int _GAME_ELEMENTS = 8;
    static constexpr float kRightStep = 0.3f;
    static constexpr float kWrongStep = 0.1f;

    // Scene content: the pictures and their shapes, index for index; the
    // buttons are the children "1" ... "8" of touch_list, each showing its
    // picture on an "Icon" image.
    std::vector<engine::Sprite> _elements_texture;
    std::vector<engine::Sprite> _elements_sprite;
    engine::Ref<engine::SceneObject> WinLayer;
    engine::Ref<engine::SceneObject> touch_list;
    engine::Ref<engine::SceneObject> selectedElementBack;  // the target, with an image
    engine::Ref<engine::Image> progress;
    engine::AudioClip soundAcierto;
    engine::AudioClip soundFallo;
    engine::AudioClip soundComplete;
    engine::AudioClip soundSalir;
    engine::Color shownColor{1, 1, 1, 1};  // the target's colour once shown (a silhouette takes its tint)

    // State.
    bool STOP_GAME = true;
    int _CURRENT_ELEMENT = 0;
    std::vector<int> array_random;    // a permutation of the elements; the first eight are dealt
    std::vector<int> array_random12;  // a permutation of the buttons; the first is the target
    engine::Ref<engine::AudioSource> audioSrc;

    Game5_Shapes();

    void onClickElement(int numElement);
    engine::Routine init(float time);
    engine::Routine openWinLayer(float time);

    // The element on each button (-1 while hidden) and the target's element.
    std::vector<int> shownElements() const;
    int targetElement() const;

    static void describe(engine::TypeBuilder<Game5_Shapes>& t);

protected:
    void start() override;

private:
    engine::SceneObject* buttonNamed(int number) const;  // the child named number, 1..8
    engine::Image* pictureOf(int button) const;
    engine::Image* targetImage() const;
    void play(const engine::AudioClip& clip);
};

}  // namespace tumbletop
