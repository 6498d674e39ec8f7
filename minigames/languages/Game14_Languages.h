#pragma once
// Vocabulary in six languages: the child picks a category, ten of its pictures
// are laid out, and the game names one at a time, written in capitals in the
// current language and spoken. The right picture grows, flies to the middle
// and vanishes; a wrong one wobbles. Ten right answers win.
#include <array>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/render/Sprite.h"

namespace engine {
class AudioSource;
class Text;
}  // namespace engine

namespace tumbletop {

class Game14_Languages : public engine::ComponentOf<Game14_Languages> {
public:
    static constexpr int _GAME_ELEMENTS = 10;
    static constexpr int kCategories = 8;
    static constexpr int kLanguages = 6;
    using Words = std::array<std::string, kLanguages>;  // English, Spanish, French, German, Portuguese, Italian

    // Scene content: for category k (1..8) at index k - 1, its pictures and,
    // entry for entry, its words (categories 3 and 4 write a blank).
    std::array<std::vector<engine::Sprite>, kCategories> _textures_cat;
    std::array<std::vector<Words>, kCategories> _array_categoria;
    engine::Ref<engine::SceneObject> WinLayer;
    engine::Ref<engine::SceneObject> MenuCategory;
    engine::Ref<engine::SceneObject> touch_list;  // children "1" ... "10", each with an "imagen" image
    engine::Ref<engine::Text> element_text;
    engine::Ref<engine::SceneObject> board;
    engine::AudioClip soundAcierto;
    engine::AudioClip soundFallo;
    engine::AudioClip soundComplete;

    // State. Locked until a category is chosen (and between words).
    bool STOP_GAME = true;
    int _CURRENT_ELEMENT = 0;
    int _COUNT = 0;
    int CATEGORIA = 1;
    int language = 1;  // the language index in use, 1..6
    std::vector<int> array_random;
    std::vector<int> array_random12 = std::vector<int>(_GAME_ELEMENTS, 0);
    std::vector<engine::AudioClip> arraySonidoElements;
    engine::Ref<engine::AudioSource> audioSrc;

    void init(int num_categoria);
    void onClickElement(int numElement);
    void onClickPlayName();
    engine::Routine nextElement(float time);
    engine::Routine ScaleOverTime(float time, engine::Ref<engine::SceneObject> obj, glm::vec3 destinationScale,
                                  bool active);
    engine::Routine openWinLayer(float time);

    // The word of entry `index` of the chosen category in the language in use, as written.
    std::string word(int index) const;
    // The picture at each position, empty once it has flown away.
    std::vector<std::string> shownPictures() const;

    static void describe(engine::TypeBuilder<Game14_Languages>& t);

protected:
    void start() override;

private:
    engine::SceneObject* position(int numElement) const;  // the child named numElement + 1
    void play(const engine::AudioClip& clip);
};

}  // namespace tumbletop
