#pragma once
// The multiple-choice duel, a tug of war: one question of
// "Question/Ques2.csv" with options A–D for both sides, a 10-second countdown
// per question. The computer (left) and the child (right) answer the same
// question; the child's answer is judged with a sound and an animation, and
// only then are the scores checked for a side at five points.
#include <map>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Slider.h"
#include "quiz/QuestionFile.h"

namespace tumbletop {

class QuizManager2 : public engine::ComponentOf<QuizManager2> {
public:
    // Set by the scene.
    engine::Ref<engine::Text> QuestionText;
    engine::Ref<engine::Text> OptionA, OptionB, OptionC, OptionD;
    engine::Ref<engine::Button> LA, LB, LC, LD;  // the computer's; the duel adds no handler to them
    engine::Ref<engine::Button> RA, RB, RC, RD;
    engine::Ref<engine::Text> Score_L, Score_R;
    engine::Ref<engine::Slider> LeftProgressBar, RightProgressBar;
    engine::Ref<engine::SceneObject> tugWar;
    engine::Ref<engine::Text> CountdownText;
    engine::Ref<engine::Animator> CountdownAnimator;
    engine::Ref<engine::Animator> AnswerAnimator;
    engine::Ref<engine::Text> resultText, contentText;
    engine::Ref<engine::SceneObject> gameOverPanel, starterPanel;

    int SL = 0;
    int SR = 0;
    std::vector<QuestionFile::Record> questions;
    QuestionFile::Record currentQuestion;
    // Draws the next record: its own generator, seeded from the engine when the
    // component wakes. Tests fix the order with `random.seed(n)`.
    engine::Random random;
    int questionCount = 0;  // questions drawn since the component was created
    bool leftAnswered = false;
    bool rightAnswered = false;
    // Each option button's look as the scene starts; keys identify the buttons, never dereferenced.
    std::map<const engine::Button*, engine::Sprite> initialSprites;
    std::map<const engine::Button*, engine::SpriteState> initialSpriteStates;

    // Bound to the scene's buttons.
    void initGame();
    void pause();
    void resume();
    void RestartGame();
    void Menu();

    void LoadCSV();
    void SaveInitialSprites();
    void SaveInitialSprite(engine::Button* button);
    void DisplayRandomQuestion();
    void refreshUI();
    void ResetOptionColors();
    void ResetButtonSprites();
    void ResetButtonSprite(engine::Button* button);
    void EnableButtons(bool enable);
    void CheckAnswer(char option, bool isLeft);
    void HighlightCorrectAnswer(char correctAnswer);
    void EndGame();

    engine::Routine SimulateLeftAnswer(float delay);
    engine::Routine StartCountdown();
    engine::Routine FadeInQuestion();
    engine::Routine PlayAnimationAndProceed(std::string triggerName, char correctAnswer);

    static void describe(engine::TypeBuilder<QuizManager2>& t);

protected:
    void awake() override;
    void start() override;

private:
    // The first character of field 5, or '\0' when there is none.
    char correctLetter() const;
    std::string field(std::size_t i) const;
    std::vector<engine::Ref<engine::Button>> optionButtons() const;  // LA..LD, RA..RD
    engine::Text* optionText(char letter) const;
    engine::Button* leftButton(char letter) const;
    void colourWithBrand(engine::Text& text);

    engine::RoutineHandle countdown_;
    engine::RoutineHandle leftAnswer_;
};

}  // namespace tumbletop
