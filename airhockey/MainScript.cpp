/*
 * Runs the air-hockey match as a state machine over gameState, with routines for the steps that
 * span frames. Startup collects references, restores progress and enters the menu, where two
 * computer mallets play. A button starts InitGame, goals arrive through UpdateScore, and a goal
 * that counts leads to a new serve or to GameOver, which returns to the menu. Routines run under
 * fixed names so that a change of state can stop those left from the last one.
 */
#include "airhockey/MainScript.h"

#include <algorithm>
#include <cmath>

#include "airhockey/MalletCpuScript.h"
#include "airhockey/MalletPlayerScript.h"
#include "airhockey/MatchTables.h"
#include "airhockey/PuckScript.h"
#include "airhockey/UiScoreScript.h"
#include "engine/anim/AnimationPlayer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Saturating.h"
#include "engine/physics3d/Physics3D.h"
#include "engine/physics3d/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/ui/Graphic.h"
#include "hub/GameHelper.h"
#include "hub/PlayWatch.h"

namespace tumbletop {

using engine::Routine;
namespace wait = engine::wait;

void MainScript::awake() {
    audioSrc = getComponent<engine::AudioSource>();
    engine().time().setTargetFrameRate(60);
}

void MainScript::start() {
    startRoutine(startMatchTable(), "Start");
}

// References come first, since the steps after them skip whatever is still empty. The menu opens
// only once the preset routine has finished and the progress is restored.
Routine MainScript::startMatchTable() {
    changeGoals(3);
    GameHelper::RequestInterstitial();
    engine().system<engine::Physics3D>().bounceThreshold = 0.2f;
    takeSceneReferences();
    if (p1PlayerScript) {
        userTargetSpeedValue = p1PlayerScript->targetSpeed;
        userTargetSpeedValueFloat = static_cast<float>(userTargetSpeedValue);
    }
    co_await SetGameplayPreset();
    restoreProgress();
    if (cam) {
        camPosEnd = cam->transform().localPosition();
        resetCameraRotation();
        camEulerAnglesEnd = cam->transform().localEulerAngles();
    }
    co_await InitMenu();
}

void MainScript::takeSceneReferences() {
    auto take = [](auto& ref, const engine::Ref<engine::SceneObject>& from) {
        using T = std::remove_cvref_t<decltype(*ref)>;
        if (!ref && from) ref = from->template getComponent<T>();
    };
    take(p1CpuScript, player1);
    take(p2CpuScript, player2);
    take(p1PlayerScript, player1);
    take(p2PlayerScript, player2);
    take(puckScript, puck);
    auto lookUp = [&](engine::Ref<engine::SceneObject>& ref, const char* name) {
        if (!ref) ref = engine().findIncludingInactive(name);
        if (!ref) engine().log().warning(std::string("MainScript: the scene has no \"") + name + "\"");
    };
    lookUp(ui, "UI");
    lookUp(uiStartScreen, "UI_StartScreen");
    lookUp(uiScore, "UI_Score");
    lookUp(uiInGame, "UI_InGame");
    lookUp(uiGameOver, "UI_GameOver");
    take(uiScoreScript, uiScore);
    if (!player1 || !player2 || !puck || !p1CpuScript || !p2CpuScript || !p1PlayerScript || !p2PlayerScript ||
        !puckScript)
        engine().log().error("MainScript: the table lacks a mallet, a mallet controller or the puck");
}

// A damaged or older store may hold values no player can have; they are
// clamped so that the level shown and the next level-up stay meaningful.
void MainScript::restoreProgress() {
    engine::Prefs& prefs = engine().prefs();
    if (prefs.hasKey(kExperienceKey)) experience = prefs.getInt(kExperienceKey);
    if (prefs.hasKey(kLevelKey)) level = prefs.getInt(kLevelKey);
    if (experience < 0) {
        engine().log().warning("MainScript: stored experience " + std::to_string(experience) + " is negative; using 0");
        experience = 0;
    }
    // Each threshold leads to one more level, so three thresholds give levels 1 to 4: a stored 9
    // becomes 4 and a stored 0 becomes 1. The corrected values stay in memory until UpdateScore or
    // LevellingCheck next saves them.
    const int topLevel = static_cast<int>(levelling.size()) + 1;
    if (level < 1 || level > topLevel) {
        const int clamped = std::clamp(level, 1, topLevel);
        engine().log().warning("MainScript: stored level " + std::to_string(level) + " is outside 1-" +
                               std::to_string(topLevel) + "; using " + std::to_string(clamped));
        level = clamped;
    }
}

void MainScript::update() {
    handleKeys();
    sendMenuTouch();
    moveCamera();
    serveAgainIfOffTable();
}

// A hard hit can still squeeze the puck through a rail; a puck off the table
// is served again on the half it left from, so no match (and no attract
// mode) waits for it for ever.
void MainScript::serveAgainIfOffTable() {
    if (gameState == "gameOver" || gamePause || !puck || !puck->activeInHierarchy()) return;
    const glm::vec3 at = puck->transform().localPosition();
    // kPuckBounds is a pair for the table plane, so its y limits the puck's z. A puck exactly on
    // the limit still counts as on the table.
    if (std::abs(at.x) <= airhockey::kPuckBounds.x && std::abs(at.z) <= airhockey::kPuckBounds.y) return;
    engine().log().warning("Air hockey: the puck left the table at (" + std::to_string(at.x) + ", " +
                           std::to_string(at.z) + "); serving again");
    // Negative z is player 1's half: a puck lost at z = -1.5 is served on side 1, one lost at z =
    // 0 or beyond on side 2.
    startRoutine(SetGameService(at.z < 0 ? 1 : 2), "SetGameService");
}

void MainScript::handleKeys() {
    const engine::Input& input = engine().input();
    if (input.keyDown("escape") && gameState == "menu") {
        engine().quit();
        return;
    }
    if (canPause && gameState == "game" && (input.keyDown("p") || input.keyDown("escape"))) {
        if (!gamePause)
            startRoutine(GamePauseEnable(), "GamePauseEnable");
        else
            startRoutine(GamePauseResume(), "GamePauseResume");
    }
}

// Objects on the menu layer hear about a finger lifted over them.
void MainScript::sendMenuTouch() {
    const engine::Input& input = engine().input();
    if (gameState != "menu" || input.touchCount() != 1) return;
    engine::Camera* main = engine::Camera::main(engine());
    if (!main) return;
    const engine::Touch& touch = input.touch(0);
    engine::RaycastHit hit;
    if (engine().system<engine::Physics3D>().raycast(*main, touch.position, 10, uiLayerMask, &hit) &&
        touch.phase == engine::TouchPhase::Ended && hit.object)
        hit.object->sendMessage("OnMouseUp");
}

void MainScript::UiEventButton(int buttonNumber) {
    switch (buttonNumber) {
        case 1:
            // InitGame works from its argument and leaves this field alone, while
            // startMalletServes and GameOver read the field, so both must be given the same mode.
            gameMode = "1P";
            startRoutine(InitGame("1P"), "InitGame");
            break;
        case 2:
            gameMode = "2P";
            startRoutine(InitGame("2P"), "InitGame");
            break;
        case 5:
            nextCameraView();
            break;
        case 6:
            if (!gamePause)
                startRoutine(GamePauseEnable(), "GamePauseEnable");
            else
                startRoutine(GamePauseResume(), "GamePauseResume");
            break;
        case 7:
            startRoutine(GamePauseResume(), "GamePauseResume");
            break;
        case 8:
            startRoutine(InitMenu(), "InitMenu");
            break;
        default:
            break;
    }
}

// Image k - 1 stands for k goals, so score 3 lights goalsToWin[2] while the others drop to 30%
// opacity. A score with no image changes nothing, and with an empty list that is every score.
void MainScript::changeGoals(int score) {
    if (score < 1 || score > static_cast<int>(goalsToWin.size())) {
        engine().log().warning("changeGoals: " + std::to_string(score) + " goals has no image (1-" +
                               std::to_string(goalsToWin.size()) + "); keeping " + std::to_string(scoreToWin));
        return;
    }
    scoreToWin = score;
    for (auto& image : goalsToWin)
        if (image) image->color = engine::Color{1, 1, 1, 0.3f};
    if (auto& chosen = goalsToWin[static_cast<std::size_t>(score - 1)]) chosen->color = engine::colors::white;
}

void MainScript::LevellingCheck() {
    const int before = level;
    // The test level <= j + 1 passes over thresholds already used, and one call can climb several
    // levels. With thresholds 10 and 30, level 1 and experience 35, j = 0 raises the level to 2
    // and j = 1 to 3. The thresholds must ascend for this to hold.
    for (std::size_t j = 0; j < levelling.size(); ++j)
        if (level <= static_cast<int>(j) + 1 && experience >= levelling[j]) ++level;
    engine().prefs().setInt(kLevelKey, level);
    if (level > before) engine().log().info("Level up ! You reached level " + std::to_string(level));
}

// A new match or attract mode must not be thrown back by the last one's
// pending serve or 3 s game-over wait.
void MainScript::stopPendingRoutines() {
    // stopRoutine goes by the name a routine was started under, so these strings must match the
    // second argument of the startRoutine calls, and for UpdateScore the name used by GoalScript.
    stopRoutine("GameOver");
    stopRoutine("SetGameService");
    stopRoutine("UpdateScore");
}

// Match state is reset first, then the resume is sent, and only after that do the mallets and the
// puck get their serve. InitMenu and InitGame each stop the other by name, so the one requested
// last carries on.
Routine MainScript::InitMenu() {
    stopPendingRoutines();
    stopRoutine("InitGame");
    gameState = "menu";
    if (p1PlayerScript) p1PlayerScript->setEnabled(false);
    if (p2PlayerScript) p2PlayerScript->setEnabled(false);
    if (p1CpuScript) p1CpuScript->setEnabled(true);
    if (p2CpuScript) p2CpuScript->setEnabled(true);
    parkPuckOnCentreSpot();
    if (puck) puck->setActive(true);
    if (puckScript) puckScript->setEnabled(true);
    scoreP1 = 0;
    scoreP2 = 0;
    if (uiScoreScript) uiScoreScript->ResetUIScore();
    for (auto& info : uiGameOverInfos)
        if (info) info->setActive(false);
    if (uiInGame) uiInGame->setActive(false);
    canPause = false;
    co_await wait::nextFrame();

    // A match can be left while paused. Clearing the flag and broadcasting the resume releases the
    // objects that stopped on OnPauseGame; a computer mallet's Place would otherwise wait in its
    // pause loop.
    startRoutine(GamePauseResume(), "GamePauseResume");
    co_await wait::nextFrame();

    SetCameraView(0, false);
    if (p1CpuScript) p1CpuScript->startRoutine("Place", {});
    if (p2CpuScript) p2CpuScript->startRoutine("Place", {});
    if (puckScript) puckScript->startRoutine("Place", engine().random().range(1, 3));
    if (uiStartScreen) uiStartScreen->setActive(true);
    if (uiScore) uiScore->setActive(false);
}

// A match won by a goal leaves the puck hidden in that goal's pocket: shown
// there again it would set the goal off a second time, so it comes out first.
void MainScript::parkPuckOnCentreSpot() {
    if (!puck) return;
    engine::Transform& t = puck->transform();
    t.setLocalPosition({0, t.localPosition().y, 0});
    if (auto* body = puck->getComponent<engine::Rigidbody>(); body && !body->isKinematic) {
        body->setVelocity(glm::vec3(0));
        body->setAngularVelocity(glm::vec3(0));
    }
}

// mode is taken by value because the routine outlives the call: the copy lives in the coroutine's
// frame and is still valid after a co_await. The scores are not cleared here; InitMenu zeroes them
// and goals in attract mode do not touch them.
Routine MainScript::InitGame(std::string mode) {
    stopPendingRoutines();
    stopRoutine("InitMenu");
    canPause = true;
    gameState = "game";
    if (uiStartScreen) uiStartScreen->setActive(false);
    if (uiScore) uiScore->setActive(true);
    for (auto& cpu : {p1CpuScript, p2CpuScript})
        if (cpu) {
            // A Place left from attract mode must not run on, or it would set canMove on a mallet
            // that has changed hands. Both computers are switched off, and a 1P match then
            // switches the second one on again.
            cpu->stopAllRoutines();
            cpu->setEnabled(false);
        }

    if (mode == "1P") {
        if (uiInGame) uiInGame->setActive(true);
        if (cam) {
            cam->transform().setLocalPosition({0, 1.5f, -3});
            resetCameraRotation();
        }
        camEulerAnglesEnd = {10, 0, 0};
        SetCameraView(storedCameraView(), true);
        if (p1PlayerScript) {
            p1PlayerScript->setEnabled(true);
            p1PlayerScript->gameMode = mode;
        }
        if (p2CpuScript) p2CpuScript->setEnabled(true);
        if (puckScript) puckScript->setEnabled(true);
        co_await wait::nextFrame();
        if (p1PlayerScript) p1PlayerScript->startRoutine("Place", {});
        if (p2CpuScript) p2CpuScript->startRoutine("Place", {});
    } else {
        SetCameraView(4, false);
        for (auto& human : {p1PlayerScript, p2PlayerScript})
            if (human) {
                human->setEnabled(true);
                human->gameMode = mode;
            }
        if (puckScript) puckScript->setEnabled(true);
        co_await wait::nextFrame();
        if (p1PlayerScript) p1PlayerScript->startRoutine("Place", {});
        if (p2PlayerScript) p2PlayerScript->startRoutine("Place", {});
    }
    if (puck) puck->setActive(true);
    // Side 0 is neither player's half, unlike the 1 or 2 passed after a goal: nobody has conceded
    // yet.
    if (puckScript) puckScript->startRoutine("Place", 0);
}

// goalNumber names the goal that was hit, so the point goes to the other player: goal 1 scores for
// player 2. The next serve is on the side that conceded. In attract mode a goal brings only a new
// serve.
Routine MainScript::UpdateScore(int goalNumber) {
    while (gamePause) co_await wait::nextFrame();
    if (gameState == "menu") {
        startRoutine(SetGameService(goalNumber), "SetGameService");
        co_return;
    }
    if (gameState != "game") co_return;  // a late goal after the winning one
    if (goalNumber == 1) {
        scoreP2 = engine::addSaturated(scoreP2, 1);
        if (uiScoreScript) uiScoreScript->UpdateUIScore(2, scoreP2);
        if (scoreP2 >= scoreToWin)
            startRoutine(GameOver(2), "GameOver");
        else
            startRoutine(SetGameService(1), "SetGameService");
    } else if (goalNumber == 2) {
        scoreP1 = engine::addSaturated(scoreP1, 1);
        if (uiScoreScript) uiScoreScript->UpdateUIScore(1, scoreP1);
        const bool won = scoreP1 >= scoreToWin;
        // Only player 1 earns experience: 5 for a goal, 10 for the one that wins, so a match won
        // at three goals adds 5 + 5 + 10 = 20. Saturation stops the sum at the largest int instead
        // of overflowing.
        experience = engine::addSaturated(experience, won ? 10 : 5);
        engine().prefs().setInt(kExperienceKey, experience);
        engine().log().info("experience = " + std::to_string(experience));
        LevellingCheck();
        if (won)
            startRoutine(GameOver(1), "GameOver");
        else
            startRoutine(SetGameService(2), "SetGameService");
    }
}

// Starts Place on the controllers that own the mallets now. gameState is tested first because in
// the menu gameMode still holds the last match's mode, while both mallets belong to the computer.
void MainScript::startMalletServes() {
    if (gameState == "menu") {
        if (p1CpuScript) p1CpuScript->startRoutine("Place", {});
        if (p2CpuScript) p2CpuScript->startRoutine("Place", {});
    } else if (gameMode == "1P") {
        if (p1PlayerScript) p1PlayerScript->startRoutine("Place", {});
        if (p2CpuScript) p2CpuScript->startRoutine("Place", {});
    } else {
        if (p1PlayerScript) p1PlayerScript->startRoutine("Place", {});
        if (p2PlayerScript) p2PlayerScript->startRoutine("Place", {});
    }
}

Routine MainScript::SetGameService(int serviceSide) {
    while (gamePause) co_await wait::nextFrame();
    startMalletServes();
    if (puckScript) puckScript->startRoutine("Place", serviceSide);
    co_await wait::nextFrame();
}

Routine MainScript::GameOver(int winner) {
    while (gamePause) co_await wait::nextFrame();
    // From here on UpdateScore drops further goals, the pause keys are ignored and a puck off the
    // table is not served again.
    gameState = "gameOver";
    engine().log().info("Player " + std::to_string(winner) + " WIN ! (game mode = " + gameMode + ")");
    if (puck) puck->setActive(false);

    const bool onePlayer = gameMode == "1P";
    // Index into uiGameOverInfos: 1P uses 0 for a win and 1 for a loss, 2P uses 2 and 3 for the
    // winner. Player 2 winning in 2P gives 2 + 1 = 3.
    const int caption = (onePlayer ? 0 : 2) + (winner == 1 ? 0 : 1);
    if (auto& info = uiGameOverInfos[static_cast<std::size_t>(caption)]) info->setActive(true);
    if (p1PlayerScript) p1PlayerScript->canMove = false;
    if (onePlayer) {
        if (p2CpuScript) p2CpuScript->canMove = false;
    } else if (p2PlayerScript) {
        p2PlayerScript->canMove = false;
    }
    // In "2P" somebody always wins, so both results cheer.
    const bool cheer = !onePlayer || winner == 1;
    if (cheer) PlayWatch::roundWon(engine());  // a child won the match: the parents' record counts it
    if (audioSrc) audioSrc->playOneShot(cheer ? soundWin : soundLose);

    if (uiGameOver)
        if (auto* anim = uiGameOver->getComponent<engine::AnimationPlayer>()) anim->play();
    for (auto& human : {p1PlayerScript, p2PlayerScript})
        if (human) human->setEnabled(false);
    for (auto& cpu : {p1CpuScript, p2CpuScript})
        if (cpu) cpu->setEnabled(false);

    co_await wait::seconds(3);
    GameHelper::ShowIntestitial();
    // InitMenu stops the routine named GameOver, which is this one, so nothing that must run may
    // follow this line.
    startRoutine(InitMenu(), "InitMenu");
}

// The controller's own flag goes up a frame before the broadcast; the goals and computer mallets
// keep flags of their own, which change when OnPauseGame reaches them.
Routine MainScript::GamePauseEnable() {
    gamePause = true;
    co_await wait::nextFrame();
    engine().broadcast("OnPauseGame");
}

Routine MainScript::GamePauseResume() {
    gamePause = false;
    co_await wait::nextFrame();
    engine().broadcast("OnResumeGame");
}

// GoalScript starts UpdateScore through the name given here, so renaming that entry would cut the
// goals off from the score.
void MainScript::describe(engine::TypeBuilder<MainScript>& t) {
    t.op("UiEventButton", &MainScript::UiEventButton);
    t.op("changeGoals", &MainScript::changeGoals);
    t.op("LevellingCheck", &MainScript::LevellingCheck);
    t.op("InitMenu", &MainScript::InitMenu);
    t.op("InitGame", &MainScript::InitGame);
    t.op("UpdateScore", &MainScript::UpdateScore);
    t.op("SetGameService", &MainScript::SetGameService);
    t.op("GameOver", &MainScript::GameOver);
    t.op("SetGameplayPreset", &MainScript::SetGameplayPreset);
    t.op("GamePauseEnable", &MainScript::GamePauseEnable);
    t.op("GamePauseResume", &MainScript::GamePauseResume);
    t.field("gameState", &MainScript::gameState);
    t.field("gameMode", &MainScript::gameMode);
    t.field("scoreP1", &MainScript::scoreP1);
    t.field("scoreP2", &MainScript::scoreP2);
    t.field("scoreToWin", &MainScript::scoreToWin);
    t.field("experience", &MainScript::experience);
    t.field("level", &MainScript::level);
    t.field("cameraViewPrevious", &MainScript::cameraViewPrevious);
    t.field("camTransition", &MainScript::camTransition);
    t.field("gamePause", &MainScript::gamePause);
    t.field("canPause", &MainScript::canPause);
    t.field("gameplayPreset", &MainScript::gameplayPreset);
    t.field("showDebugGUI", &MainScript::showDebugGUI);
}

}  // namespace tumbletop
