// The multiple-choice duel played like a child would: the fade-in, answers
// and timeouts, the late win check, question numbers, the computer's picks,
// the rope, the loader on both paths, pause and the ad requests.
#include <gtest/gtest.h>

#include <map>

#include "tests/quiz/QuizWorld.h"
#include "tests/support/ZipWriter.h"

using tumbletop::QuizManager2;
using tumbletop::testing::QuizWorld;

namespace {

// Six fields a record: the question, four options and the correct letter. Three records are few
// enough to count the pool: one on screen leaves two. The answers are D, A and B, so the helpers
// meet different letters depending on the draw.
const std::string kThreeRecords =
    "一个星期有几天？,八天,五天,六天,七天,D\n"
    "小狗是怎么叫的？,汪汪,咩咩,呱呱,喵喵,A\n"
    "天空是什么颜色？,红色,蓝色,黑色,紫色,B\n";

// Options and countdown rest in kBrand. The correct option turns kHighlight once the question is
// answered or times out, and the next question must bring kBrand back.
const engine::Color kBrand = engine::rgba8(135, 78, 50);
const engine::Color kHighlight = engine::rgba8(15, 227, 128);

// Takes just the first character of the sixth field, so a letter that still carries a CR works
// too. at() throws if no question has been drawn yet.
char correctOf(const QuizManager2& duel) {
    return duel.currentQuestion.at(5).front();
}

// Maps a letter to the child's button. Anything other than A, B or C falls through to D, so
// callers must pass a valid letter.
engine::Button& rightButton(QuizManager2& duel, char letter) {
    return *(letter == 'A' ? duel.RA : letter == 'B' ? duel.RB : letter == 'C' ? duel.RC : duel.RD);
}
engine::Text& option(QuizManager2& duel, char letter) {
    return *(letter == 'A' ? duel.OptionA : letter == 'B' ? duel.OptionB : letter == 'C' ? duel.OptionC : duel.OptionD);
}
std::vector<engine::Button*> allButtons(QuizManager2& duel) {
    return {duel.LA.get(), duel.LB.get(), duel.LC.get(), duel.LD.get(),
            duel.RA.get(), duel.RB.get(), duel.RC.get(), duel.RD.get()};
}
bool anyInteractable(QuizManager2& duel) {
    for (auto* b : allButtons(duel))
        if (b->interactable) return true;
    return false;
}
// Answers as the child through the button itself, so the click must be accepted. A wrong answer
// presses A, or B when A is correct. A failed ASSERT leaves only this helper; the calling test
// runs on.
void answer(QuizManager2& duel, bool correctly) {
    const char c = correctOf(duel);
    ASSERT_TRUE(rightButton(duel, correctly ? c : (c == 'A' ? 'B' : 'A')).click());
}

TEST(MultipleChoiceDuel, StartShowsTheNumberedQuestionFadingInAndLeavesTheLeftButtonsOff) {
    QuizWorld q({.ques2 = kThreeRecords});
    QuizManager2& duel = q.loadMultipleChoice();
    EXPECT_TRUE(q->find("Canvas/StarterPanel")->activeSelf());
    q.tapOn("Canvas/StarterPanel/Card/StartButton");
    EXPECT_FALSE(q->find("Canvas/StarterPanel")->activeSelf());
    EXPECT_TRUE(q->logged("Loaded 3 questions from CSV."));
    // Three records were loaded and one was drawn, so drawing takes the record out of the pool.
    EXPECT_EQ(duel.questions.size(), 2u);
    const auto& r = duel.currentQuestion;
    EXPECT_EQ(duel.QuestionText->text, "1. " + r[0]);
    EXPECT_EQ(duel.OptionA->text, "A. " + r[1]);
    EXPECT_EQ(duel.OptionD->text, "D. " + r[4]);
    EXPECT_EQ(duel.questionCount, 1);

    // During the first question the computer's buttons are off and have no listeners, while each
    // of the child's has exactly one. A second listener on a child's button would judge one tap
    // twice.
    for (auto* b : {duel.LA.get(), duel.LB.get(), duel.LC.get(), duel.LD.get()}) {
        EXPECT_FALSE(b->interactable);
        EXPECT_EQ(b->onClick.count(), 0u);
    }
    for (auto* b : {duel.RA.get(), duel.RB.get(), duel.RC.get(), duel.RD.get()}) {
        EXPECT_TRUE(b->interactable);
        EXPECT_EQ(b->onClick.count(), 1u);
    }
    EXPECT_EQ(duel.LeftProgressBar->value() + duel.RightProgressBar->value(), 0.0f);
    EXPECT_EQ(duel.CountdownText->text, "10");
    EXPECT_TRUE(engine::sameColor(duel.CountdownText->color, kBrand));

    // The half-second fade starts from transparent and steps with the frames.
    EXPECT_EQ(duel.QuestionText->color.a, 0.0f);
    EXPECT_EQ(duel.OptionB->color.a, 0.0f);
    q->frame();
    // One frame of 1/60 s out of a fade of 0.5 s gives an alpha of 1/30.
    EXPECT_NEAR(duel.QuestionText->color.a, 1.0f / 30, 1e-4);
    EXPECT_NEAR(duel.OptionB->color.a, duel.QuestionText->color.a, 1e-5);
    // The alpha is replaced by 1 before comparing, because the fade is still running and only red,
    // green and blue should match.
    EXPECT_TRUE(engine::sameColor(glm::vec4(glm::vec3(duel.OptionB->color), 1), kBrand));
    q->advance(0.5);
    EXPECT_EQ(duel.QuestionText->color.a, 1.0f);
    EXPECT_EQ(duel.OptionC->color.a, 1.0f);
}

// Follows one question from the answer to the next question, once for a right and once for a wrong
// answer. Each round builds its own world, so scores, sounds and log counts start from nothing.
TEST(MultipleChoiceDuel, AnswerIsJudgedWithSoundAndAnimationAndTheComputerAnswersTheSameQuestionNextFrame) {
    for (const bool correctly : {true, false}) {
        QuizWorld q({.ques2 = kThreeRecords});
        QuizManager2& duel = q.loadMultipleChoice();
        duel.initGame();
        q->advance(0.3);
        // A copy, not a reference: the duel overwrites currentQuestion when it draws, and the copy
        // shows below that the computer still answered this one.
        const auto shown = duel.currentQuestion;
        const char correct = correctOf(duel);
        answer(duel, correctly);

        EXPECT_EQ(duel.SR, correctly ? 1 : 0);
        EXPECT_EQ(duel.Score_R->text, correctly ? "1" : "0");
        EXPECT_EQ(duel.RightProgressBar->value(), correctly ? 1.0f : 0.0f);
        EXPECT_EQ(q->soundNames().back(), correctly ? "sounds/sfx/right" : "sounds/sfx/wrong");
        EXPECT_EQ(q.count(correctly ? "右侧对" : "右侧错"), 1u);
        EXPECT_TRUE(engine::sameColor(option(duel, correct).color, kHighlight));
        // The buttons must be off within the click itself, before any frame runs, or a second tap
        // could score on the same question.
        EXPECT_FALSE(anyInteractable(duel));
        const std::string countdownAtAnswer = duel.CountdownText->text;

        q->frame();
        EXPECT_EQ(q.count("Simulating left answer..."), 1u);
        EXPECT_TRUE(duel.leftAnswered);
        EXPECT_EQ(duel.currentQuestion, shown);
        // The computer's pick is random, so either verdict will do, but there must be exactly one.
        EXPECT_EQ(q.count("左侧对") + q.count("左侧错"), 1u);
        q->frame();
        EXPECT_EQ(duel.AnswerAnimator->currentStateName(), correctly ? "Right" : "Wrong");
        EXPECT_EQ(q->get<engine::Image>("Canvas/Board/AnswerFeedback")->sprite.name,
                  correctly ? "ui/check" : "ui/cross");

        // The animator was idle (1 s) when triggered; one more second, then the next question.
        q->advance(1.9);
        // Two frames and 1.9 s make about 1.93 s since the answer, just short of the two-second
        // wait; the next 0.1 s crosses it. The unchanged text shows that the countdown stopped at
        // the answer.
        EXPECT_EQ(duel.CountdownText->text, countdownAtAnswer);
        EXPECT_EQ(duel.questionCount, 1);
        q->advance(0.1);
        EXPECT_EQ(duel.questionCount, 2);
        EXPECT_EQ(duel.QuestionText->text.substr(0, 3), "2. ");
        EXPECT_TRUE(engine::sameColor(glm::vec4(glm::vec3(option(duel, correct).color), 1), kBrand));
        for (auto* b : allButtons(duel)) EXPECT_TRUE(b->interactable);  // the left ones too, from now on
        EXPECT_EQ(duel.CountdownText->text, "10");
    }
}

// Lets a question run out with no answer from the child. The loop records each change of the pair
// (countdown text, is it red), so a skipped number, a repeated one or a late colour change shows
// up in the list.
TEST(MultipleChoiceDuel, TimeoutShowsZeroAndTheAnswerThenMovesOnAfterTwoSecondsWithoutSoundOrPoint) {
    QuizWorld q({.ques2 = kThreeRecords});
    QuizManager2& duel = q.loadMultipleChoice();
    duel.initGame();
    std::vector<std::pair<std::string, bool>> seen{{duel.CountdownText->text, false}};
    while (duel.CountdownText->text != "0") {
        q->frame();
        const std::pair<std::string, bool> now{duel.CountdownText->text,
                                               engine::sameColor(duel.CountdownText->color, engine::colors::red)};
        if (now != seen.back()) seen.push_back(now);
        if (now.first == "3") {
            EXPECT_TRUE(duel.CountdownAnimator->getBool("IsCountdownFinalThree"));
            EXPECT_FALSE(duel.CountdownAnimator->getBool("CountdownFinalThreeEnd"));
        }
        // Ends the test if the countdown never reaches zero; without it the loop would not stop.
        ASSERT_LT(q.engine().time().time(), 11.0f);
    }
    const std::vector<std::pair<std::string, bool>> expected = {{"10", false}, {"9", false}, {"8", false}, {"7", false},
                                                                {"6", false},  {"5", false}, {"4", false}, {"3", true},
                                                                {"2", true},   {"1", true},  {"0", true}};
    EXPECT_EQ(seen, expected);
    // The clock also counts the frame run while loading the scene, which the tolerance of 0.05 s,
    // three frames, covers.
    EXPECT_NEAR(q.engine().time().time(), 10.0f, 0.05f);
    EXPECT_TRUE(engine::sameColor(option(duel, correctOf(duel)).color, kHighlight));
    EXPECT_FALSE(anyInteractable(duel));
    EXPECT_TRUE(q->sounds().empty());
    EXPECT_EQ(duel.SR, 0);
    // After a timeout the next question comes two seconds later: still the first at 1.95 s, the
    // second by 2.05 s.
    q->advance(1.95);
    EXPECT_EQ(duel.questionCount, 1);
    q->advance(0.1);
    EXPECT_EQ(duel.questionCount, 2);
    EXPECT_TRUE(duel.CountdownAnimator->getBool("CountdownFinalThreeEnd"));
}

// The score is compared with five only after the child answers, so the computer can pass five
// through timeouts while play goes on. When both sides have reached five at that check, the
// computer's win is the one announced.
TEST(MultipleChoiceDuel, ComputerPassingFiveWinsOnlyAtTheChildsNextAnswerEvenIfThatBringsTheChildToFive) {
    QuizWorld q({.ques2 = kThreeRecords});
    QuizManager2& duel = q.loadMultipleChoice();
    duel.initGame();
    duel.SL = 4;
    // The computer starts at 4 and needs two right picks, which can take many questions as its
    // choice is random. The bound is ten minutes of game time at 60 frames a second.
    for (int frames = 0; frames < 60 * 600 && duel.SL < 6; ++frames) q->frame();
    ASSERT_GE(duel.SL, 6);
    EXPECT_EQ(duel.Score_L->text, std::to_string(duel.SL));
    EXPECT_FALSE(duel.gameOverPanel->activeSelf());
    EXPECT_EQ(q.engine().time().timeScale(), 1.0f);

    while (!duel.RA->interactable) q->frame();  // between questions
    // Set just before the answer, so that this one point takes the child from 4 to 5 in the same
    // check that finds the computer at 6 or more.
    duel.SR = 4;
    answer(duel, true);
    EXPECT_EQ(duel.SR, 5);
    q->advance(2.05);
    EXPECT_TRUE(duel.gameOverPanel->activeSelf());
    EXPECT_EQ(duel.resultText->text, "不要灰心");
    EXPECT_EQ(duel.contentText->text, "驽马十驾,功在不舍!坚持学习，就是胜利！");
    EXPECT_EQ(q.count("左侧玩家获胜！"), 1u);
    EXPECT_EQ(q.count("右侧玩家获胜！"), 0u);
    EXPECT_EQ(q.count("游戏结束"), 1u);
    EXPECT_EQ(q.engine().time().timeScale(), 0.0f);
    EXPECT_FALSE(anyInteractable(duel));
}

// With one question played the computer has at most one point, so only the child can have won. The
// panel waits for the two seconds after the answer: closed at 1.9 s, open by 2.05 s.
TEST(MultipleChoiceDuel, ChildReachingFiveWinsAfterTheAnimation) {
    QuizWorld q({.ques2 = kThreeRecords});
    QuizManager2& duel = q.loadMultipleChoice();
    duel.initGame();
    duel.SR = 4;
    answer(duel, true);
    q->advance(1.9);
    EXPECT_FALSE(duel.gameOverPanel->activeSelf());
    q->advance(0.15);
    EXPECT_TRUE(duel.gameOverPanel->activeSelf());
    EXPECT_EQ(duel.resultText->text, "你真是太棒啦");
    EXPECT_EQ(duel.contentText->text, "恭喜你赢得了比赛！坚持阅读会达成非凡的成就哦！");
    EXPECT_EQ(q.count("右侧玩家获胜！"), 1u);
    EXPECT_EQ(q.engine().time().timeScale(), 0.0f);
    // The win ends the duel in place of drawing another question, so the number stays at 1.
    EXPECT_EQ(duel.questionCount, 1);
}

// The number belongs to the duel object and not to a round: a restart resets the scores and the
// pool but goes on counting, while a newly loaded scene begins at 1.
TEST(MultipleChoiceDuel, QuestionNumbersKeepCountingAcrossRestartAndStartAgainInAFreshScene) {
    QuizWorld q({.ques2 = kThreeRecords});
    QuizManager2& duel = q.loadMultipleChoice();
    duel.initGame();
    answer(duel, true);
    q->advance(2.05);
    ASSERT_EQ(duel.QuestionText->text.substr(0, 3), "2. ");
    q.tapOn("Canvas/Board/PauseButton");
    q.tapOn("Canvas/PausePanel/Card/RestartButton");
    EXPECT_EQ(duel.questionCount, 3);
    EXPECT_EQ(duel.SL + duel.SR, 0);
    EXPECT_EQ(duel.Score_R->text, "0");
    // Two draws had left one record in the pool, so finding two after the restart's own draw means
    // that the file was read again.
    EXPECT_EQ(duel.questions.size(), 2u);  // fully reloaded, one on screen
    EXPECT_EQ(q.engine().time().timeScale(), 1.0f);
    EXPECT_EQ(duel.QuestionText->text.substr(0, 3), "3. ");

    QuizManager2& fresh = q.loadMultipleChoice();
    fresh.initGame();
    EXPECT_EQ(fresh.QuestionText->text.substr(0, 3), "1. ");
}

TEST(MultipleChoiceDuel, TheComputerPressesItsButtonAndEveryNewQuestionRestoresTheSavedSprites) {
    QuizWorld q({.ques2 = kThreeRecords});
    QuizManager2& duel = q.loadMultipleChoice();
    duel.initGame();
    int raised = 0;
    // These listeners count the computer's presses. The left buttons are not interactable during
    // the first question, yet its pick still raises the click event, once.
    for (auto* b : {duel.LA.get(), duel.LB.get(), duel.LC.get(), duel.LD.get()}) b->onClick.add([&] { ++raised; });
    while (!duel.leftAnswered) q->frame();
    EXPECT_EQ(raised, 1);
    int pressedLooks = 0;
    for (auto* b : {duel.LA.get(), duel.LB.get(), duel.LC.get(), duel.LD.get()})
        pressedLooks += b->targetGraphic->sprite.name == "circle/yellow" ? 1 : 0;
    EXPECT_EQ(pressedLooks, 1);
    duel.RC->spriteState.pressed = engine::picture("ui/star");  // changed during a question

    while (duel.questionCount == 1) q->frame();  // the timeout and its pause
    for (auto* b : {duel.LA.get(), duel.LB.get(), duel.LC.get(), duel.LD.get()})
        EXPECT_EQ(b->targetGraphic->sprite.name, "circle/blue");
    for (auto* b : {duel.RA.get(), duel.RB.get(), duel.RC.get(), duel.RD.get()}) {
        EXPECT_EQ(b->targetGraphic->sprite.name, "circle/green");
        EXPECT_EQ(b->spriteState.pressed.name, "circle/yellow");
    }
}

// Counts picks by their distance from the correct letter, so the result does not depend on which
// letters happen to be correct.
TEST(MultipleChoiceDuel, ComputerIsRightAboutHalfTheTimeAndSpreadsItsWrongPicksEvenly) {
    QuizWorld q;  // the shipped records, every letter among the answers
    QuizManager2& duel = q.loadMultipleChoice();
    duel.initGame();
    std::map<int, int> wrongByOffset;
    int right = 0;
    int total = 0;
    const std::pair<engine::Button*, int> left[] = {
        {duel.LA.get(), 0}, {duel.LB.get(), 1}, {duel.LC.get(), 2}, {duel.LD.get(), 3}};
    for (const auto& [button, index] : left) {
        // The index is copied into the listener, which runs long after this loop has ended.
        button->onClick.add([&, index = index] {
            // Distance 0 is the right answer. If D is correct (3) and A is pressed (0), then 0 - 3
            // + 4 = 1; adding 4 keeps the remainder from going negative.
            const int offset = (index - (correctOf(duel) - 'A') + 4) % 4;
            ++total;
            if (offset == 0)
                ++right;
            else
                ++wrongByOffset[offset];
        });
    }
    // Clearing leftAnswered lets the computer answer again, and the zero delay makes it do so
    // within the frame. The 3000 frames last about 50 s, so several questions pass by timeout. Its
    // score goes far beyond five, but no answer from the child ever triggers the win check.
    for (int i = 0; i < 3000; ++i) {
        duel.leftAnswered = false;
        duel.startRoutine(duel.SimulateLeftAnswer(0), "SimulateLeftAnswer");
        q->frame();
    }
    ASSERT_GT(total, 2900);  // a few are cut short by a new question
    // With about 3000 picks the share of right ones has a standard deviation near 0.009, so 0.04
    // leaves more than four of them. The wrong picks, about 1500, get 0.05 against roughly 0.012.
    EXPECT_NEAR(static_cast<double>(right) / total, 0.5, 0.04);
    for (int offset = 1; offset <= 3; ++offset)
        EXPECT_NEAR(static_cast<double>(wrongByOffset[offset]) / (total - right), 1.0 / 3, 0.05) << offset;
}

TEST(MultipleChoiceDuel, RopeMarkerAndBarsFollowTheScore) {
    QuizWorld q({.ques2 = kThreeRecords});
    QuizManager2& duel = q.loadMultipleChoice();
    struct Case {
        int SL, SR;
        // In these cases one point of lead moves the marker by 56 from the middle at 131: to 75
        // for the computer, to 187 for the child.
        float x;
    } cases[] = {{2, 2, 131}, {3, 2, 75}, {2, 3, 187}};
    // The scores are set outright and not played. Going from 3:2 to 2:3 must jump from 75 to 187,
    // so the position has to come from the scores and not from where the marker stood.
    for (const auto& c : cases) {
        duel.SL = c.SL;
        duel.SR = c.SR;
        duel.refreshUI();
        EXPECT_EQ(duel.tugWar->transform().localPosition(), glm::vec3(c.x, 10, 0)) << c.SL << ":" << c.SR;
        EXPECT_EQ(duel.LeftProgressBar->value(), static_cast<float>(c.SL));
        EXPECT_EQ(duel.RightProgressBar->value(), static_cast<float>(c.SR));
        EXPECT_EQ(duel.Score_L->text, std::to_string(c.SL));
    }
}

TEST(MultipleChoiceDuel, LoaderReadsTheFolderOnTheDesktopAndThePackageOnAndroid) {
    const std::string crlf =
        "一个星期有几天？,八天,五天,六天,七天,D\r\n小狗是怎么叫的？,汪汪,咩咩,呱呱,喵喵,A\r\n"
        "天空是什么颜色？,红色,蓝色,黑色,紫色,B\r\n\r\n";
    struct Case {
        std::string name;
        bool android;
        bool packageHasFile;
        std::string text;
        std::size_t loaded;
    } cases[] = {
        {"desktop, empty last line", false, false, kThreeRecords + "\n", 3},
        {"desktop, CR LF", false, false, crlf, 3},
        {"android, CR LF", true, true, crlf, 3},
        {"android, no such entry", true, false, crlf, 0},
    };
    for (const auto& c : cases) {
        // The text is also written to the data folder in the Android cases. The case without a
        // package entry therefore shows that the loader does not fall back to the folder.
        QuizWorld q({.ques2 = c.text});
        if (c.android) {
            const auto apk = q.dataFolder() / "base.apk";
            std::vector<tumbletop::testing::ZipEntry> entries = {{"AndroidManifest.xml", "<manifest/>", true}};
            if (c.packageHasFile) entries.push_back({"assets/Question/Ques2.csv", c.text, true});
            tumbletop::testing::writeZip(apk, entries);
            // The platform is switched before the scene loads and the duel starts, since the
            // loader picks its source when it reads the questions.
            q.engine().platform().isAndroid = true;
            q.engine().platform().applicationPackagePath = apk.string();
        }
        QuizManager2& duel = q.loadMultipleChoice();
        duel.initGame();
        EXPECT_TRUE(q->logged("Loaded " + std::to_string(c.loaded) + " questions from CSV.")) << c.name;
        EXPECT_EQ(q->logged("CSV content: "), !c.android) << c.name;
        if (c.loaded == 0) {
            EXPECT_TRUE(q->logged("No more questions.")) << c.name;
            continue;
        }
        // The package text is split at LF only, so each CR LF record keeps its CR on the letter.
        // The point scored below shows that such a letter still matches its button.
        EXPECT_EQ(duel.currentQuestion[5].ends_with('\r'), c.android) << c.name;
        answer(duel, true);
        EXPECT_EQ(duel.SR, 1) << c.name;
    }
}

// A file of blank lines gives no records. The duel then stops time and turns the buttons off, but
// shows no result, as nobody has won.
TEST(MultipleChoiceDuel, AnEmptyFileFreezesTheDuelWithoutTheGameOverPanel) {
    QuizWorld q({.ques2 = "\n  \n"});
    QuizManager2& duel = q.loadMultipleChoice();
    duel.initGame();
    EXPECT_EQ(q.count("No more questions."), 1u);
    EXPECT_EQ(q.count("游戏结束"), 1u);
    EXPECT_EQ(q.engine().time().timeScale(), 0.0f);
    EXPECT_FALSE(anyInteractable(duel));
    EXPECT_FALSE(duel.gameOverPanel->activeSelf());
    EXPECT_EQ(duel.questionCount, 0);
}

TEST(MultipleChoiceDuel, PauseResumeAndMenuEachAskForANativeAd) {
    QuizWorld q({.ques2 = kThreeRecords, .withAdFacade = true});
    QuizManager2& duel = q.loadMultipleChoice();
    duel.initGame();
    q.tapOn("Canvas/Board/PauseButton");
    EXPECT_EQ(q.engine().time().timeScale(), 0.0f);
    EXPECT_EQ(q.nativeAdRequests(), 1u);
    q->advance(2);
    // Two seconds of frames pass while the time scale is 0, so the countdown must not move.
    EXPECT_EQ(duel.CountdownText->text, "10");
    q.tapOn("Canvas/PausePanel/Card/ResumeButton");
    EXPECT_EQ(q.engine().time().timeScale(), 1.0f);
    EXPECT_EQ(q.nativeAdRequests(), 2u);
    q.tapOn("Canvas/Board/PauseButton");
    q.tapOn("Canvas/PausePanel/Card/MenuButton");  // its own request, then the restart's resume
    // Two requests from the first pause and resume, one from this pause, one from the menu button
    // and one from the resume inside the restart: five.
    EXPECT_EQ(q.nativeAdRequests(), 5u);
    EXPECT_EQ(q.engine().activeSceneName(), "Init");
}

}  // namespace
