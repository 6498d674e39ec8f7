// Scene "Game2": the question and its four options in the middle, the
// computer's A–D buttons on the left, the child's on the right, and below
// them the rope of the tug of war between the dog and the husky.
#include "engine/ui/Slider.h"
#include "hub/SceneKit.h"
#include "quiz/QuizAnimations.h"
#include "quiz/QuizLayout.h"
#include "quiz/QuizManager2.h"
#include "quiz/QuizScenes.h"

namespace tumbletop::quiz {

namespace {

// Row centres from top to bottom, 80 apart; the rows are 68 high, which leaves 12 between them.
// Index i means the same option here, in kLetters and in the arrays of the scene builder.
constexpr float kRowY[] = {120, 40, -40, -120};
constexpr char kLetters[] = {'A', 'B', 'C', 'D'};

// A round letter button: its picture is what the duel saves and restores;
// the pressed picture is what the computer's choice shows.
engine::Button& letterButton(engine::SceneObject& parent, std::string name, char letter, const std::string& colour,
                             glm::vec2 offset) {
    engine::SceneObject& o = makeElement(parent, std::move(name), glm::vec2(78), offset);
    engine::Image& image = o.addComponent<engine::Image>();
    // The colour is the last part of a picture name, so "blue" loads "circle/blue"; a new colour
    // needs a picture of that name.
    image.sprite = engine::picture("circle/" + colour);
    engine::Button& button = o.addComponent<engine::Button>();
    button.targetGraphic = image;
    button.spriteState.pressed = engine::picture("circle/yellow");
    engine::Text& text =
        makeLabel(o, "Letter", std::string(1, letter), 40, glm::vec2(78), glm::vec2(0), engine::colors::white);
    text.bold = true;
    text.outline = true;
    return button;
}

// Both bars count in whole points from 0 to 5, so one point is a fifth of the range. The 5 must
// agree with the score at which the duel ends and with the rules text on the starter panel.
engine::Slider& progressBar(engine::SceneObject& parent, std::string name, engine::Color fill, glm::vec2 offset) {
    engine::Slider& bar =
        makeElement(parent, std::move(name), glm::vec2(330, 30), offset).addComponent<engine::Slider>();
    bar.minValue = 0;
    bar.maxValue = 5;  // five points win
    bar.wholeNumbers = true;
    bar.fillColor = fill;
    return bar;
}

}  // namespace

// The duel component is created first because the pause button and the panels bind their clicks to
// it. Its fields are filled in at the very end, once all the elements they point to exist.
void buildMultipleChoiceScene(engine::Engine& engine) {
    addAudioManager(engine);
    QuizManager2& duel = engine.createObject("QuizManager2").addComponent<QuizManager2>();

    engine::SceneObject& canvas = createSkyCanvas(engine, engine::rgba8(255, 226, 190));
    // The game elements go on the board, which shrinks to fit its parent, while the dimming panels
    // further down go straight on the canvas.
    engine::SceneObject& layout = board(canvas);
    makeLabel(layout, "Title", "选择题对战", 34, glm::vec2(400, 60), glm::vec2(-420, 318)).bold = true;

    engine::Text& countdown = makeLabel(layout, "CountdownText", "10", 64, glm::vec2(160, 90), glm::vec2(0, 306));
    countdown.bold = true;
    engine::Animator& countdownAnimator = countdown.object().addComponent<engine::Animator>();
    countdownAnimator.setController(countdownController());
    AnimatorLook& beat = countdown.object().addComponent<AnimatorLook>();
    beat.animator = countdownAnimator;
    // Only "FinalThree" has a look, so in "Calm" the number rests at its normal size. A pulse of
    // 0.3 at one beat per second makes it 1.3 times as large half a second into each beat.
    beat.looks = {{.state = "FinalThree", .pulse = 0.3f, .beatsPerSecond = 1}};

    engine::Text& question = makeLabel(layout, "QuestionText", "", 38, glm::vec2(1000, 90), glm::vec2(0, 215));
    question.bold = true;

    // In all three arrays index 0 to 3 stands for A to D; the assignments to the duel at the end
    // rely on that order.
    engine::Text* options[4] = {};
    engine::Button* leftButtons[4] = {};
    engine::Button* rightButtons[4] = {};
    for (int i = 0; i < 4; ++i) {
        const std::string letter(1, kLetters[i]);
        // The row is 660 wide and reaches x 330 on either side. The letter buttons, 78 wide and
        // centred at 420, begin at 381, so 51 units stay free between them and the row.
        engine::SceneObject& row =
            makePanel(layout, "Row" + letter, glm::vec2(660, 68), glm::vec2(0, kRowY[i]), palette::button, 20).object();
        // The label is 40 narrower than its row and centred in it, so left-aligned text starts 20
        // units inside the panel's edge.
        options[i] = &makeLabel(row, "Option" + letter, "", 32, glm::vec2(620, 68));
        options[i]->alignment = engine::TextAnchor::MiddleLeft;
        // The buttons are children of the board, not of the row, so they take the row's y
        // themselves to stay level with it.
        leftButtons[i] = &letterButton(layout, "L" + letter, kLetters[i], "blue", glm::vec2(-420, kRowY[i]));
        rightButtons[i] = &letterButton(layout, "R" + letter, kLetters[i], "green", glm::vec2(420, kRowY[i]));
    }

    makePicture(layout, "DogPicture", "animal/dog", glm::vec2(120), glm::vec2(-550, 40));
    // The husky uses the wolf picture, both here and at the rope.
    makePicture(layout, "HuskyPicture", "animal/wolf", glm::vec2(120), glm::vec2(550, 40));
    makeLabel(layout, "Name_L", "小狗（电脑）", 24, glm::vec2(180, 40), glm::vec2(-550, 200)).bold = true;
    makeLabel(layout, "Name_R", "哈士奇（你）", 24, glm::vec2(180, 40), glm::vec2(550, 200)).bold = true;
    engine::Text& scoreL = makeLabel(layout, "Score_L", "0", 60, glm::vec2(120, 80), glm::vec2(-550, 140));
    engine::Text& scoreR = makeLabel(layout, "Score_R", "0", 60, glm::vec2(120, 80), glm::vec2(550, 140));
    scoreL.bold = scoreR.bold = true;

    // The marker sits at x 75 / 131 / 187 of the rope, so the rope's middle (131) is the screen's middle.
    engine::SceneObject& rope = makeElement(layout, "Rope", glm::vec2(262, 40), glm::vec2(-131, -230));
    // A child's x of 131 cancels the rope's own offset of -131, so the line, the middle mark and
    // the marker start at x 0 of the board. The marker's other two places, 75 and 187, lie 56 to
    // the left and right of that.
    makePanel(rope, "Line", glm::vec2(420, 10), glm::vec2(131, 0), engine::rgba8(150, 100, 60), 5);
    makePanel(rope, "Middle", glm::vec2(6, 60), glm::vec2(131, 0), palette::ink, 3);
    engine::Image& marker = makePicture(rope, "tugWar", "object/flag", glm::vec2(64), glm::vec2(131, 10));
    makePicture(layout, "DogPulling", "animal/dog", glm::vec2(90), glm::vec2(-280, -225));
    makePicture(layout, "HuskyPulling", "animal/wolf", glm::vec2(90), glm::vec2(280, -225));
    engine::Slider& leftBar =
        progressBar(layout, "LeftProgressBar", engine::rgba8(120, 170, 235), glm::vec2(-330, -300));
    engine::Slider& rightBar = progressBar(layout, "RightProgressBar", palette::go, glm::vec2(330, -300));

    // Feedback for the child's answer on the child's side: a big tick or cross, hidden between answers.
    engine::Image& feedback = makePicture(layout, "AnswerFeedback", "ui/check", glm::vec2(140), glm::vec2(550, -90));
    engine::Animator& answerAnimator = feedback.object().addComponent<engine::Animator>();
    answerAnimator.setController(answerController());
    AnimatorLook& answerLook = feedback.object().addComponent<AnimatorLook>();
    answerLook.animator = answerAnimator;
    // AnimatorLook picks one of these by state name, so the names must match those in
    // answerController(). "Idle" hides the picture through its opacity alone; the object stays
    // active and its animator with it. "Right" and "Wrong" each name their own sprite, because a
    // look without one shows the picture the image started with, here the tick.
    answerLook.looks = {
        {.state = "Idle", .alpha = 0.0f},
        {.state = "Right", .pulse = 0.3f, .beatsPerSecond = 1, .sprite = engine::picture("ui/check"), .alpha = 1.0f},
        {.state = "Wrong", .shake = 18, .sprite = engine::picture("ui/cross"), .alpha = 1.0f},
    };

    // The button looks for the pause panel only when it is clicked, so it can be made before the
    // panels are.
    addPauseButton(layout, duel);
    // The ten seconds and five points named in this text are plain words; they must be changed by
    // hand along with the countdown and the bars.
    const DuelPanels panels = addDuelPanels(canvas, duel, "选择题对战",
                                            "电脑小狗和你回答同一道题。\n点右边的A、B、C、D作答，每题10秒。\n"
                                            "先得到5分的一方获胜！");

    // From here on the duel gets its handles on the scene. Whatever is not assigned below, such as
    // the rope's line or the names, stays as it was built.
    duel.QuestionText = question;
    duel.OptionA = options[0];
    duel.OptionB = options[1];
    duel.OptionC = options[2];
    duel.OptionD = options[3];
    duel.LA = leftButtons[0];
    duel.LB = leftButtons[1];
    duel.LC = leftButtons[2];
    duel.LD = leftButtons[3];
    duel.RA = rightButtons[0];
    duel.RB = rightButtons[1];
    duel.RC = rightButtons[2];
    duel.RD = rightButtons[3];
    duel.Score_L = scoreL;
    duel.Score_R = scoreR;
    duel.LeftProgressBar = leftBar;
    duel.RightProgressBar = rightBar;
    duel.tugWar = &marker.object();
    duel.CountdownText = countdown;
    duel.CountdownAnimator = countdownAnimator;
    duel.AnswerAnimator = answerAnimator;
    // The pause panel is not among these, since its own buttons and the pause button open and
    // close it.
    duel.resultText = panels.resultText;
    duel.contentText = panels.contentText;
    duel.gameOverPanel = panels.gameOverPanel;
    duel.starterPanel = panels.starterPanel;
}

}  // namespace tumbletop::quiz
