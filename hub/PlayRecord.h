#pragma once
// What the parents' area keeps about play, in the preference store under keys
// of its own: per game and duel the times played, the rounds won and the
// seconds played on each of the last seven days (one slot per weekday,
// stamped with the day it holds), and the daily time limit. A damaged or
// out-of-range value is read as its default with one log line and stored
// back as that default; nothing else is touched.
#include <array>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/prefs/Prefs.h"

namespace tumbletop {

struct PlayedGame {
    const char* scene;
    const char* stem;                  // of its keys: "PARENTS_<stem>_PLAYS"
    const char* picture;               // its menu picture
    const char* progressKey;           // the level or best score the game stores itself; null if none
    bool bestScore;                    // progressKey holds a best score rather than a level
    std::array<const char*, 6> names;  // by language index 1..6
};
inline constexpr int kPlayedGameCount = 17;
// The fifteen games, then the true/false and the multiple-choice duel.
const std::array<PlayedGame, kPlayedGameCount>& playedGames();
// The index in playedGames() of a scene, -1 if it is none of them.
int playedGameIndex(std::string_view scene);
const char* playedGameName(const PlayedGame& game, int idioma);  // outside 1..6: Italian

// Days since 1970-01-01 of a local date; -1 for a date that does not exist.
int dayNumber(const engine::LocalDateTime& at);

class PlayRecord {
public:
    static constexpr int kDays = 7;
    static constexpr int kSecondsPerDay = 24 * 60 * 60;
    static constexpr std::array<int, 5> kLimitChoices = {0, 15, 30, 45, 60};  // minutes a day, 0 = off
    static constexpr const char* kLimitKey = "PARENTS_LIMIT_MINUTES";
    static constexpr const char* kPassedDayKey = "PARENTS_LIMIT_PASSED_DAY";

    PlayRecord(engine::Prefs& prefs, engine::Log& log) : prefs_(prefs), log_(log) {}

    int plays(int game);
    int wins(int game);
    // The level or best score the game stores, -1 when it keeps none (yet).
    int progress(int game);
    void addPlay(int game);
    void addWin(int game);
    int secondsOn(int game, int day);
    int secondsOnDay(int day);               // all games
    int secondsInWeek(int game, int today);  // today and the six days before
    void addSeconds(int game, int day, int seconds);
    // Forgets plays, wins and times (the games' own levels stay).
    void reset();

    int limitMinutes();
    void setLimitMinutes(int minutes);  // a value not offered is ignored, with a log line
    // The parent passed the rest screen today: no limit until midnight.
    bool limitLiftedOn(int day);
    void liftLimitOn(int day);

    static std::string key(int game, const char* what);
    static std::string secondsKey(int game, int slot);
    static std::string dayKey(int slot);

private:
    int readChecked(const std::string& key, int fallback, int low, int high);
    int slotDay(int slot);

    engine::Prefs& prefs_;
    engine::Log& log_;
};

}  // namespace tumbletop
