/*
 * Runs each turn of the true/false duel as a link in a chain. DisplayRandomQuestion draws a
 * record, clears the answered flags and starts two routines, the countdown and the computer's
 * delayed answer. The child's click or the end of the countdown then draws the next record, while
 * CheckAnswer scores either side and looks for a winner. initGame has to run first, as it loads
 * the questions and wires the buttons; RestartGame begins again without repeating the wiring.
 */
#include "quiz/QuizManager.h"

#include "ads/AdEmpty.h"
#include "engine/core/Saturating.h"
#include "hub/PlayWatch.h"
#include "quiz/AudioManager.h"
#include "quiz/QuestionSource.h"

namespace tumbletop {

namespace {

constexpr int kCountdownSeconds = 7;
constexpr int kWinningScore = 5;
constexpr float kLeaderY = -199;
constexpr float kRestY = 10;

void setText(const engine::Ref<engine::Text>& label, const std::string& text) {
    if (engine::Text* t = label.get()) t->text = text;
}

void setInteractable(const engine::Ref<engine::Button>& button, bool interactable) {
    if (engine::Button* b = button.get()) b->interactable = interactable;
}

void placeAtY(const engine::Ref<engine::SceneObject>& object, float y) {
    if (engine::SceneObject* o = object.get()) {
        glm::vec3 p = o->transform().localPosition();
        p.y = y;
        o->transform().setLocalPosition(p);
    }
}

}  // namespace

void QuizManager::awake() {
    random = engine().makeRandom();
}

void QuizManager::start() {
    if (starterPanel) starterPanel->setActive(true);
}

void QuizManager::lateUpdate() {
    refreshUI();
}

void QuizManager::initGame() {
    if (starterPanel) starterPanel->setActive(false);
    LoadCSV();
    DisplayRandomQuestion();
    setInteractable(Yes_L, false);
    setInteractable(No_L, false);
    // The handlers test a Ref, so a click after the component is gone does nothing. They are
    // added, not replaced: running initGame twice would make one click count twice.
    engine::Ref<QuizManager> self(this);
    if (Yes_R)
        Yes_R->onClick.add([self] {
            if (self) self->CheckAnswer(true, false);
        });
    if (No_R)
        No_R->onClick.add([self] {
            if (self) self->CheckAnswer(false, false);
        });
}

void QuizManager::LoadCSV() {
    engine::Engine& e = engine();
    const std::string path = quiz::packagedQuestionPath(e, "Question/Ques1.csv");
    e.log().info("Loading CSV from path: " + path);
    QuestionFile::ReadResult read;
    if (quiz::isUrl(path)) {
        read = quiz::fetchQuestions(e, path, QuestionFile::Kind::TrueFalse);
    } else {
        read = quiz::readQuestions(e, path, QuestionFile::Kind::TrueFalse);
    }
    e.log().info("CSV content: " + read.contentText);
    questions = std::move(read.records);
}

std::string QuizManager::answerField(std::size_t i) const {
    // Fields 0 to 3 are the left question, left answer, right question and right answer. Trimming
    // lets "T " still equal "T".
    return i < currentQuestion.size() ? QuestionFile::trim(currentQuestion[i]) : std::string{};
}

void QuizManager::DisplayRandomQuestion() {
    if (questions.empty()) {
        LoadCSV();
        if (questions.empty()) {
            engine().log().info("No more questions.");
            EndGame();
            return;
        }
    }
    // The upper bound is the size itself, so the draw must exclude it: 3 records give 0, 1 or 2.
    // Erasing the record below keeps it from being drawn again until the file is reloaded.
    const int index = random.range(0, static_cast<int>(questions.size()));
    currentQuestion = questions[static_cast<std::size_t>(index)];
    setText(Question_L, answerField(0));
    setText(Question_R, answerField(2));
    engine().log().info("Question_L: " + answerField(0) + ", Answer_L: " + answerField(1));
    engine().log().info("Question_R: " + answerField(2) + ", Answer_R: " + answerField(3));
    questions.erase(questions.begin() + index);
    leftAnswered = false;
    rightAnswered = false;
    // Without this the old countdown would run on beside the new one and cut the next turn short.
    // When the countdown itself made this call, it returns straight afterwards.
    stopRoutine(countdown);
    startRoutine(SimulateLeftAnswer(-1), "SimulateLeftAnswer");
    countdown = startRoutine(StartUnifiedCountdown(), "StartUnifiedCountdown");
}

void QuizManager::showCountdown(int seconds) {
    const bool finalThree = seconds <= 3;
    for (const auto& label : {CountdownText_L, CountdownText_R}) {
        if (engine::Text* t = label.get()) {
            t->text = std::to_string(seconds);
            t->color = finalThree ? engine::colors::red : engine::colors::white;
        }
    }
    for (const auto& animator : {CountdownAnimator_L, CountdownAnimator_R}) {
        if (engine::Animator* a = animator.get()) {
            a->setBool("IsCountdownFinalThree", finalThree);
            a->setBool("CountdownFinalThreeEnd", !finalThree);
        }
    }
}

engine::Routine QuizManager::StartUnifiedCountdown() {
    for (int t = kCountdownSeconds;; --t) {
        if (t <= 0) {
            setText(CountdownText_L, "0");
            setText(CountdownText_R, "0");
            DisplayRandomQuestion();  // the right side gets nothing for this turn
            co_return;
        }
        showCountdown(t);
        engine().log().info("Countdown: " + std::to_string(t));
        co_await engine::wait::seconds(1);
    }
}

engine::Routine QuizManager::SimulateLeftAnswer(float delay) {
    // A negative delay asks for a random one, which ends well inside the 7-second turn. Drawing
    // from the engine's generator leaves `random` untouched, so its seed alone decides the
    // question order.
    if (delay < 0) delay = engine().random().range(1.0f, 3.0f);
    co_await engine::wait::seconds(delay);
    if (leftAnswered || gameIsOver_) co_return;
    // The guess is compared with the stored answer, so the computer is right
    // exactly when the draw is below one half, whatever the question.
    const std::string guess = engine().random().value() < 0.5f ? "T" : "F";
    // The argument says whether the guess matched, not what was guessed. With "F" stored, a draw
    // of 0.3 guesses "T" and passes false, which scores; a draw of 0.7 guesses "F" and passes
    // true, which misses.
    CheckAnswer(answerField(1) == guess, true);
}

void QuizManager::CheckAnswer(bool isYes, bool isLeft) {
    engine::Engine& e = engine();
    if (!isLeft && !leftAnswered) startRoutine(SimulateLeftAnswer(0), "SimulateLeftAnswer");

    if (isLeft) {
        const std::string expected = answerField(1);
        e.log().info("Left Question Answer: " + expected);
        // The match is exact: with any other text in the field, or none, both answers count as
        // wrong.
        if ((isYes && expected == "T") || (!isYes && expected == "F")) {
            SL = engine::addSaturated(SL, 1);
            e.log().info("Left Answer Correct");
        } else {
            if (DogAnimator) DogAnimator->setBool("isDogWrong", true);
            startRoutine(ResetDogWrongState(), "ResetDogWrongState");
            e.log().info("Left Answer Incorrect");
        }
        leftAnswered = true;
    } else {
        const std::string expected = answerField(3);
        e.log().info("Right Question Answer: " + expected);
        if ((isYes && expected == "T") || (!isYes && expected == "F")) {
            SR = engine::addSaturated(SR, 1);
            e.log().info("Right Answer Correct");
            if (AudioManager* audio = AudioManager::Instance.get()) audio->PlayRightAnswer();
            refreshUI();
        } else {
            if (HuskyAnimator) HuskyAnimator->setBool("isHuskyWrong", true);
            startRoutine(ResetHuskyWrongState(), "ResetHuskyWrongState");
            e.log().info("Right Answer Incorrect");
            if (AudioManager* audio = AudioManager::Instance.get()) audio->PlayWrongAnswer();
        }
        rightAnswered = true;
        // The next turn begins before the winner check below. On a fifth point a new countdown may
        // therefore already be running, and declareWinner stops it through EndGame.
        stopRoutine(countdown);
        DisplayRandomQuestion();
    }

    if (SL >= kWinningScore)
        declareWinner(true);
    else if (SR >= kWinningScore)
        declareWinner(false);
}

void QuizManager::declareWinner(bool left) {
    pause();
    if (gameOverPanel) gameOverPanel->setActive(true);
    if (left) {
        setText(resultText, "不要灰心");
        setText(contentText, "再接再厉，不积硅步无以至千里，要好好加油呀！");
        engine().log().info("左侧玩家获胜！");
    } else {
        setText(resultText, "你真是太棒啦");
        setText(contentText, "恭喜你赢得了比赛！你的知识储备非常丰富，要再接再厉哦！");
        engine().log().info("右侧玩家获胜！");
        PlayWatch::roundWon(engine());  // the child's side won: the parents' record counts it
    }
    EndGame();
}

// The parameters are taken by value because the routine outlives the call that started it. The
// animator is tested again after the wait, since it may be gone by then.
engine::Routine QuizManager::resetWrongState(engine::Ref<engine::Animator> animator, std::string parameter) {
    // The state before the wrong-answer transition sets how long the character looks wrong.
    const float length = animator ? animator->currentStateLength(0) : 0.0f;
    co_await engine::wait::seconds(length);
    if (animator) animator->setBool(parameter, false);
}

engine::Routine QuizManager::ResetDogWrongState() {
    return resetWrongState(DogAnimator, "isDogWrong");
}

engine::Routine QuizManager::ResetHuskyWrongState() {
    return resetWrongState(HuskyAnimator, "isHuskyWrong");
}

void QuizManager::refreshUI() {
    setText(Score_R, std::to_string(SR));
    setText(Score_L, std::to_string(SL));
    // The side ahead moves to y -199. At 2 to 2 neither comparison holds, so both characters stand
    // at 10.
    placeAtY(DOG, SL > SR ? kLeaderY : kRestY);
    placeAtY(HUSKY, SR > SL ? kLeaderY : kRestY);
}

void QuizManager::EndGame() {
    gameIsOver_ = true;
    if (gameOverPanel) gameOverPanel->setActive(true);
    engine().log().info("游戏结束");
    for (const auto& button : {Yes_L, No_L, Yes_R, No_R}) setInteractable(button, false);
    stopRoutine(countdown);
}

void QuizManager::pause() {
    requestNativeAd();
    engine().time().setTimeScale(0);
}

void QuizManager::resume() {
    engine().time().setTimeScale(1);
}

void QuizManager::RestartGame() {
    // Time must run and the game-over flag be clear before new routines start.
    // DisplayRandomQuestion comes last because, with no questions to load, it calls EndGame, which
    // has to disable the buttons after they are enabled here.
    engine().time().setTimeScale(1);
    if (gameOverPanel) gameOverPanel->setActive(false);
    gameIsOver_ = false;
    SL = 0;
    SR = 0;
    refreshUI();
    LoadCSV();
    setInteractable(Yes_L, false);
    setInteractable(No_L, false);
    setInteractable(Yes_R, true);
    setInteractable(No_R, true);
    DisplayRandomQuestion();
}

void QuizManager::Menu() {
    requestNativeAd();
    // The restart also puts the engine's time scale back to 1, so "Init" does not load with time
    // stopped.
    RestartGame();
    engine().loadScene("Init");
}

void QuizManager::describe(engine::TypeBuilder<QuizManager>& t) {
    // The duel panels bind to operations by these names, so a renamed method must keep its string.
    t.op("initGame", &QuizManager::initGame);
    t.op("pause", &QuizManager::pause);
    t.op("resume", &QuizManager::resume);
    t.op("RestartGame", &QuizManager::RestartGame);
    t.op("Menu", &QuizManager::Menu);
    t.op("LoadCSV", &QuizManager::LoadCSV);
    t.op("DisplayRandomQuestion", &QuizManager::DisplayRandomQuestion);
    t.op("refreshUI", &QuizManager::refreshUI);
    t.op("EndGame", &QuizManager::EndGame);
    t.op("SimulateLeftAnswer", &QuizManager::SimulateLeftAnswer);
    t.op("StartUnifiedCountdown", &QuizManager::StartUnifiedCountdown);
    t.op("ResetDogWrongState", &QuizManager::ResetDogWrongState);
    t.op("ResetHuskyWrongState", &QuizManager::ResetHuskyWrongState);
    t.field("SL", &QuizManager::SL);
    t.field("SR", &QuizManager::SR);
    t.property("questions", [](const QuizManager& q) { return static_cast<int>(q.questions.size()); });
    t.field("currentQuestion", &QuizManager::currentQuestion);
    t.field("leftAnswered", &QuizManager::leftAnswered);
    t.field("rightAnswered", &QuizManager::rightAnswered);
}

}  // namespace tumbletop
