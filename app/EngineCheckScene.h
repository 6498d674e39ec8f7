#pragma once
// "EngineCheck": a small scene of the app itself, with a button, a label,
// a sound, a timed routine and a stored value. It shows that a build runs
// (headless or on the desktop) without any game module, and gives the
// end-to-end tests of the script driver something stable to drive.
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/ui/Graphic.h"

namespace tumbletop {

class EngineCheck : public engine::ComponentOf<EngineCheck> {
public:
    static constexpr const char* kSceneName = "EngineCheck";
    static constexpr int kBuildIndex = 99;
    static constexpr const char* kFlagKey = "ENGINE_CHECK_FLAG";

    int clicks = 0;
    bool flagRaised = false;
    std::vector<int> rolls;  // dice throws from the engine's shared generator
    engine::Ref<engine::Text> label;
    engine::AudioClip clickSound;

    void countClick();
    void setClicks(int count);
    void rollDice();
    // Raises the flag after `seconds` of game time and stores it.
    engine::Routine raiseFlagAfter(float seconds);

    static void describe(engine::TypeBuilder<EngineCheck>& t);

protected:
    void start() override { showClicks(); }

private:
    void showClicks();
};

void registerEngineCheckScene(engine::Engine& engine);

}  // namespace tumbletop
