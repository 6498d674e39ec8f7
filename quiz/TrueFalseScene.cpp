// Scene "Game1": the dog (the computer) on the left, the husky (the child) on
// the right, each with a question, a countdown, yes/no buttons and a lane in
// which the leader runs down towards the trophy.
#include "hub/SceneKit.h"
#include "quiz/QuizAnimations.h"
#include "quiz/QuizLayout.h"
#include "quiz/QuizManager.h"
#include "quiz/QuizScenes.h"

namespace tumbletop::quiz {

namespace {

// What buildSide hands back for one half of the screen. The pointers own nothing: the components
// live on their scene objects, and buildTrueFalseScene copies the pointers into the duel.
struct Side {
    engine::Text* question = nullptr;
    engine::Text* score = nullptr;
    engine::Text* countdown = nullptr;
    engine::Animator* countdownAnimator = nullptr;
    engine::Button* yes = nullptr;
    engine::Button* no = nullptr;
    engine::SceneObject* character = nullptr;
    engine::Animator* characterAnimator = nullptr;
};

// Builds one half from a single set of offsets. The sign of `outward` mirrors the panel and its
// lane: the left panel sits at x = -320 with its lane at -225, the right one at 320 and 225.
Side buildSide(engine::SceneObject& layout, bool left) {
    const float outward = left ? -1.0f : 1.0f;
    engine::SceneObject& panel =
        makePanel(layout, left ? "Left" : "Right", glm::vec2(610, 560), glm::vec2(outward * 320, -40),
                  left ? engine::rgba8(255, 242, 212, 235) : engine::rgba8(222, 238, 255, 235))
            .object();
    Side side;

    // The lane on the outer edge: the character stands at the top and runs down when ahead.
    engine::SceneObject& lane = makePanel(panel, "Lane", glm::vec2(130, 520), glm::vec2(outward * 225, 0),
                                          engine::rgba8(255, 255, 255, 150), 40)
                                    .object();
    // The lane is 520 high, so its lower edge is at -260; a trophy of 80 centred on -220 ends
    // exactly there.
    makePicture(lane, "Trophy", "object/trophy", glm::vec2(80), glm::vec2(0, -220));
    engine::SceneObject& character = makeElement(lane, left ? "DOG" : "HUSKY", glm::vec2(116), glm::vec2(0, 10));
    side.character = &character;
    side.characterAnimator = &character.addComponent<engine::Animator>();
    side.characterAnimator->setController(characterController(left ? "isDogWrong" : "isHuskyWrong"));
    engine::Image& look = makePicture(character, "Picture", left ? "animal/dog" : "animal/wolf", glm::vec2(116));
    // The look sits on the picture, a child of the character, so it has to be pointed at the
    // animator on the parent.
    AnimatorLook& wrongLook = look.object().addComponent<AnimatorLook>();
    wrongLook.animator = side.characterAnimator;
    wrongLook.looks = {{.state = "Wrong", .shake = 14, .tint = engine::rgba8(255, 150, 150)}};

    // In the left panel the lane covers x from -290 to -160 and `content` is 60, so the 420-wide
    // question spans -150 to 270 and clears the lane by 10. In the right panel the signs swap.
    const float content = -outward * 60;  // the rest of the panel, beside the lane
    makeLabel(panel, "Name", left ? "小狗（电脑）" : "哈士奇（你）", 28, glm::vec2(300, 50),
              glm::vec2(content - 60, 235))
        .bold = true;
    side.score = &makeLabel(panel, "Score", "0", 60, glm::vec2(120, 80), glm::vec2(content + 150, 232));
    side.score->bold = true;

    side.countdown =
        &makeLabel(panel, "Countdown", "7", 84, glm::vec2(160, 110), glm::vec2(content, 130), engine::colors::white);
    side.countdown->bold = true;
    side.countdown->outline = true;  // white and red digits on a light card
    side.countdownAnimator = &side.countdown->object().addComponent<engine::Animator>();
    side.countdownAnimator->setController(countdownController());
    AnimatorLook& beat = side.countdown->object().addComponent<AnimatorLook>();
    beat.animator = side.countdownAnimator;
    beat.looks = {{.state = "FinalThree", .pulse = 0.3f, .beatsPerSecond = 1}};

    side.question = &makeLabel(panel, "Question", "", 34, glm::vec2(420, 150), glm::vec2(content, 0));
    // The button offsets are not mirrored, so yes stands left of no in both halves. Their centres
    // are 200 apart and they are 170 wide, which leaves a gap of 30.
    side.yes = &captionedButton(panel, "Button_Yes", "ui/check", "是", palette::go, glm::vec2(170, 160),
                                glm::vec2(content - 100, -175));
    side.no = &captionedButton(panel, "Button_No", "ui/cross", "否", palette::stop, glm::vec2(170, 160),
                               glm::vec2(content + 100, -175));
    return side;
}

}  // namespace

// The duel component comes first because the pause button and the panels take it as an argument.
// Its widget pointers are filled in last, when both sides and the panels exist, so code that runs
// during the build must not rely on them.
void buildTrueFalseScene(engine::Engine& engine) {
    addAudioManager(engine);
    QuizManager& duel = engine.createObject("QuizManager").addComponent<QuizManager>();

    engine::SceneObject& canvas = createSkyCanvas(engine);
    engine::SceneObject& layout = board(canvas);
    makeLabel(layout, "Title", "判断对错", 40, glm::vec2(600, 70), glm::vec2(0, 314)).bold = true;
    const Side left = buildSide(layout, true);
    const Side right = buildSide(layout, false);
    addPauseButton(layout, duel);
    const DuelPanels panels = addDuelPanels(canvas, duel, "判断对错",
                                            "左边是电脑小狗，右边是你的哈士奇。\n读一读题目，对就按“是”，错就按“否”。\n"
                                            "每题7秒，先答对5题的一方获胜！");

    // The left half goes to the _L fields and the dog, the right half to the _R fields and the
    // husky; mixing them would put one player's question or score on the other's side.
    duel.Question_L = left.question;
    duel.Question_R = right.question;
    duel.Score_L = left.score;
    duel.Score_R = right.score;
    duel.Yes_L = left.yes;
    duel.No_L = left.no;
    duel.Yes_R = right.yes;
    duel.No_R = right.no;
    duel.CountdownText_L = left.countdown;
    duel.CountdownText_R = right.countdown;
    duel.CountdownAnimator_L = left.countdownAnimator;
    duel.CountdownAnimator_R = right.countdownAnimator;
    duel.DogAnimator = left.characterAnimator;
    duel.HuskyAnimator = right.characterAnimator;
    duel.DOG = left.character;
    duel.HUSKY = right.character;
    duel.gameOverPanel = panels.gameOverPanel;
    duel.starterPanel = panels.starterPanel;
    duel.resultText = panels.resultText;
    duel.contentText = panels.contentText;
}

}  // namespace tumbletop::quiz
