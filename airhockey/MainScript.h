#pragma once
// The air-hockey match controller: attract mode behind the start screen (two
// computer mallets), a match against the computer ("1P") or between two
// people on one device ("2P"), game over, the serve after each goal, player
// 1's experience and level, five camera views, three physics presets, pause
// and resume by broadcast, and a debug window on the overlay.
#include <array>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/physics3d/PhysicMaterial.h"
#include "engine/ui/Overlay.h"

namespace engine {
class AudioSource;
class Camera;
class Image;
class SceneObject;
}  // namespace engine

namespace tumbletop {

class MalletCpuScript;
class MalletPlayerScript;
class PuckScript;
class UiScoreScript;

class MainScript : public engine::ComponentOf<MainScript> {
public:
    static constexpr const char* kCameraViewKey = "Game cameraView";
    static constexpr const char* kExperienceKey = "Player experience";
    static constexpr const char* kLevelKey = "Player level";

    // Scene content.
    engine::Ref<engine::Camera> cam;
    std::vector<int> levelling;  // levelling[j]: experience needed to reach level j + 2
    engine::Ref<engine::SceneObject> player1;
    engine::Ref<engine::SceneObject> player2;
    engine::Ref<engine::SceneObject> puck;
    std::array<engine::Ref<engine::SceneObject>, 4> uiGameOverInfos;  // you win, you lose, P1 wins, P2 wins
    std::vector<engine::Ref<engine::Image>> goalsToWin;               // image k-1 stands for k goals
    engine::AudioClip soundWin;
    engine::AudioClip soundLose;
    std::array<engine::PhysicMaterial, 3> puckPhysicMat;    // 0 arcade, 1 balanced, 2 simulation
    std::array<engine::PhysicMaterial, 3> malletPhysicMat;  // the same for both mallets

    // Taken from the objects above when the scene starts, unless set.
    engine::Ref<MalletCpuScript> p1CpuScript;
    engine::Ref<MalletCpuScript> p2CpuScript;
    engine::Ref<MalletPlayerScript> p1PlayerScript;
    engine::Ref<MalletPlayerScript> p2PlayerScript;
    engine::Ref<PuckScript> puckScript;
    engine::Ref<engine::SceneObject> ui;
    engine::Ref<engine::SceneObject> uiStartScreen;
    engine::Ref<engine::SceneObject> uiScore;
    engine::Ref<engine::SceneObject> uiInGame;
    engine::Ref<engine::SceneObject> uiGameOver;
    engine::Ref<UiScoreScript> uiScoreScript;
    engine::Ref<engine::AudioSource> audioSrc;

    // State.
    std::string gameState = "menu";  // "menu", "game", "gameOver"
    std::string gameMode = "1P";     // "1P", "2P"
    int scoreToWin = 3;
    int scoreP1 = 0;
    int scoreP2 = 0;
    int level = 1;
    int experience = 0;
    int cameraViewPrevious = 0;
    bool camTransition = false;
    bool camLerp = false;
    glm::vec3 camPosEnd{0};
    glm::vec3 camEulerAnglesEnd{0};
    unsigned uiLayerMask = 1u << 14;  // layer 14: the 3D menu objects
    std::string gameplayPreset = "balanced";
    bool showDebugGUI = true;
    bool toggleUserSmoothedMove = true;
    int userTargetSpeedValue = 0;
    float userTargetSpeedValueFloat = 0;
    engine::OverlayRect debugOptionWindowRect{1, 1, 200, 150};
    bool gamePause = false;
    bool canPause = true;

    // Buttons: 1 "1P", 2 "2P", 5 next camera view, 6 pause/resume, 7 resume, 8 attract mode.
    void UiEventButton(int buttonNumber);
    void changeGoals(int score);
    void SetCameraView(int cameraView, bool lerp);
    void LevellingCheck();

    engine::Routine InitMenu();
    engine::Routine InitGame(std::string mode);
    engine::Routine UpdateScore(int goalNumber);
    engine::Routine SetGameService(int serviceSide);
    engine::Routine GameOver(int winner);
    engine::Routine SetGameplayPreset();
    engine::Routine GamePauseEnable();
    engine::Routine GamePauseResume();

    static void describe(engine::TypeBuilder<MainScript>& t);

protected:
    void awake() override;
    void start() override;
    void update() override;
    void onGUI() override;

private:
    engine::Routine startMatchTable();
    void takeSceneReferences();
    void restoreProgress();
    void handleKeys();
    void sendMenuTouch();
    void moveCamera();
    void serveAgainIfOffTable();
    void parkPuckOnCentreSpot();
    void resetCameraRotation();
    void nextCameraView();
    void storeCameraView(int view);
    int storedCameraView();
    void stopPendingRoutines();
    void startMalletServes();
    void setHumansFollow(bool smoothed, int speed);
    void setHumansSmoothing(bool smoothed);
    void applyPresetPhysics(int material, float speedLimit, float mass, float drag, float angularDrag);
    void debugWindowContents();
};

}  // namespace tumbletop
