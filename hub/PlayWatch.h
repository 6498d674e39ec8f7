#pragma once
// Keeps the parents' record of play while the app runs: it sees every scene
// load (a play when a game or duel opens), counts the seconds a game scene is
// on a shown window (the engine's real time; a hidden or minimised window
// counts nothing, so headless runs are reproducible), and keeps the daily
// time limit: once today's time reaches it during a game the child has
// kGraceSeconds to finish the round, and from then on the next load of the
// menu, the quiz chooser or a game (a result overlay's continue or exit
// included) opens the rest screen instead; at the end of the grace the rest
// screen opens by itself. The day turns at local midnight on the platform's
// clock. One object, surviving scene loads, made at the first load.
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "hub/PlayRecord.h"

namespace tumbletop {

class PlayWatch : public engine::ComponentOf<PlayWatch> {
public:
    static constexpr const char* kObjectName = "PlayWatch";
    static constexpr float kGraceSeconds = 120;
    static constexpr double kSaveEverySeconds = 10;  // seconds counted in memory before they are stored

    // Installs the watch on the engine's scene loads (the hub's scenes call it).
    static void install(engine::Engine& engine);
    // The live watch, or null before the first scene load.
    static PlayWatch* find(engine::Engine& engine);
    // A round of the game in play was won (the result overlay's win form).
    static void roundWon(engine::Engine& engine);

    // State.
    int currentGame = -1;  // index in playedGames() of the scene shown, -1 for none
    int today = -1;        // dayNumber of the platform's clock
    float graceLeft = -1;  // seconds of the grace, -1 until the limit is reached
    double unsavedSeconds = 0;

    PlayRecord record() const;
    int todaySeconds() const;  // all games, the unsaved seconds included
    int limitMinutes() const { return record().limitMinutes(); }
    // Today's time has reached a limit the parent did not lift.
    bool limitReached() const;
    // The name to load instead of `requested` (the rest screen, or itself).
    std::string sceneToLoad(std::string_view requested);
    // Stores the seconds counted so far.
    void save();
    // The parent passed the rest screen: no limit until midnight.
    void liftLimitToday();

    static void describe(engine::TypeBuilder<PlayWatch>& t);

protected:
    void awake() override;
    void update() override;
    // Counts real time between frames, however far apart; the limit and the grace wake the window themselves.
    bool animating() const override { return false; }

private:
    void turnDay();
    void count(double seconds);
    engine::Routine wakeUp(double seconds);  // lets a sleeping window see the limit and the grace end
    void wakeForLimit();

    double lastRealTime_ = 0;
};

// Scenes where a child plays: the menu, the quiz chooser, the games and the duels.
bool isChildScene(std::string_view scene);

}  // namespace tumbletop
