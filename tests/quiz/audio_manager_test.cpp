// One sound player per quiz scene: a second one removes itself, and one
// from an unloaded scene no longer counts.
#include <gtest/gtest.h>

#include "tests/quiz/QuizWorld.h"

using tumbletop::AudioManager;
using tumbletop::testing::QuizWorld;

namespace {

TEST(AudioManager, ASecondInstanceRemovesItselfAndTheNextSceneGetsItsOwn) {
    QuizWorld q;
    q.loadTrueFalse();
    AudioManager* first = AudioManager::Instance.get();
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(first->soundEffectSource);
    EXPECT_FALSE(first->soundEffectSource->loop);

    engine::SceneObject& extra = q.engine().createObject("SecondAudioManager");
    extra.addComponent<AudioManager>();
    q->frame();
    EXPECT_EQ(AudioManager::Instance.get(), first);
    EXPECT_EQ(q->find("SecondAudioManager"), nullptr);

    q.loadMultipleChoice();
    AudioManager* next = AudioManager::Instance.get();
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->object().scene()->name(), "Game2");
    next->PlayWrongAnswer();
    EXPECT_EQ(q->sounds().back().clip, "sounds/sfx/wrong");
    EXPECT_EQ(q->sounds().back().objectPath, "AudioManager");
}

}  // namespace
