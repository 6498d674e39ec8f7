#pragma once
// The music board: one button per piece on a single player; the chosen
// button bright, the others dimmed. The third piece plays when the scene
// opens. While a piece plays, its picture dances to its beat: a hop and a
// sway on every beat.
#include <glm/glm.hpp>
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
    std::vector<float> tempos;  // scene content: each piece's beats a minute, for its dance

    static constexpr float kDimmedAlpha = 0.5f;
    static constexpr float kHop = 18;  // screen pixels at the top of a beat
    static constexpr float kSway = 6;  // degrees either way

    void onClickElement(int numElement);

    static void describe(engine::TypeBuilder<Game15_Music>& t);

protected:
    void start() override;
    void update() override;
    bool animating() const override { return dancing_; }

private:
    void dance(int piece, float beat);  // beat 0 (or any whole one) is the picture at rest

    std::vector<glm::vec2> restAt_;  // each picture where the scene put it
    double beats_ = 0;
    bool dancing_ = false;
};

}  // namespace tumbletop
