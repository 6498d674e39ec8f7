#pragma once
// The true/false duel: the computer (left, the dog) and the child (right, the
// husky) race to five right answers. Each turn shows one record of
// "Question/Ques1.csv": a question for each side, and a shared 7-second
// countdown. The child's answer (or the end of the countdown) moves on to the
// next record at once; the computer answers each record at most once.
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "quiz/QuestionFile.h"

namespace tumbletop {

class QuizManager : public engine::ComponentOf<QuizManager> {
public:
    // Set by the scene.
    engine::Ref<engine::Text> Question_L, Question_R;
    engine::Ref<engine::Text> Score_L, Score_R;
    engine::Ref<engine::Text> resultText, contentText;
    engine::Ref<engine::Button> Yes_L, No_L, Yes_R, No_R;  // the left ones are never made interactable
    engine::Ref<engine::SceneObject> gameOverPanel, starterPanel;
    engine::Ref<engine::Text> CountdownText_L, CountdownText_R;
    engine::Ref<engine::Animator> CountdownAnimator_L, CountdownAnimator_R;
    engine::Ref<engine::Animator> DogAnimator, HuskyAnimator;
    engine::Ref<engine::SceneObject> DOG, HUSKY;

    int SL = 0;
    int SR = 0;
    std::vector<QuestionFile::Record> questions;
    QuestionFile::Record currentQuestion;
    // Draws the next record: its own generator, seeded from the engine when the
    // component wakes. Tests fix the order with `random.seed(n)`.
    engine::Random random;
    bool leftAnswered = false;
    bool rightAnswered = false;
    engine::RoutineHandle countdown;

    // Bound to the scene's buttons.
    void initGame();
    void pause();
    void resume();
    void RestartGame();
    void Menu();

    void LoadCSV();
    void DisplayRandomQuestion();
    void refreshUI();
    void CheckAnswer(bool isYes, bool isLeft);
    void EndGame();

    engine::Routine SimulateLeftAnswer(float delay);
    engine::Routine StartUnifiedCountdown();
    engine::Routine ResetDogWrongState();
    engine::Routine ResetHuskyWrongState();

    static void describe(engine::TypeBuilder<QuizManager>& t);

protected:
    void awake() override;
    void start() override;
    void lateUpdate() override;
    // Its interface follows the duel, whose timers are routines.
    bool animating() const override { return false; }

private:
    // Field i of the record on screen, trimmed; empty when the record has no such field.
    std::string answerField(std::size_t i) const;
    void showCountdown(int seconds);
    void declareWinner(bool left);
    engine::Routine resetWrongState(engine::Ref<engine::Animator> animator, std::string parameter);

    // Set once the duel has ended, so an answer the computer still had
    // pending cannot score behind the game-over panel.
    bool gameIsOver_ = false;
};

}  // namespace tumbletop
