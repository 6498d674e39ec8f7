/*
 * Plays the multiple-choice duel as a cycle of routines that share the current record, the scores
 * and the answered flags. DisplayRandomQuestion stops whatever is running, resets the options'
 * look and starts the computer's answer, the countdown and the fade-in. The child's answer goes
 * through CheckAnswer to PlayAnimationAndProceed, which either asks for the next question or ends
 * the duel; a timeout asks for the next one directly. The buttons' original sprites must be saved,
 * as start does, before the first question, because each question restores them.
 */
#include "quiz/QuizManager2.h"

#include "ads/AdEmpty.h"
#include "engine/core/Saturating.h"
#include "hub/PlayWatch.h"
#include "quiz/AudioManager.h"
#include "quiz/QuestionSource.h"

namespace tumbletop {

namespace {

constexpr int kSecondsPerQuestion = 10;
constexpr int kPointsToWin = 5;
constexpr float kFadeSeconds = 0.5f;
constexpr float kTimeoutPauseSeconds = 2;
constexpr std::string_view kBrandColour = "#874E32";
constexpr engine::Color kCorrectHighlight = engine::rgba8(15, 227, 128);
// The rope's local x for each standing; the two outer positions lie 56 to either side of the even
// one.
constexpr float kRopeLeftLeads = 75;
constexpr float kRopeEven = 131;
constexpr float kRopeRightLeads = 187;

engine::Image* imageOf(engine::Button& button) {
    if (engine::Image* image = button.targetGraphic.get()) return image;
    return button.object().getComponent<engine::Image>();
}

void setLabelText(const engine::Ref<engine::Text>& label, const std::string& text) {
    if (engine::Text* t = label.get()) t->text = text;
}

engine::Color withAlpha(engine::Color c, float alpha) {
    c.a = alpha;
    return c;
}

}  // namespace

void QuizManager2::awake() {
    random = engine().makeRandom();
}

void QuizManager2::start() {
    if (starterPanel) starterPanel->setActive(true);
    SaveInitialSprites();
}

std::vector<engine::Ref<engine::Button>> QuizManager2::optionButtons() const {
    return {LA, LB, LC, LD, RA, RB, RC, RD};
}

void QuizManager2::SaveInitialSprites() {
    for (const auto& button : optionButtons()) SaveInitialSprite(button.get());
}

// Buttons that are not set are passed over. One without an image gets no entry in initialSprites,
// and ResetButtonSprite then leaves it alone altogether.
void QuizManager2::SaveInitialSprite(engine::Button* button) {
    if (!button) return;
    if (engine::Image* image = imageOf(*button)) initialSprites[button] = image->sprite;
    initialSpriteStates[button] = button->spriteState;
}

void QuizManager2::initGame() {
    if (starterPanel) starterPanel->setActive(false);
    LoadCSV();
    DisplayRandomQuestion();
    for (const auto& button : {LA, LB, LC, LD})
        if (button) button->interactable = false;
    engine::Ref<QuizManager2> self(this);
    const std::pair<engine::Ref<engine::Button>, char> wiring[] = {{RA, 'A'}, {RB, 'B'}, {RC, 'C'}, {RD, 'D'}};
    for (const auto& [button, option] : wiring) {
        if (!button) continue;
        // The letter is copied into the handler because the wiring array ends with this call.
        // Handlers add up, so initGame is to run once; RestartGame does not come through here.
        button->onClick.add([self, letter = option] {
            if (self) self->CheckAnswer(letter, false);
        });
    }
    if (LeftProgressBar) LeftProgressBar->setValue(0);
    if (RightProgressBar) RightProgressBar->setValue(0);
}

void QuizManager2::LoadCSV() {
    engine::Engine& e = engine();
    const std::string path = quiz::packagedQuestionPath(e, "Question/Ques2.csv");
    QuestionFile::ReadResult read;
    if (e.platform().isAndroid) {
        // The file sits inside the application package here, so the part before "!" names the
        // package and the rest is the entry within it.
        const std::string url = "jar:file://" + e.platform().applicationPackagePath + "!/assets/Question/Ques2.csv";
        read = quiz::fetchQuestions(e, url, QuestionFile::Kind::MultipleChoice);
    } else {
        read = quiz::readQuestions(e, path, QuestionFile::Kind::MultipleChoice);
        e.log().info("CSV content: " + read.contentText);
    }
    questions = std::move(read.records);
    e.log().info("Loaded " + std::to_string(questions.size()) + " questions from CSV.");
}

std::string QuizManager2::field(std::size_t i) const {
    return i < currentQuestion.size() ? currentQuestion[i] : std::string{};
}

char QuizManager2::correctLetter() const {
    // Only the first character counts, so both "C" and "C. text" give 'C'. The letters are
    // compared as capitals; a 'c' would match no option.
    const std::string answer = field(5);
    return answer.empty() ? '\0' : answer.front();
}

void QuizManager2::DisplayRandomQuestion() {
    if (CountdownAnimator) CountdownAnimator->setBool("CountdownFinalThreeEnd", true);
    if (questions.empty()) {
        LoadCSV();
        if (questions.empty()) {
            engine().log().info("No more questions.");
            EndGame();
            return;
        }
    }
    questionCount = engine::addSaturated(questionCount, 1);
    const int index = random.range(0, static_cast<int>(questions.size()));
    currentQuestion = questions[static_cast<std::size_t>(index)];
    questions.erase(questions.begin() + index);
    // This has to come before the new fade, which changes only the options' alpha and would
    // otherwise carry the last question's highlight over.
    ResetOptionColors();
    leftAnswered = false;
    rightAnswered = false;
    stopAllRoutines();  // also the routine that called us, when a question follows a timeout or an answer
    ResetButtonSprites();
    EnableButtons(true);
    // All three are started after stopAllRoutines, which would end them too. It also ends a
    // computer answer still waiting from the last question, so that one cannot be judged against
    // this record.
    leftAnswer_ = startRoutine(SimulateLeftAnswer(-1), "SimulateLeftAnswer");
    countdown_ = startRoutine(StartCountdown(), "StartCountdown");
    startRoutine(FadeInQuestion(), "FadeInQuestion");
}

void QuizManager2::colourWithBrand(engine::Text& text) {
    if (auto colour = engine::parseHtmlColor(kBrandColour))
        text.color = *colour;
    else
        engine().log().error("Invalid color string");
}

void QuizManager2::ResetOptionColors() {
    const auto colour = engine::parseHtmlColor(kBrandColour);
    if (!colour) {
        engine().log().error("Invalid color string");
        return;
    }
    for (const auto& option : {OptionA, OptionB, OptionC, OptionD})
        if (engine::Text* t = option.get()) t->color = *colour;
}

void QuizManager2::ResetButtonSprites() {
    for (const auto& button : optionButtons()) ResetButtonSprite(button.get());
}

void QuizManager2::ResetButtonSprite(engine::Button* button) {
    if (!button) return;
    auto sprite = initialSprites.find(button);
    if (sprite == initialSprites.end()) return;
    if (engine::Image* image = imageOf(*button)) image->sprite = sprite->second;
    if (auto state = initialSpriteStates.find(button); state != initialSpriteStates.end())
        button->spriteState = state->second;
}

void QuizManager2::EnableButtons(bool enable) {
    for (const auto& button : {RA, RB, RC, RD, LA, LB, LC, LD})
        if (button) button->interactable = enable;
}

engine::Routine QuizManager2::FadeInQuestion() {
    const engine::Color noted = QuestionText ? QuestionText->color : engine::colors::white;
    // The alpha is set outright rather than kept, because a fade that was cut off midway leaves
    // the text partly transparent. The colour itself is preserved.
    const engine::Color target = withAlpha(noted, 1);
    if (QuestionText) QuestionText->color = withAlpha(noted, 0);
    for (const auto& option : {OptionA, OptionB, OptionC, OptionD})
        if (option) option->color = withAlpha(option->color, 0);

    setLabelText(QuestionText, std::to_string(questionCount) + ". " + field(0));
    setLabelText(OptionA, "A. " + field(1));
    setLabelText(OptionB, "B. " + field(2));
    setLabelText(OptionC, "C. " + field(3));
    setLabelText(OptionD, "D. " + field(4));

    // The options' colour is read afresh at each step and only its alpha replaced, so a highlight
    // set during the fade keeps its green.
    auto blend = [this, noted, target](float f) {
        if (QuestionText) QuestionText->color = glm::mix(withAlpha(noted, 0), target, f);
        for (const auto& option : {OptionA, OptionB, OptionC, OptionD})
            if (option) option->color = withAlpha(option->color, f);
    };
    // Alpha follows elapsed time, not the number of frames: 0.25 s of the 0.5 gives one half. A
    // frame can jump past the end, from 0.48 to 0.52 say, so the call after the loop sets full
    // opacity.
    for (float elapsed = 0; elapsed <= kFadeSeconds;) {
        blend(elapsed / kFadeSeconds);
        co_await engine::wait::nextFrame();
        elapsed += engine().time().deltaTime();
    }
    blend(1);
}

engine::Routine QuizManager2::StartCountdown() {
    engine::Engine& e = engine();
    if (CountdownText) colourWithBrand(*CountdownText);
    if (CountdownAnimator) CountdownAnimator->setBool("CountdownFinalThreeEnd", true);
    for (int t = kSecondsPerQuestion; t > 0; --t) {
        setLabelText(CountdownText, std::to_string(t));
        e.log().info("Countdown: " + std::to_string(t));
        const bool finalThree = t <= 3;
        if (CountdownText) {
            if (finalThree)
                CountdownText->color = engine::colors::red;
            else
                colourWithBrand(*CountdownText);
        }
        if (CountdownAnimator) {
            CountdownAnimator->setBool("IsCountdownFinalThree", finalThree);
            CountdownAnimator->setBool("CountdownFinalThreeEnd", !finalThree);
        }
        co_await engine::wait::seconds(1);
    }
    if (rightAnswered) co_return;
    // Time is up: no sound, no point and no win check, only the right option shown.
    setLabelText(CountdownText, "0");
    HighlightCorrectAnswer(correctLetter());
    // Stops the child from answering during the two seconds in which the right option is on view.
    EnableButtons(false);
    co_await engine::wait::seconds(kTimeoutPauseSeconds);
    DisplayRandomQuestion();
}

engine::Button* QuizManager2::leftButton(char letter) const {
    switch (letter) {
        case 'A':
            return LA.get();
        case 'B':
            return LB.get();
        case 'C':
            return LC.get();
        case 'D':
            return LD.get();
        default:
            return nullptr;
    }
}

engine::Routine QuizManager2::SimulateLeftAnswer(float delay) {
    engine::Engine& e = engine();
    // The random delay of 1 to 3 seconds ends well before the 10-second countdown does. A caller
    // that wants the answer at once passes 0.
    if (delay < 0) delay = e.random().range(1.0f, 3.0f);
    co_await engine::wait::seconds(delay);
    if (leftAnswered) co_return;
    e.log().info("Simulating left answer...");
    const char correct = correctLetter();
    char choice = correct;
    // Half the draws keep the right letter; the rest pick evenly among the others. With 'B'
    // correct, a draw of 0.7 leaves A, C and D, and index 2 then chooses 'D'.
    if (e.random().value() >= 0.5f) {
        std::vector<char> others = {'A', 'B', 'C', 'D'};
        std::erase(others, correct);
        choice = others[static_cast<std::size_t>(e.random().range(0, static_cast<int>(others.size())))];
    }
    if (engine::Button* button = leftButton(choice)) {
        if (engine::Image* image = imageOf(*button)) image->sprite = button->spriteState.pressed;
        // This does not score by itself, since initGame wires only the right-hand buttons; the
        // call to CheckAnswer below does.
        button->onClick.raise();
    }
    CheckAnswer(choice, true);
}

void QuizManager2::CheckAnswer(char option, bool isLeft) {
    engine::Engine& e = engine();
    // The child was faster, so the computer's waiting answer is replaced by an immediate one. It
    // can then still score for this question before PlayAnimationAndProceed compares the scores,
    // at least a second later.
    if (!isLeft && !leftAnswered) {
        stopRoutine(leftAnswer_);
        leftAnswer_ = startRoutine(SimulateLeftAnswer(0), "SimulateLeftAnswer");
    }
    const char correct = correctLetter();
    if (isLeft) {
        if (option == correct) {
            SL = engine::addSaturated(SL, 1);
            refreshUI();
            e.log().info("左侧对");
        } else {
            e.log().info("左侧错");
        }
        // A computer answer never moves the duel on or ends it, even at five points; that waits
        // for the child's answer to be played out.
        leftAnswered = true;
        return;
    }
    AudioManager* audio = AudioManager::Instance.get();
    if (option == correct) {
        SR = engine::addSaturated(SR, 1);
        refreshUI();
        if (audio) audio->PlayRightAnswer();
        e.log().info("右侧对");
        startRoutine(PlayAnimationAndProceed("right", option), "PlayAnimationAndProceed");
    } else {
        if (audio) audio->PlayWrongAnswer();
        e.log().info("右侧错");
        startRoutine(PlayAnimationAndProceed("wrong", correct), "PlayAnimationAndProceed");
    }
    rightAnswered = true;
    // From here the question is closed: a second click cannot score, and the countdown cannot
    // bring up another question while the animation plays.
    EnableButtons(false);
    stopRoutine(countdown_);
}

// The trigger name is a copy held by the routine, because it must last as long as the routine may
// wait.
engine::Routine QuizManager2::PlayAnimationAndProceed(std::string triggerName, char correctAnswer) {
    HighlightCorrectAnswer(correctAnswer);
    float length = 0;
    if (engine::Animator* animator = AnswerAnimator.get()) {
        // Both triggers are cleared first, so one left over from an earlier answer cannot fire
        // along with the new one.
        animator->resetTrigger("right");
        animator->resetTrigger("wrong");
        animator->setTrigger(triggerName);
        length = animator->currentStateLength(0);  // the state it is in now, before the trigger is taken
    }
    co_await engine::wait::seconds(length);
    co_await engine::wait::seconds(1);

    // The left side is tested first and so wins a tie. At 4 to 4, if the child is right and the
    // computer's immediate answer is too, the score is 5 to 5 and the computer wins.
    const bool leftWins = SL >= kPointsToWin;
    if (!leftWins && SR < kPointsToWin) {
        DisplayRandomQuestion();
        co_return;
    }
    if (gameOverPanel) gameOverPanel->setActive(true);
    if (leftWins) {
        setLabelText(resultText, "不要灰心");
        setLabelText(contentText, "驽马十驾,功在不舍!坚持学习，就是胜利！");
        engine().log().info("左侧玩家获胜！");
    } else {
        setLabelText(resultText, "你真是太棒啦");
        setLabelText(contentText, "恭喜你赢得了比赛！坚持阅读会达成非凡的成就哦！");
        engine().log().info("右侧玩家获胜！");
        PlayWatch::roundWon(engine());  // the child's side won: the parents' record counts it
    }
    EndGame();
}

engine::Text* QuizManager2::optionText(char letter) const {
    switch (letter) {
        case 'A':
            return OptionA.get();
        case 'B':
            return OptionB.get();
        case 'C':
            return OptionC.get();
        case 'D':
            return OptionD.get();
        default:
            return nullptr;
    }
}

// Does nothing for a letter outside A to D or a label that is not set. The colour stays until
// ResetOptionColors runs for the next question.
void QuizManager2::HighlightCorrectAnswer(char correctAnswer) {
    if (engine::Text* text = optionText(correctAnswer)) text->color = kCorrectHighlight;
}

// Nothing calls this every frame, so code that changes SL or SR has to call it afterwards. The
// bars receive the points themselves, not a fraction of the five needed to win.
void QuizManager2::refreshUI() {
    setLabelText(Score_L, std::to_string(SL));
    setLabelText(Score_R, std::to_string(SR));
    if (LeftProgressBar) LeftProgressBar->setValue(static_cast<float>(SL));
    if (RightProgressBar) RightProgressBar->setValue(static_cast<float>(SR));
    if (engine::SceneObject* rope = tugWar.get()) {
        glm::vec3 p = rope->transform().localPosition();
        p.x = SL > SR ? kRopeLeftLeads : (SL == SR ? kRopeEven : kRopeRightLeads);
        rope->transform().setLocalPosition(p);
    }
}

void QuizManager2::EndGame() {
    // Does not open the game-over panel; PlayAnimationAndProceed does that before it calls this.
    pause();
    engine().log().info("游戏结束");
    EnableButtons(false);
}

void QuizManager2::pause() {
    requestNativeAd();
    engine().time().setTimeScale(0);
}

void QuizManager2::resume() {
    requestNativeAd();
    engine().time().setTimeScale(1);
}

void QuizManager2::RestartGame() {
    if (gameOverPanel) gameOverPanel->setActive(false);
    // EndGame left the time scale at 0, so time has to run again before the new question's
    // routines start.
    resume();
    SL = 0;
    SR = 0;
    refreshUI();
    // Drawing removes records, so the full list is read again. questionCount is left as it is, and
    // the numbers before the questions carry on from the last duel.
    LoadCSV();
    EnableButtons(true);
    DisplayRandomQuestion();
}

void QuizManager2::Menu() {
    requestNativeAd();
    // Restarting first sets the time scale back to 1, which would otherwise still be 0 after a
    // finished or paused duel when "Init" loads.
    RestartGame();
    engine().loadScene("Init");
}

void QuizManager2::describe(engine::TypeBuilder<QuizManager2>& t) {
    t.op("initGame", &QuizManager2::initGame);
    t.op("pause", &QuizManager2::pause);
    t.op("resume", &QuizManager2::resume);
    t.op("RestartGame", &QuizManager2::RestartGame);
    t.op("Menu", &QuizManager2::Menu);
    t.op("LoadCSV", &QuizManager2::LoadCSV);
    t.op("SaveInitialSprites", &QuizManager2::SaveInitialSprites);
    t.op("DisplayRandomQuestion", &QuizManager2::DisplayRandomQuestion);
    t.op("refreshUI", &QuizManager2::refreshUI);
    t.op("ResetOptionColors", &QuizManager2::ResetOptionColors);
    t.op("ResetButtonSprites", &QuizManager2::ResetButtonSprites);
    t.op("EnableButtons", &QuizManager2::EnableButtons);
    t.op("EndGame", &QuizManager2::EndGame);
    t.op("SimulateLeftAnswer", &QuizManager2::SimulateLeftAnswer);
    t.op("StartCountdown", &QuizManager2::StartCountdown);
    t.op("FadeInQuestion", &QuizManager2::FadeInQuestion);
    t.field("SL", &QuizManager2::SL);
    t.field("SR", &QuizManager2::SR);
    t.field("questionCount", &QuizManager2::questionCount);
    // Exposes how many records are still to be drawn, not the records themselves.
    t.property("questions", [](const QuizManager2& q) { return static_cast<int>(q.questions.size()); });
    t.field("currentQuestion", &QuizManager2::currentQuestion);
    t.field("leftAnswered", &QuizManager2::leftAnswered);
    t.field("rightAnswered", &QuizManager2::rightAnswered);
}

}  // namespace tumbletop
