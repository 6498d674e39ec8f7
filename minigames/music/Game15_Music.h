#pragma once
// The music board: one button per piece on a single player; the chosen
// button bright, the others dimmed. The third piece plays when the scene
// opens.
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace engine {
class AudioSource;
class Image;
}  // namespace engine

namespace tumbletop {

class Game15_Music : public engine::ComponentOf<Game15_Music> {
public:
    int CURRENT = 0;
    std::vector<engine::Ref<engine::Image>> buttons;  // scene content, in the pieces' order
    std::vector<engine::AudioClip> musicList;         // scene content
    engine::Ref<engine::AudioSource> audioSrc;

    static constexpr float kDimmedAlpha = 0.5f;

    void onClickElement(int numElement);

    static void describe(engine::TypeBuilder<Game15_Music>& t);

protected:
    void start() override;
};

}  // namespace tumbletop
