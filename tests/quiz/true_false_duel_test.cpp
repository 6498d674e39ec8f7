// The true/false duel played like a child would: turns, the countdown, the
// computer's answers, the two win moments, restart, pause and the loader.
#include <gtest/gtest.h>

#include <map>

#include "hub/PlayWatch.h"
#include "tests/quiz/QuizWorld.h"
#include "tests/support/ZipWriter.h"

using tumbletop::QuizManager;
using tumbletop::testing::QuizWorld;

namespace {

// Each line holds the left question and answer, then the right ones. Which record is drawn first
// depends on the draw seed, so the tests read the current record instead of assuming an order.
const std::string kThreeTurns =
    "猫会飞吗？,F,鱼会游泳吗？,T\n"
    "太阳是热的吗？,T,冰是热的吗？,F\n"
    "狗有四条腿吗？,T,鸟有四条腿吗？,F\n";

// Throws through at() while no record is on screen, so call it only once the duel has started.
// Trimming matters for the last field, which can end in a CR when the file came from a URL.
std::string trimmed(const QuizManager& duel, std::size_t field) {
    return QuestionFile::trim(duel.currentQuestion.at(field));
}

// The child presses yes or no, rightly or wrongly for the record on screen.
void answerRight(QuizManager& duel, bool correctly) {
    // The comparison covers all four cases: for a T record, correctly presses yes and wrongly
    // presses no; for an F record, correctly presses no and wrongly gives false == false, so yes.
    const bool yes = (trimmed(duel, 3) == "T") == correctly;
    // A failed ASSERT returns from this helper only; the calling test goes on.
    ASSERT_TRUE((yes ? duel.Yes_R : duel.No_R)->click());
}

TEST(TrueFalseDuel, StartButtonShowsTheFirstRecordAndLeavesTheLeftButtonsUnwired) {
    QuizWorld q({.ques1 = kThreeTurns});
    QuizManager& duel = q.loadTrueFalse();
    EXPECT_TRUE(q->find("Canvas/StarterPanel")->activeSelf());
    // Loading the scene draws nothing; the first record comes with the start button.
    EXPECT_TRUE(duel.currentQuestion.empty());

    q.tapOn("Canvas/StarterPanel/Card/StartButton");
    EXPECT_FALSE(q->find("Canvas/StarterPanel")->activeSelf());
    EXPECT_TRUE(q->logged("Loading CSV from path: " + (q.dataFolder() / "Question/Ques1.csv").string()));
    EXPECT_TRUE(
        q->logged("CSV content: 猫会飞吗？,F,鱼会游泳吗？,T\n太阳是热的吗？,T,冰是热的吗？,F\n"
                  "狗有四条腿吗？,T,鸟有四条腿吗？,F"));
    ASSERT_EQ(duel.currentQuestion.size(), 4u);
    // The record on screen has left the pool: three read, two remaining.
    EXPECT_EQ(duel.questions.size(), 2u);
    EXPECT_EQ(duel.Question_L->text, trimmed(duel, 0));
    EXPECT_EQ(duel.Question_R->text, trimmed(duel, 2));
    EXPECT_TRUE(q->logged("Question_L: " + trimmed(duel, 0) + ", Answer_L: " + trimmed(duel, 1)));
    EXPECT_TRUE(q->logged("Question_R: " + trimmed(duel, 2) + ", Answer_R: " + trimmed(duel, 3)));

    EXPECT_FALSE(duel.Yes_L->interactable);
    EXPECT_FALSE(duel.No_L->interactable);
    // The left side is the computer's, so its buttons are disabled and also have no listeners.
    EXPECT_EQ(duel.Yes_L->onClick.count() + duel.No_L->onClick.count(), 0u);
    EXPECT_FALSE(q->click("Canvas/Board/Left/Button_Yes"));
    // One listener on each button, so a single press is judged once.
    EXPECT_EQ(duel.Yes_R->onClick.count(), 1u);
    EXPECT_EQ(duel.No_R->onClick.count(), 1u);
}

TEST(TrueFalseDuel, CountdownReadsSevenToOneThenTheNextRecordComesWithoutAPoint) {
    QuizWorld q({.ques1 = kThreeTurns});
    QuizManager& duel = q.loadTrueFalse();
    duel.initGame();
    const auto first = duel.currentQuestion;

    // What the left countdown shows in one frame. The defaulted comparison covers text, colour and
    // both animator flags, so a change in one of them makes a new entry.
    struct Shown {
        std::string text;
        bool red;
        bool finalThree;
        bool finalThreeEnd;
        bool operator==(const Shown&) const = default;
    };
    auto now = [&] {
        return Shown{duel.CountdownText_L->text, engine::sameColor(duel.CountdownText_L->color, engine::colors::red),
                     duel.CountdownAnimator_L->getBool("IsCountdownFinalThree"),
                     duel.CountdownAnimator_L->getBool("CountdownFinalThreeEnd")};
    };
    std::vector<Shown> seen{now()};
    int frames = 0;
    // 600 frames are ten seconds, enough for a seven-second turn and an end to the loop if the
    // record never changes.
    for (; frames < 600 && duel.currentQuestion == first; ++frames) {
        q->frame();
        // Only changes are stored, so the many equal frames of one second collapse into one entry.
        if (!(now() == seen.back())) seen.push_back(now());
        EXPECT_EQ(duel.CountdownText_R->text, duel.CountdownText_L->text);
        // Looked at on 2 and not on 3, a full second after the flag went up, so the animator has
        // had time to change state.
        if (duel.CountdownText_L->text == "2") {
            EXPECT_EQ(duel.CountdownAnimator_R->currentStateName(), "FinalThree");
        }
    }
    // The two flags are opposites throughout and swap at 3, together with the red colour. The
    // closing 7 belongs to the next record and must have gone back to the first look.
    const std::vector<Shown> expected = {
        {"7", false, false, true}, {"6", false, false, true}, {"5", false, false, true}, {"4", false, false, true},
        {"3", true, true, false},  {"2", true, true, false},  {"1", true, true, false},  {"7", false, false, true}};
    EXPECT_EQ(seen, expected);
    // The margin is three frames: 417 to 423 are accepted around the exact 420.
    EXPECT_NEAR(frames / 60.0, 7.0, 0.05);
    EXPECT_EQ(duel.SR, 0);
    // The computer answered once in that turn, and its point (if any) stands.
    EXPECT_EQ(q.count("Left Answer Correct") + q.count("Left Answer Incorrect"), 1u);
    // One answer was given, so the score is 1 if it was right and 0 if not.
    EXPECT_EQ(static_cast<std::size_t>(duel.SL), q.count("Left Answer Correct"));
    // The 7 is logged for both records, the 1 only for the turn that ran out.
    EXPECT_EQ(q.count("Countdown: 7"), 2u);
    EXPECT_EQ(q.count("Countdown: 1"), 1u);
}

TEST(TrueFalseDuel, AnswerBeforeTheComputerMovesOnAtOnceAndTheComputerAnswersTheNextRecordOneFrameLater) {
    QuizWorld q({.ques1 = kThreeTurns});
    QuizManager& duel = q.loadTrueFalse();
    duel.initGame();
    const auto first = duel.currentQuestion;
    answerRight(duel, true);
    EXPECT_EQ(duel.SR, 1);
    EXPECT_EQ(duel.Score_R->text, "1");
    EXPECT_NE(duel.currentQuestion, first);
    // Two of the three records have been drawn by now.
    EXPECT_EQ(duel.questions.size(), 1u);
    EXPECT_TRUE(q->logged("Right Question Answer: " + QuestionFile::trim(first[3])));
    EXPECT_EQ(q.count("Right Answer Correct"), 1u);
    // Drawing a record clears the flag, so the computer may answer the new one.
    EXPECT_FALSE(duel.leftAnswered);

    q->frame();
    EXPECT_TRUE(duel.leftAnswered);
    EXPECT_EQ(q.count("Left Question Answer: " + trimmed(duel, 1)), 1u);
    // The delayed answer meant for this record finds it answered.
    const auto second = duel.currentQuestion;
    // Still inside the seven-second turn, so the countdown cannot be what changes the record. A
    // second computer answer would raise the sum below to 2.
    q->advance(3.5);
    EXPECT_EQ(duel.currentQuestion, second);
    EXPECT_EQ(q.count("Left Answer Correct") + q.count("Left Answer Incorrect"), 1u);
}

TEST(TrueFalseDuel, WrongAnswersShowOnTheCharacterUntilTheIdleLengthHasPassed) {
    QuizWorld q({.ques1 = kThreeTurns});
    QuizManager& duel = q.loadTrueFalse();
    duel.initGame();
    auto* husky = q->find("Canvas/Board/Right/Lane/HUSKY/Picture");
    // Taken before the answer, so that the end of the shake can be compared with the exact
    // starting place.
    const glm::vec3 rest = husky->transform().localPosition();

    answerRight(duel, false);
    EXPECT_EQ(duel.SR, 0);
    EXPECT_EQ(q.count("Right Answer Incorrect"), 1u);
    EXPECT_EQ(q->soundNames().back(), "sounds/sfx/wrong");
    EXPECT_TRUE(duel.HuskyAnimator->getBool("isHuskyWrong"));
    // The flag is set at the press, but the animator needs some frames to enter the state and
    // start moving the picture.
    q->frames(4);
    EXPECT_EQ(duel.HuskyAnimator->currentStateName(), "Wrong");
    EXPECT_NE(husky->transform().localPosition(), rest);  // it shakes
    q->advance(0.8);
    EXPECT_FALSE(duel.HuskyAnimator->getBool("isHuskyWrong"));
    q->frames(2);
    EXPECT_EQ(duel.HuskyAnimator->currentStateName(), "Idle");
    EXPECT_EQ(husky->transform().localPosition(), rest);

    // The computer's wrong answers set the dog's state the same way.
    for (int turn = 0; turn < 40 && q.count("Left Answer Incorrect") == 0; ++turn) {
        // Clearing both scores each turn keeps either side from reaching five, which would end the
        // duel before the computer has made a mistake.
        duel.SL = 0;
        answerRight(duel, true);
        duel.SR = 0;
        // The computer answers the new record in this frame, so each turn gives it one chance to
        // be wrong.
        q->frame();
    }
    ASSERT_EQ(q.count("Left Answer Incorrect"), 1u);
    EXPECT_TRUE(duel.DogAnimator->getBool("isDogWrong"));
    q->advance(0.85);
    EXPECT_FALSE(duel.DogAnimator->getBool("isDogWrong"));
}

// The duel is not started here: scores set from outside must reach the positions and the labels
// within one frame. At 3:1 the dog goes to -199 and the husky stays at 10.
TEST(TrueFalseDuel, TheLeaderStandsLowerAndATieKeepsBothUp) {
    QuizWorld q({.ques1 = kThreeTurns});
    QuizManager& duel = q.loadTrueFalse();
    struct Case {
        int SL, SR;
        float dogY, huskyY;
    } cases[] = {{3, 1, -199, 10}, {2, 2, 10, 10}, {1, 3, 10, -199}, {0, 0, 10, 10}};
    for (const auto& c : cases) {
        duel.SL = c.SL;
        duel.SR = c.SR;
        q->frame();
        EXPECT_EQ(duel.DOG->transform().localPosition(), glm::vec3(0, c.dogY, 0)) << c.SL << ":" << c.SR;
        EXPECT_EQ(duel.HUSKY->transform().localPosition(), glm::vec3(0, c.huskyY, 0)) << c.SL << ":" << c.SR;
        EXPECT_EQ(duel.Score_L->text, std::to_string(c.SL));
        EXPECT_EQ(duel.Score_R->text, std::to_string(c.SR));
    }
}

TEST(TrueFalseDuel, ComputerReachingFiveEndsTheGameAtItsAnswerDuringTheTurn) {
    QuizWorld q({.ques1 = kThreeTurns});
    QuizManager& duel = q.loadTrueFalse();
    duel.initGame();
    // One right computer answer short of the five that win.
    duel.SL = 4;
    // The child lets every turn run out; the computer is right half the time.
    auto before = duel.currentQuestion;
    // 300 seconds hold about 42 turns, so at even odds it is next to impossible for the computer
    // to miss them all. The turns outnumber the three records, so the pool has to be filled again
    // on the way.
    for (int frames = 0; frames < 60 * 300 && duel.SL < 5; ++frames) {
        // Saved ahead of each frame, so after the loop it is the record from just before the
        // winning answer. The computer's win must leave that record on screen.
        before = duel.currentQuestion;
        q->frame();
    }
    ASSERT_EQ(duel.SL, 5);
    EXPECT_EQ(duel.currentQuestion, before);
    EXPECT_TRUE(duel.gameOverPanel->activeSelf());
    EXPECT_EQ(duel.resultText->text, "不要灰心");
    EXPECT_EQ(duel.contentText->text, "再接再厉，不积硅步无以至千里，要好好加油呀！");
    EXPECT_EQ(q.count("左侧玩家获胜！"), 1u);
    EXPECT_EQ(q.count("游戏结束"), 1u);
    EXPECT_EQ(q.engine().time().timeScale(), 0.0f);
    EXPECT_FALSE(duel.Yes_R->interactable);
    EXPECT_FALSE(duel.No_R->interactable);
}

TEST(TrueFalseDuel, ChildReachingFiveEndsAfterTheNextRecordAndTheComputersPendingAnswerCannotScore) {
    // The computer's instant answer is still due when the child wins; at 4:4 it
    // would win too half the time if it were let through.
    for (std::uint64_t seed = 1; seed <= 8; ++seed) {
        // This seed drives the computer's delay and choice, not the order of records. If the
        // pending answer could score, each seed would show it about half the time, so eight seeds
        // would miss it about once in 256.
        QuizWorld q({.ques1 = kThreeTurns, .seed = seed});
        QuizManager& duel = q.loadTrueFalse();
        duel.initGame();
        duel.SL = 4;
        duel.SR = 4;
        const auto first = duel.currentQuestion;
        answerRight(duel, true);
        EXPECT_EQ(duel.SR, 5);
        // The child's win differs from the computer's: the next record is drawn first, then the
        // panel opens, which leaves one record in the pool.
        EXPECT_NE(duel.currentQuestion, first);
        EXPECT_EQ(duel.questions.size(), 1u);
        EXPECT_TRUE(duel.gameOverPanel->activeSelf());
        EXPECT_EQ(duel.resultText->text, "你真是太棒啦");
        EXPECT_EQ(duel.contentText->text, "恭喜你赢得了比赛！你的知识储备非常丰富，要再接再厉哦！");
        EXPECT_EQ(q.engine().time().timeScale(), 0.0f);
        // Gives the pending answer a chance to arrive after the win. Were it counted, the score
        // would become 5 and the result text would change.
        q->advance(1.0);
        EXPECT_EQ(duel.SL, 4) << "seed " << seed;
        EXPECT_EQ(duel.resultText->text, "你真是太棒啦") << "seed " << seed;
        EXPECT_EQ(q.count("左侧玩家获胜！"), 0u) << "seed " << seed;
        EXPECT_EQ(q.count("右侧玩家获胜！"), 1u);
    }
}

TEST(TrueFalseDuel, TheParentsRecordCountsTheDuelAndTheChildsWin) {
    QuizWorld q({.ques1 = kThreeTurns});
    // Installed before the scene loads, so it is in place when the duel starts and when it ends.
    tumbletop::PlayWatch::install(q.engine());
    QuizManager& duel = q.loadTrueFalse();
    duel.initGame();
    duel.SL = 4;
    duel.SR = 4;
    // At 4:4 this one answer ends the duel, which must add one play and one win, each under its
    // own key.
    answerRight(duel, true);
    ASSERT_TRUE(duel.gameOverPanel->activeSelf());
    EXPECT_EQ(q.engine().prefs().getInt("PARENTS_QUIZ1_PLAYS"), 1);
    EXPECT_EQ(q.engine().prefs().getInt("PARENTS_QUIZ1_WINS"), 1);
}

TEST(TrueFalseDuel, RestartFromTheGameOverPanelRunsTimeAgainWithZeroScoresAndAFullPool) {
    QuizWorld q({.ques1 = kThreeTurns});
    QuizManager& duel = q.loadTrueFalse();
    duel.initGame();
    answerRight(duel, true);
    q->frame();
    // With the score at 4 the next right answer wins. That answer also draws the third and last
    // record, which is why the pool is empty at the end.
    duel.SR = 4;
    answerRight(duel, true);
    ASSERT_TRUE(duel.gameOverPanel->activeSelf());
    ASSERT_EQ(duel.questions.size(), 0u);

    EXPECT_TRUE(q->click("Canvas/GameOverPanel/Card/RestartButton"));
    EXPECT_EQ(q.engine().time().timeScale(), 1.0f);
    EXPECT_FALSE(duel.gameOverPanel->activeSelf());
    EXPECT_EQ(duel.SL + duel.SR, 0);
    EXPECT_EQ(duel.questions.size(), 2u);  // three reloaded, one on screen
    EXPECT_TRUE(duel.Yes_R->interactable);
    EXPECT_TRUE(duel.No_R->interactable);
    // Restart turns on the child's buttons only; the computer's stay off.
    EXPECT_FALSE(duel.Yes_L->interactable);
    // The score labels are brought up to date by the frame, not by the restart itself.
    q->frame();
    EXPECT_EQ(duel.Score_L->text, "0");
    EXPECT_EQ(duel.Score_R->text, "0");
    EXPECT_EQ(duel.CountdownText_R->text, "7");
    const auto shown = duel.currentQuestion;
    // Just past one whole turn. If the time scale had stayed at 0, the countdown would stand still
    // and the record would not change.
    q->advance(7.05);
    EXPECT_NE(duel.currentQuestion, shown);  // turns run again
}

TEST(TrueFalseDuel, TwoRightAnswerSoundsInQuickSuccessionTheSecondCutsTheFirst) {
    QuizWorld q({.ques1 = kThreeTurns});
    QuizManager& duel = q.loadTrueFalse();
    ASSERT_TRUE(tumbletop::AudioManager::Instance->rightAnswerClip.valid())
        << "the generated sounds are built by the generated_assets target";
    // The second answer comes one frame, about 0.017 seconds, after the first, so a clip of this
    // length is still playing and there is something to cut.
    ASSERT_GT(tumbletop::AudioManager::Instance->rightAnswerClip.length, 0.1f);
    duel.initGame();
    answerRight(duel, true);
    q->frame();
    answerRight(duel, true);
    std::vector<engine::SoundEvent> rights;
    for (const auto& s : q->sounds())
        if (s.clip == "sounds/sfx/right") rights.push_back(s);
    ASSERT_EQ(rights.size(), 2u);
    // Both play on the same source; the first must be cut at the very moment the second starts. A
    // negative cutAt marks a sound that was not cut.
    EXPECT_EQ(rights[0].source, rights[1].source);
    EXPECT_GE(rights[0].cutAt, 0);
    EXPECT_DOUBLE_EQ(rights[0].cutAt, rights[1].time);
    EXPECT_LT(rights[1].cutAt, 0);
}

TEST(TrueFalseDuel, OverManyTurnsTheComputerIsRightAboutHalfTheTimeWhateverTheAnswer) {
    QuizWorld q;  // the shipped 64 records, both answers present
    QuizManager& duel = q.loadTrueFalse();
    duel.initGame();
    // Far more turns than the file has records, so the pool is refilled many times.
    for (int turn = 0; turn < 1200; ++turn) {
        // The child answers before the computer, which then answers the next record in the frame
        // below. Each turn therefore gives one computer answer.
        answerRight(duel, true);
        q->frame();
        duel.SL = 0;  // keep the duel going
        duel.SR = 0;
    }
    // Each computer answer logs the expected answer, then whether it was right.
    std::map<std::string, std::pair<int, int>> rightAndTotalByAnswer;
    std::string expected;
    for (const auto& line : q->logLines()) {
        // 22 is the length of "Left Question Answer: ", so only the answer remains.
        if (line.starts_with("Left Question Answer: ")) expected = line.substr(22);
        if (line == "Left Answer Correct" || line == "Left Answer Incorrect") {
            auto& tally = rightAndTotalByAnswer[expected];
            tally.first += line == "Left Answer Correct" ? 1 : 0;
            tally.second += 1;
        }
    }
    // Only T and F may appear. An answer logged with a stray CR would make a third key.
    ASSERT_EQ(rightAndTotalByAnswer.size(), 2u);
    int right = 0;
    int total = 0;
    for (const auto& [answer, tally] : rightAndTotalByAnswer) {
        right += tally.first;
        total += tally.second;
        EXPECT_GT(tally.second, 100) << "answer " << answer;
        // Judged for each answer apart, because a computer that said T every time would score
        // about half overall on a balanced file, yet 1.0 for T and 0.0 for F.
        EXPECT_NEAR(static_cast<double>(tally.first) / tally.second, 0.5, 0.12) << "answer " << answer;
    }
    // Tighter than the margin above because it rests on about twice as many answers. For 1200 of
    // them the standard deviation is about 0.014, so 0.06 is some four times that.
    EXPECT_NEAR(static_cast<double>(right) / total, 0.5, 0.06);
}

TEST(TrueFalseDuel, AnEmptyMissingOrUnreachableFileEndsWithNoMoreQuestions) {
    struct Case {
        std::string name;
        std::string packagedData;  // empty: the fixture folder
        std::string file;
    } cases[] = {
        {"blank lines only", "", "  \n\t\n\n"},
        {"missing file", "/nonexistent-folder", ""},
        {"unreachable package", "jar:file:///nonexistent.apk!/assets", ""},
    };
    for (const auto& c : cases) {
        // An empty string still counts as a given file, so QuizWorld writes it and points the
        // engine at its own folder; the next line may then replace that path before the scene
        // loads.
        QuizWorld q({.ques1 = c.file});
        if (!c.packagedData.empty()) q.engine().platform().packagedDataPath = c.packagedData;
        QuizManager& duel = q.loadTrueFalse();
        duel.initGame();
        EXPECT_EQ(q.count("No more questions."), 1u) << c.name;
        EXPECT_TRUE(duel.gameOverPanel->activeSelf()) << c.name;
        EXPECT_EQ(duel.resultText->text, "游戏结束") << c.name;  // the scene's own text
        EXPECT_FALSE(duel.Yes_R->interactable || duel.No_R->interactable) << c.name;
        // Time keeps running here, unlike after a win, where the scale is 0.
        EXPECT_EQ(q.engine().time().timeScale(), 1.0f) << c.name;
        // Longer than a whole turn, so a countdown started in spite of the empty pool would show
        // in the log.
        q->advance(8);
        EXPECT_EQ(q.count("Countdown: 7"), 0u) << c.name;
    }
}

TEST(TrueFalseDuel, CrLfFilesAreJudgedRightOnTheFilePathAndBothUrlPaths) {
    const std::string crlf =
        "猫会飞吗？,F,鱼会游泳吗？,T\r\n太短的一行,T\r\n   \r\n太阳是热的吗？,T,冰是热的吗？,F\r\n";
    for (const std::string source : {"folder", "file URL", "package URL"}) {
        QuizWorld q({.ques1 = crlf});
        if (source == "file URL") q.engine().platform().packagedDataPath = "file://" + q.dataFolder().string();
        if (source == "package URL") {
            const auto apk = q.dataFolder() / "app.apk";
            tumbletop::testing::writeZip(apk, {{"assets/Question/Ques1.csv", crlf, true}});
            q.engine().platform().packagedDataPath = "jar:file://" + apk.string() + "!/assets";
        }
        QuizManager& duel = q.loadTrueFalse();
        duel.initGame();
        // The one added is the record on screen, already taken from the pool.
        EXPECT_EQ(duel.questions.size() + 1, 2u) << source;  // the short record is left out
        EXPECT_TRUE(q->logged("Skipped line 2")) << source;
        const bool viaUrl = source != "folder";
        // Text fetched from a URL is split at LF only, so its last field keeps the CR, while the
        // folder path drops it.
        EXPECT_EQ(duel.currentQuestion.back().ends_with('\r'), viaUrl) << source;
        // The URL paths log the text as fetched. The folder path logs lines joined by LF, so the
        // CR LF text is not found there.
        EXPECT_EQ(q->logged("CSV content: " + crlf), viaUrl) << source;
        // On the URL paths the stored answer reads T or F plus a CR; both presses can only score
        // if the duel trims it before comparing.
        answerRight(duel, true);
        answerRight(duel, true);
        EXPECT_EQ(duel.SR, 2) << source;
    }
}

TEST(TrueFalseDuel, PauseHoldsTheCountdownAndAsksForANativeAdResumeRunsOnMenuLeaves) {
    QuizWorld q({.ques1 = kThreeTurns, .withAdFacade = true});
    QuizManager& duel = q.loadTrueFalse();
    duel.initGame();
    q.tapOn("Canvas/Board/PauseButton");
    EXPECT_EQ(q.engine().time().timeScale(), 0.0f);
    EXPECT_TRUE(q->find("Canvas/PausePanel")->activeSelf());
    EXPECT_EQ(q.nativeAdRequests(), 1u);
    // Three seconds would take the countdown to 4 if the pause did not hold it.
    q->advance(3);
    EXPECT_EQ(duel.CountdownText_R->text, "7");

    q.tapOn("Canvas/PausePanel/Card/ResumeButton");
    EXPECT_EQ(q.engine().time().timeScale(), 1.0f);
    EXPECT_FALSE(q->find("Canvas/PausePanel")->activeSelf());
    EXPECT_EQ(q.nativeAdRequests(), 1u);  // resuming asks for nothing
    // Just over one second, so the countdown goes on from where it stopped and shows 6.
    q->advance(1.05);
    EXPECT_EQ(duel.CountdownText_R->text, "6");

    q.tapOn("Canvas/Board/PauseButton");
    EXPECT_TRUE(q->click("Canvas/PausePanel/Card/MenuButton"));
    // The second pause made the second request and the menu button a third.
    EXPECT_EQ(q.nativeAdRequests(), 3u);
    // The scene changes in the next frame, and must do so although the menu was pressed while the
    // game was paused.
    q->frame();
    EXPECT_EQ(q.engine().activeSceneName(), "Init");
}

}  // namespace
