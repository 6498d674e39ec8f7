#pragma once
// The hub's scenes: the app's first scene, the main menu, the quiz chooser,
// the parents' area and the rest screen of the daily time limit.
namespace engine {
class Engine;
}

namespace tumbletop {

namespace hubscenes {
inline constexpr const char* kFirstScene = "FirstScene";
inline constexpr const char* kMainMenu = "MainMenu";
inline constexpr const char* kInit = "Init";
inline constexpr const char* kParentalScreen = "ParentalScreen";
inline constexpr const char* kRestScreen = "RestScreen";
inline constexpr int kFirstSceneIndex = 0;
inline constexpr int kMainMenuIndex = 1;
inline constexpr int kInitIndex = 2;
inline constexpr int kParentalScreenIndex = 3;
inline constexpr int kRestScreenIndex = 19;
}  // namespace hubscenes

void registerHubScenes(engine::Engine& engine);

// The scene builders, one per file under hub/scenes/.
void buildFirstScene(engine::Engine& engine);
void buildMainMenuScene(engine::Engine& engine);
void buildInitScene(engine::Engine& engine);
void buildParentalScreen(engine::Engine& engine);
void buildRestScreen(engine::Engine& engine);

}  // namespace tumbletop
