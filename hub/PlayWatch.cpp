/*
 * Measures play time frame by frame, stores it as whole seconds and swaps scenes once the daily
 * limit is used up. The scene-load filter makes the watch at the first load and passes each
 * requested name through sceneToLoad(). update() works out the game on screen and hands the
 * elapsed time to count(), which stores it in batches. unsavedSeconds carries neither game nor
 * day, so save() has to run before currentGame or today changes.
 */
#include "hub/PlayWatch.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Saturating.h"
#include "hub/HubScenes.h"

namespace tumbletop {

bool isChildScene(std::string_view scene) {
    return scene == hubscenes::kMainMenu || scene == hubscenes::kInit || playedGameIndex(scene) >= 0;
}

void PlayWatch::install(engine::Engine& engine) {
    engine.setSceneLoadFilter([&engine](std::string_view requested) -> std::string {
        // The watch is looked up at each load, so installing twice does not make two of them. The
        // lambda keeps a reference, so the engine must outlive the filter.
        PlayWatch* watch = find(engine);
        if (!watch) {
            engine::SceneObject& holder = engine.createObject(kObjectName);
            engine.dontDestroyOnLoad(holder);
            watch = &holder.addComponent<PlayWatch>();
        }
        return watch->sceneToLoad(requested);
    });
}

PlayWatch* PlayWatch::find(engine::Engine& engine) {
    engine::SceneObject* holder = engine.findIncludingInactive(kObjectName);
    return holder ? holder->getComponent<PlayWatch>() : nullptr;
}

void PlayWatch::roundWon(engine::Engine& engine) {
    PlayWatch* watch = find(engine);
    if (watch && watch->currentGame >= 0) watch->record().addWin(watch->currentGame);
}

PlayRecord PlayWatch::record() const {
    return PlayRecord(engine().prefs(), engine().log());
}

void PlayWatch::awake() {
    // Starting from now keeps the time before the watch existed out of the first frame's count.
    lastRealTime_ = engine().time().realtimeSinceStartup();
    today = dayNumber(engine().platform().localNow());
}

int PlayWatch::todaySeconds() const {
    return engine::addSaturated(record().secondsOnDay(today), static_cast<int>(unsavedSeconds));
}

bool PlayWatch::limitReached() const {
    PlayRecord r = record();
    const int limit = r.limitMinutes();
    // Unsaved seconds are included, so the limit does not wait for a save. A limit of 15 is
    // reached at 900 seconds.
    return limit > 0 && !r.limitLiftedOn(today) && todaySeconds() >= limit * 60;
}

std::string PlayWatch::sceneToLoad(std::string_view requested) {
    save();  // what the scene being left has counted
    if (isChildScene(requested) && limitReached()) {
        engine().log().info("PlayWatch: time to rest (" + std::to_string(todaySeconds() / 60) + " of " +
                            std::to_string(limitMinutes()) + " minutes today); " + std::string(requested) + " waits");
        return hubscenes::kRestScreen;
    }
    const int game = playedGameIndex(requested);
    // Counted only past the limit check, so a load turned into the rest screen is no play.
    if (game >= 0) record().addPlay(game);
    return std::string(requested);
}

void PlayWatch::save() {
    const int whole = static_cast<int>(unsavedSeconds);
    if (whole <= 0 || currentGame < 0) return;
    record().addSeconds(currentGame, today, whole);
    // The fraction stays for next time: 10.4 stores 10 and keeps 0.4.
    unsavedSeconds -= whole;
}

void PlayWatch::liftLimitToday() {
    record().liftLimitOn(today);
    // If a limit is chosen again today, a new grace can start.
    graceLeft = -1;
    engine().log().info("PlayWatch: the limit is lifted until midnight");
}

void PlayWatch::turnDay() {
    const int day = dayNumber(engine().platform().localNow());
    if (day == today) return;
    save();  // the seconds before midnight belong to the day that ended
    // Drops the leftover fraction, and seconds that had no game to go to.
    unsavedSeconds = 0;
    today = day;
    graceLeft = -1;
}

void PlayWatch::update() {
    const engine::Platform& platform = engine().platform();
    const double now = engine().time().realtimeSinceStartup();
    // Nothing before the window came back counts.
    const double seconds = now - std::max(lastRealTime_, platform.shownSince);
    // Moved on even in frames that are not counted, or time in the menu would be charged to the
    // next game.
    lastRealTime_ = now;
    turnDay();

    const int game = playedGameIndex(engine().activeSceneName());
    if (game != currentGame) {
        save();
        unsavedSeconds = 0;
        currentGame = game;
        if (game >= 0) wakeForLimit();
    }
    if (currentGame < 0 || !platform.windowShown || !(seconds > 0)) return;
    count(seconds);
}

void PlayWatch::count(double seconds) {
    unsavedSeconds += seconds;
    if (unsavedSeconds >= kSaveEverySeconds) save();
    if (!limitReached()) return;
    // The first frame at the limit only starts the grace; later ones use it up.
    if (graceLeft < 0) {
        graceLeft = kGraceSeconds;
        engine().log().info("PlayWatch: today's limit of " + std::to_string(limitMinutes()) +
                            " minutes is reached; the round in play may finish");
        stopRoutine("wakeUp");
        startRoutine(wakeUp(kGraceSeconds), "wakeUp");
        return;
    }
    // Stops at 0, since a negative value means no grace has started and would begin another.
    graceLeft = std::max(0.0f, graceLeft - static_cast<float>(seconds));
    // The pending check avoids asking for the rest screen again each frame until it loads.
    if (graceLeft <= 0 && !engine().hasPendingSceneLoad()) engine().loadScene(hubscenes::kRestScreen);
}

void PlayWatch::wakeForLimit() {
    const int limit = limitMinutes();
    if (limit <= 0) return;
    // With a limit of 30 and 1500 seconds played, the wake-up comes after 300.
    const double left = limit * 60.0 - todaySeconds();
    stopRoutine("wakeUp");
    if (left > 0) startRoutine(wakeUp(left), "wakeUp");
}

engine::Routine PlayWatch::wakeUp(double seconds) {
    // Does nothing but end: the extra 0.05 seconds put the waking just past the threshold.
    co_await engine::wait::realSeconds(seconds + 0.05);
}

void PlayWatch::describe(engine::TypeBuilder<PlayWatch>& t) {
    t.property("game", [](const PlayWatch& w) {
        return w.currentGame >= 0 ? std::string(playedGames()[static_cast<std::size_t>(w.currentGame)].scene)
                                  : std::string();
    });
    t.field("graceLeft", &PlayWatch::graceLeft);
    t.property("todaySeconds", [](const PlayWatch& w) { return w.todaySeconds(); });
    t.property("todayMinutes", [](const PlayWatch& w) { return w.todaySeconds() / 60; });
    t.property("limitMinutes", [](const PlayWatch& w) { return w.limitMinutes(); });
    t.property("restShows", [](const PlayWatch& w) { return w.engine().activeSceneName() == hubscenes::kRestScreen; });
    t.property("limitReached", [](const PlayWatch& w) { return w.limitReached(); });
}

}  // namespace tumbletop
