#pragma once
// The screen a child meets once today's time limit is used up: a sleeping
// animal and a soft sound, nothing to read. A parent holds the lock (as on
// the menu) and answers one sum written out in words, which a pre-reader
// cannot do, by tapping one of four shuffled numbers; the right one lifts
// the limit until midnight and opens the parents' area, a wrong one just
// leads back to the sleeping animal.
#include <array>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/ui/Graphic.h"
#include "hub/HoldToOpen.h"

namespace tumbletop {

// "3 + 4" written out in the language (outside 1..6: Italian); a and b in 1..9.
std::string sumInWords(int a, int b, int idioma);

class RestScreen : public engine::ComponentOf<RestScreen> {
public:
    static constexpr int kChoices = 4;
    static constexpr float kHintSeconds = 2.5f;

    // Set in the scene.
    engine::Ref<engine::Image> lockFill;        // the ring on the lock
    engine::Ref<engine::SceneObject> hint;      // the hand shown after a press too short
    engine::Ref<engine::SceneObject> question;  // the sum, inactive until the lock opens
    engine::Ref<engine::Text> txtQuestion;
    engine::Ref<engine::SceneObject> answers;  // children "Answer1".."Answer4", each with a "Text"
    engine::AudioClip soundRest;
    engine::AudioClip soundTouch;
    engine::AudioClip soundWrong;

    // State.
    HoldToOpen gate;
    int a = 0, b = 0;
    std::array<int, kChoices> choices{};

    void OnPointerDownLock();
    void OnPointerUpLock();
    // The parent's answer: the number on button k (0..3).
    void answer(int k);

    static void describe(engine::TypeBuilder<RestScreen>& t);

protected:
    void start() override;
    void update() override;
    bool animating() const override { return gate.moving(); }  // the ring fills or drains

private:
    void askSum();
    void play(const engine::AudioClip& clip);
    engine::Routine hideHint();
};

}  // namespace tumbletop
