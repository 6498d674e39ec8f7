/*
 * Builds the air hockey match's screens in code and connects them to the match controller in both
 * directions. buildMatchInterface runs the builders in turn, each creating its objects under the
 * interface root; the screens, result cards and numerals are handed to the match as references.
 * Presses travel back as calls bound by method name, mostly UiEventButton with a number that tells
 * the buttons apart. The pause shade and the two-player pause button take no orders from the
 * match: MatchHud reads its state each frame and switches them.
 */
#include "airhockey/MatchInterface.h"

#include <array>

#include "airhockey/MainScript.h"
#include "engine/anim/AnimationPlayer.h"
#include "engine/core/Engine.h"
#include "engine/ui/RectTransform.h"
#include "hub/GameHelper.h"
#include "hub/MenuButtons.h"
#include "hub/SafeMargin.h"
#include "hub/SceneKit.h"

namespace tumbletop {

namespace {

constexpr engine::Color kPlayer1 = engine::rgba8(235, 70, 70);
constexpr engine::Color kPlayer2 = engine::rgba8(60, 120, 235);
constexpr engine::Color kGold = engine::rgba8(255, 214, 64);
// The row fits five: the buttons are 105 apart from -170, so the fifth is centred at 250 and ends
// at 298, inside the panel's half width of 350. A sixth would be centred at 355, past the edge.
// Each count also needs its own "numeral/" picture.
constexpr int kGoalChoices = 5;
// Room for a child's fingertip between two buttons that do different things.
constexpr float kFingerWidth = 64;

// Two pictures side by side on one big button: who plays whom.
engine::Button& versusButton(engine::SceneObject& parent, std::string name, const char* left, const char* right,
                             glm::vec2 offset, engine::Color color) {
    engine::Button& button = makeButton(parent, std::move(name), "", {340, 230}, offset, color);
    // Pictures 140 wide, centred 80 either side of the middle, leave 20 between them and 20 at
    // each end of the 340 wide button.
    makePicture(button.object(), "Left", left, {140, 140}, {-80, 0});
    makePicture(button.object(), "Right", right, {140, 140}, {80, 0});
    return button;
}

// The goals to play for: a goal picture, then one numeral button per count.
void goalChoices(engine::SceneObject& screen, MainScript& match) {
    engine::Image& row = makePanel(screen, "GoalsToWin", {700, 130}, {0, 0}, engine::rgba8(255, 250, 235, 220), 40);
    engine::rectOf(row.object()).setAnchoredPosition({0, -250});
    makePicture(row.object(), "Goal", "ui/goal", {100, 100}, {-280, 0});
    for (int k = 1; k <= kGoalChoices; ++k) {
        // The button's own plate has zero alpha, so only the numeral shows while the touch area
        // stays 96 square.
        engine::Button& choice =
            makeButton(row.object(), "Goals" + std::to_string(k), "", {96, 96},
                       {-170 + 105.0f * static_cast<float>(k - 1), 0}, engine::rgba8(255, 255, 255, 0));
        engine::Image& numeral = makePicture(choice.object(), "Numeral", "numeral/" + std::to_string(k), {84, 84});
        choice.onClick.addCall(match, "changeGoals", k);
        // Appended in counting order: with an empty list at the start, index k - 1 holds numeral
        // k. A second build for the same match would append another five.
        match.goalsToWin.emplace_back(numeral);
    }
}

engine::SceneObject& buildStartScreen(engine::SceneObject& ui, MainScript& match) {
    engine::SceneObject& screen = makeFilling(ui, "UI_StartScreen");
    makePicture(screen, "Title", "game/airhockey", {150, 150}, {0, 250});
    // The number must agree with what UiEventButton expects, and the compiler checks neither it
    // nor the method's name. This file sends 1 and 2 here, 5, 6 and 8 from the bar, 7 and 8 from
    // the pause shade, and 6 from the two-player pause button.
    versusButton(screen, "Button1P", "people/child", "face/robot", {-210, 20}, palette::go)
        .onClick.addCall(match, "UiEventButton", 1);
    versusButton(screen, "Button2P", "people/girl", "people/boy", {210, 20}, engine::rgba8(255, 180, 80))
        .onClick.addCall(match, "UiEventButton", 2);
    goalChoices(screen, match);
    // The menu's exit in the top-right corner: the desktop's debug window
    // takes the top-left one.
    engine::Button& exit =
        makeButton(screen, "ExitButton", "ui/home", {112, 112}, {-24, -24}, palette::button, anchor::topRight);
    // This call goes to an Exit component on the button's own object, not to the match.
    exit.onClick.addCall(exit.object().addComponent<Exit>(), "onTouchExit");
    return screen;
}

engine::SceneObject& buildInGameBar(engine::SceneObject& ui, MainScript& match) {
    engine::SceneObject& bar = makeFilling(ui, "UI_InGame");
    struct Entry {
        const char* name;
        const char* picture;
        int button;
    };
    // Pause in the top-right corner with the camera beside it; home, which
    // ends the match, in the opposite corner, as in every other game, so
    // that no press meant for pause ends the match.
    struct Placed {
        Entry entry;
        glm::vec2 offset;
        glm::vec2 at;
    };
    // Offsets run inward from the anchored corner, hence negative x on the right and positive on
    // the left. The camera button shifts by one button width, 96, plus a gap of 16.
    const std::array<Placed, 3> entries{
        {{{"PauseButton", "ui/pause", 6}, {-kSafeMargin, -kSafeMargin}, anchor::topRight},
         {{"CameraButton", "ui/camera", 5}, {-kSafeMargin - 96 - 16, -kSafeMargin}, anchor::topRight},
         {{"MenuButton", "ui/home", 8}, {kSafeMargin, -kSafeMargin}, anchor::topLeft}}};
    for (const Placed& p : entries)
        makeButton(bar, p.entry.name, p.entry.picture, {96, 96}, p.offset, palette::button, p.at)
            .onClick.addCall(match, "UiEventButton", p.entry.button);
    return bar;
}

// A caption card: its picture(s) above its text, in the winner's colour.
engine::SceneObject& caption(engine::SceneObject& parent, std::string name, const std::string& picture,
                             const std::string& text, glm::vec2 offset, float width, engine::Color tint,
                             float fontSize = 64) {
    engine::Image& card =
        makePanel(parent, std::move(name), {width, 420}, offset, engine::rgba8(255, 250, 235, 240), 48);
    // Neither the card nor its band catches touches, so they do not block what lies beneath them.
    card.raycastTarget = false;
    makePanel(card.object(), "Band", {width - 40, 24}, {0, 170}, tint, 12).raycastTarget = false;
    makePicture(card.object(), "Picture", picture, {210, 210}, {0, 40});
    engine::Text& label = makeLabel(card.object(), "Text", text, fontSize, {width - 30, 110}, {0, -140}, kGold);
    label.bold = true;
    label.outline = true;
    label.shrinkToFit = true;  // the longer languages on the narrow two-player cards
    card.object().setActive(false);
    return card.object();
}

engine::AnimationClip gameOverPop() {
    engine::AnimationClip pop;
    pop.name = "GameOver";
    pop.length = 0.45f;
    // Grows from 0.3 to an overshoot of 1.12 at 0.3 s, then settles at 1. The last key falls at
    // the clip's length, 0.45 s; a shorter length would cut the pop off before normal size.
    pop.scale = {{0, glm::vec3(0.3f)}, {0.3f, glm::vec3(1.12f)}, {0.45f, glm::vec3(1)}};
    return pop;
}

engine::SceneObject& buildGameOver(engine::SceneObject& ui, MainScript& match, const MatchCaptions& texts) {
    engine::SceneObject& over = makeElement(ui, "UI_GameOver", {1040, 460});
    // The animation sits on the cards' common parent, so one clip serves whichever card is shown.
    over.addComponent<engine::AnimationPlayer>().clips = {gameOverPop()};
    const engine::Color ink = palette::go;
    // The slots are fixed: 0 and 1 for win and lose, 2 and 3 for player 1 and player 2 winning.
    // Cards 0 and 1 share the same place, so only one of them should be active at a time.
    match.uiGameOverInfos[0] = caption(over, "YouWin", "ui/trophy", texts.youWin, {0, 0}, 620, ink);
    match.uiGameOverInfos[1] = caption(over, "YouLose", "face/sad", texts.youLose, {0, 0}, 620, palette::stop);
    // In the top view player 1 sits at the left end of the screen, player 2
    // at the right: each card stands on the winner's half, turned to be read
    // from that end.
    match.uiGameOverInfos[2] =
        caption(over, "Player1Wins", "ui/trophy", texts.player1Wins, {-265, 0}, 500, kPlayer1, 48);
    match.uiGameOverInfos[2]->transform().setLocalEulerAngles({0, 0, -90});
    match.uiGameOverInfos[3] =
        caption(over, "Player2Wins", "ui/trophy", texts.player2Wins, {265, 0}, 500, kPlayer2, 48);
    match.uiGameOverInfos[3]->transform().setLocalEulerAngles({0, 0, 90});
    // Square plates: rounded corners are drawn upright only.
    for (std::size_t k : {2u, 3u})
        for (engine::SceneObject* plate : {&*match.uiGameOverInfos[k], match.uiGameOverInfos[k]->findChild("Band")})
            if (auto* image = plate ? plate->getComponent<engine::Image>() : nullptr) image->cornerRadius = 0;
    return over;
}

engine::SceneObject& buildPauseShade(engine::SceneObject& ui, MainScript& match) {
    engine::SceneObject& shade = makeFilling(ui, "PauseShade");
    shade.addComponent<engine::Image>().color = palette::backdrop;  // keeps the table from being touched through
    makeButton(shade, "ResumeButton", "ui/play", {240, 240}, {-110, 0}, palette::go)
        .onClick.addCall(match, "UiEventButton", 7);
    // The resume button is 240 wide around -110, so it ends at 10. Adding half of this button, 75,
    // and a finger's width, 64, centres it at 149 and leaves 64 clear between the two.
    makeButton(shade, "MenuButton", "ui/home", {150, 150}, {10 + 75 + kFingerWidth, -40}, palette::button)
        .onClick.addCall(match, "UiEventButton", 8);
    shade.setActive(false);
    return shade;
}

}  // namespace

// The texts fill MatchCaptions by position, and all four fields are strings, so a swapped pair
// would still compile. Language 1 has no case of its own and takes the default.
MatchCaptions matchCaptionsFor(int language) {
    switch (language) {
        case 2:
            return {"¡Has ganado!", "¡Otra vez!", "¡Gana el jugador 1!", "¡Gana el jugador 2!"};
        case 3:
            return {"Tu as gagné !", "Encore une fois !", "Le joueur 1 gagne !", "Le joueur 2 gagne !"};
        case 4:
            return {"Du hast gewonnen!", "Noch einmal!", "Spieler 1 gewinnt!", "Spieler 2 gewinnt!"};
        case 5:
            return {"Você ganhou!", "Mais uma vez!", "O jogador 1 ganhou!", "O jogador 2 ganhou!"};
        case 6:
            return {"Hai vinto!", "Ancora una volta!", "Vince il giocatore 1!", "Vince il giocatore 2!"};
        default:
            return {"你赢了!", "再来一次!", "玩家1赢了!", "玩家2赢了!"};
    }
}

void buildMatchInterface(engine::SceneObject& ui, MainScript& match) {
    if (GameHelper::IDIOMA < 1 || GameHelper::IDIOMA > 6)
        ui.engine().log().warning("Air hockey: language " + std::to_string(GameHelper::IDIOMA) +
                                  " has no captions; showing Italian");
    // Out-of-range values are replaced before the lookup: 0 or 7 becomes 6, Italian, while 1
    // passes through to the default captions.
    const int language = (GameHelper::IDIOMA < 1 || GameHelper::IDIOMA > 6) ? 6 : GameHelper::IDIOMA;
    match.uiStartScreen = buildStartScreen(ui, match);
    match.uiInGame = buildInGameBar(ui, match);
    match.uiGameOver = buildGameOver(ui, match, matchCaptionsFor(language));

    engine::SceneObject& pause2P =
        makeButton(ui, "PauseButton2P", "ui/pause", {96, 96}, {0, 20}, palette::button, anchor::bottom).object();
    engine::Button* pause2PButton = pause2P.getComponent<engine::Button>();
    pause2PButton->onClick.addCall(match, "UiEventButton", 6);
    pause2P.setActive(false);

    // The component lives on the interface root, not on the objects it switches, so hiding them
    // does not switch it off too.
    MatchHud& hud = ui.addComponent<MatchHud>();
    hud.match = match;
    hud.pauseShade = buildPauseShade(ui, match);
    hud.pauseButton2P = pause2P;
}

// Both objects are set afresh on each call, so activating either one elsewhere lasts only until
// the next. Outside the "game" state both are hidden, even if gamePause is still set. During a
// two-player match exactly one shows: the button while playing, the shade while paused.
void MatchHud::lateUpdate() {
    if (!match) return;
    const bool playing = match->gameState == "game";
    if (pauseShade) pauseShade->setActive(playing && match->gamePause);
    if (pauseButton2P) pauseButton2P->setActive(playing && match->gameMode == "2P" && !match->gamePause);
}

// Registers nothing; buildMatchInterface sets the three references directly.
void MatchHud::describe(engine::TypeBuilder<MatchHud>&) {}

}  // namespace tumbletop
