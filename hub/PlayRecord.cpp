/*
 * Keeps play counts, seconds per day and the time limit straight in the preference store; a
 * PlayRecord holds no values of its own, so two of them over one store agree. A game is passed as
 * its index in the playedGames() table, found with playedGameIndex(), and a day as the number from
 * dayNumber(). Writers add to what the checked readers return, so a damaged value is first
 * replaced by its default. Seconds sit in a ring of seven slots, picked by day % 7, and a slot
 * counts only while its stamp equals the day asked for.
 */
#include "hub/PlayRecord.h"

#include <algorithm>
#include <chrono>
#include <limits>

#include "engine/core/Saturating.h"

namespace tumbletop {

namespace {
constexpr int kMaxInt = std::numeric_limits<int>::max();
}

// The position in this table is the game index used by PlayRecord and PlayWatch. Stored keys are
// built from the stem, so reordering rows loses nothing, while changing a stem leaves the old
// counts behind under the old key.
const std::array<PlayedGame, kPlayedGameCount>& playedGames() {
    static const std::array<PlayedGame, kPlayedGameCount> kGames = {{
        {"Game1_Differences",
         "GAME1",
         "game/differences",
         "GAME1_DIFFERENCES",
         false,
         {"找不同", "Las diferencias", "Les différences", "Unterschiede", "As diferenças", "Le differenze"}},
        {"Game2_Xilofono",
         "GAME2",
         "game/xylophone",
         nullptr,
         false,
         {"木琴", "Xilófono", "Xylophone", "Xylofon", "Xilofone", "Xilofono"}},
        {"Game3_AirHockey",
         "GAME3",
         "game/airhockey",
         "Player level",
         false,
         {"桌上冰球", "Hockey de aire", "Air hockey", "Airhockey", "Hóquei de mesa", "Air hockey"}},
        {"Game4_Different",
         "GAME4",
         "game/odd_one_out",
         "GAME4_DIFF",
         false,
         {"找不一样", "El diferente", "L'intrus", "Was passt nicht?", "O diferente", "L'intruso"}},
        {"Game5_Shapes",
         "GAME5",
         "game/shapes",
         nullptr,
         false,
         {"形状", "Formas", "Formes", "Formen", "Formas", "Forme"}},
        {"Game6_Dots",
         "GAME6",
         "game/dots",
         "GAME6_DOTS",
         false,
         {"连点成画", "Une los puntos", "Relie les points", "Punkte verbinden", "Ligue os pontos", "Unisci i puntini"}},
        {"Game7_Patterns",
         "GAME7",
         "game/patterns",
         "GAME7_PATTERNS",
         false,
         {"找规律", "Series", "Suites", "Muster", "Sequências", "Sequenze"}},
        {"Game8_Math",
         "GAME8",
         "game/math",
         nullptr,
         false,
         {"天平算术", "Balanza", "Balance", "Waage", "Balança", "Bilancia"}},
        {"Game9_Maze",
         "GAME9",
         "game/maze",
         nullptr,
         false,
         {"迷宫", "Laberinto", "Labyrinthe", "Labyrinth", "Labirinto", "Labirinto"}},
        {"Game10_Balls",
         "GAME10",
         "game/balls",
         nullptr,
         false,
         {"彩球", "Bolas", "Balles", "Bälle", "Bolas", "Palline"}},
        {"Game11_Paint",
         "GAME11",
         "game/paint",
         nullptr,
         false,
         {"画画", "Pintar", "Coloriage", "Malen", "Pintar", "Colorare"}},
        {"Game12_Jump",
         "GAME12",
         "game/jump",
         "GAME12_BEST_SCORE",
         true,
         {"跳跳", "Saltos", "Sauts", "Springen", "Pulos", "Salti"}},
        {"Game13_PatternsMath",
         "GAME13",
         "game/patterns_math",
         nullptr,
         false,
         {"骰子算术", "Sumas de dados", "Sommes de dés", "Würfelsummen", "Somas de dados", "Somme di dadi"}},
        {"Game14_Languages",
         "GAME14",
         "game/languages",
         nullptr,
         false,
         {"学单词", "Vocabulario", "Vocabulaire", "Wörter", "Vocabulário", "Vocaboli"}},
        {"Game15_Music",
         "GAME15",
         "game/music",
         nullptr,
         false,
         {"音乐板", "Música", "Musique", "Musik", "Música", "Musica"}},
        {"Game1",
         "QUIZ1",
         "game/quiz",
         nullptr,
         false,
         {"判断题", "Verdadero o falso", "Vrai ou faux", "Richtig oder falsch", "Verdadeiro ou falso", "Vero o falso"}},
        {"Game2",
         "QUIZ2",
         "game/quiz",
         nullptr,
         false,
         {"选择题", "Elige la respuesta", "Choix multiple", "Auswahlquiz", "Múltipla escolha", "Scelta multipla"}},
    }};
    return kGames;
}

// The whole name has to match: "Game1_Differences" gives 0, but "Game1" gives 15, the true/false
// duel.
int playedGameIndex(std::string_view scene) {
    const auto& games = playedGames();
    for (int i = 0; i < kPlayedGameCount; ++i)
        if (scene == games[static_cast<std::size_t>(i)].scene) return i;
    return -1;
}

const char* playedGameName(const PlayedGame& game, int idioma) {
    // Language 1 reads names[0]; 0 or 7 becomes 6 and reads names[5].
    const int index = idioma >= 1 && idioma <= 6 ? idioma : 6;
    return game.names[static_cast<std::size_t>(index - 1)];
}

int dayNumber(const engine::LocalDateTime& at) {
    using namespace std::chrono;
    const year_month_day date{year{at.year}, month{static_cast<unsigned>(at.month)},
                              day{static_cast<unsigned>(at.day)}};
    // The signed fields are tested as well because the casts above could turn a negative month or
    // day into a valid one. ok() rejects days such as 30 February. 1970-01-02 gives 1.
    if (at.month < 1 || at.day < 1 || !date.ok()) return -1;
    return static_cast<int>(sys_days(date).time_since_epoch().count());
}

// The index is not checked, so it must be in 0..16. Game 0 with "PLAYS" gives
// "PARENTS_GAME1_PLAYS".
std::string PlayRecord::key(int game, const char* what) {
    return std::string("PARENTS_") + playedGames()[static_cast<std::size_t>(game)].stem + "_" + what;
}
std::string PlayRecord::secondsKey(int game, int slot) {
    return key(game, "SECONDS_") + std::to_string(slot);
}
std::string PlayRecord::dayKey(int slot) {
    return "PARENTS_DAY_" + std::to_string(slot);
}

// Both bounds are inclusive. A missing key gives the fallback without a warning or a write. The
// fallback has to lie within the bounds itself, or the value stored back would be refused again at
// the next read.
int PlayRecord::readChecked(const std::string& key, int fallback, int low, int high) {
    if (!prefs_.hasKey(key)) return fallback;
    const int value = prefs_.getInt(key, fallback);
    if (value >= low && value <= high) return value;
    log_.warning("PlayRecord: stored " + key + " " + std::to_string(value) + " is out of range; using " +
                 std::to_string(fallback));
    prefs_.setInt(key, fallback);
    return fallback;
}

int PlayRecord::plays(int game) {
    return readChecked(key(game, "PLAYS"), 0, 0, kMaxInt);
}
int PlayRecord::wins(int game) {
    return readChecked(key(game, "WINS"), 0, 0, kMaxInt);
}
int PlayRecord::progress(int game) {
    const PlayedGame& g = playedGames()[static_cast<std::size_t>(game)];
    // A game without a progressKey leaves here, before the null pointer reaches the store.
    if (!g.progressKey || !prefs_.hasKey(g.progressKey)) return -1;
    // The game's own key: shown as it is, never repaired here.
    return std::max(-1, prefs_.getInt(g.progressKey, -1));
}
void PlayRecord::addPlay(int game) {
    // Saturating matters here: a count that wrapped to a negative number would be taken for damage
    // by plays() and start again from 0.
    prefs_.setInt(key(game, "PLAYS"), engine::addSaturated(plays(game), 1));
}
void PlayRecord::addWin(int game) {
    prefs_.setInt(key(game, "WINS"), engine::addSaturated(wins(game), 1));
}

int PlayRecord::slotDay(int slot) {
    // A slot never used reads as -1, which matches no real day.
    return readChecked(dayKey(slot), -1, -1, kMaxInt);
}

int PlayRecord::secondsOn(int game, int day) {
    // A negative day has to leave early: -1 % 7 is -1 in C++, and the missing stamp of that slot
    // would also read as -1 and seem to match.
    if (day < 0) return 0;
    const int slot = day % kDays;
    // Days 20000 and 20007 share slot 1. Once the slot is stamped 20007, asking for day 20000
    // gives 0 rather than the newer seconds.
    if (slotDay(slot) != day) return 0;
    return readChecked(secondsKey(game, slot), 0, 0, kSecondsPerDay);
}

int PlayRecord::secondsOnDay(int day) {
    int total = 0;
    for (int game = 0; game < kPlayedGameCount; ++game) total = engine::addSaturated(total, secondsOn(game, day));
    return total;
}

int PlayRecord::secondsInWeek(int game, int today) {
    int total = 0;
    // Seven days in a row fall into seven different slots. The sum is at most 7 * 86400 = 604800,
    // so a plain addition is enough, and days below 0 add nothing.
    for (int back = 0; back < kDays; ++back) total += secondsOn(game, today - back);
    return total;
}

void PlayRecord::addSeconds(int game, int day, int seconds) {
    if (day < 0 || seconds <= 0) return;
    const int slot = day % kDays;
    // One stamp serves the slot of every game, so all games are cleared, not just the one being
    // added to; otherwise their old seconds would count for the new day. The stamp is written
    // after the clearing, so old seconds never stand under the new day.
    if (slotDay(slot) != day) {
        // The slot held a day a week or more ago: it starts this one empty.
        for (int g = 0; g < kPlayedGameCount; ++g) prefs_.deleteKey(secondsKey(g, slot));
        prefs_.setInt(dayKey(slot), day);
    }
    // secondsOn() is read after the stamp is set, so a fresh slot starts from 0. The cap is the
    // highest value that secondsOn() accepts: 86390 stored plus 20 gives 86400, where 86410 would
    // be read back as 0.
    prefs_.setInt(secondsKey(game, slot), std::min(kSecondsPerDay, secondsOn(game, day) + seconds));
}

// The chosen limit and the day it was lifted for are kept too.
void PlayRecord::reset() {
    for (int game = 0; game < kPlayedGameCount; ++game) {
        prefs_.deleteKey(key(game, "PLAYS"));
        prefs_.deleteKey(key(game, "WINS"));
        for (int slot = 0; slot < kDays; ++slot) prefs_.deleteKey(secondsKey(game, slot));
    }
    for (int slot = 0; slot < kDays; ++slot) prefs_.deleteKey(dayKey(slot));
    log_.info("PlayRecord: progress reset");
}

int PlayRecord::limitMinutes() {
    if (!prefs_.hasKey(kLimitKey)) return 0;
    const int value = prefs_.getInt(kLimitKey, 0);
    // The value is looked up among the choices instead of going through readChecked(), because a
    // range would let 20 pass, which lies between 0 and 60 but is not offered.
    if (std::find(kLimitChoices.begin(), kLimitChoices.end(), value) != kLimitChoices.end()) return value;
    log_.warning("PlayRecord: stored " + std::string(kLimitKey) + " " + std::to_string(value) +
                 " is not a choice; the limit is off");
    prefs_.setInt(kLimitKey, 0);
    return 0;
}

void PlayRecord::setLimitMinutes(int minutes) {
    // A refused value leaves both the stored limit and the lifted day as they were.
    if (std::find(kLimitChoices.begin(), kLimitChoices.end(), minutes) == kLimitChoices.end()) {
        log_.warning("PlayRecord: " + std::to_string(minutes) + " minutes is not a limit on offer");
        return;
    }
    prefs_.setInt(kLimitKey, minutes);
    // A limit chosen anew holds today too, even after the rest screen was passed.
    prefs_.deleteKey(kPassedDayKey);
}

bool PlayRecord::limitLiftedOn(int day) {
    // Without the test for day >= 0, a date that gave -1 would equal the -1 of a missing key and
    // lift the limit.
    return day >= 0 && readChecked(kPassedDayKey, -1, -1, kMaxInt) == day;
}

void PlayRecord::liftLimitOn(int day) {
    // Only one day is stored, so nothing has to be cleared at midnight: the next day's number
    // simply no longer matches.
    prefs_.setInt(kPassedDayKey, day);
}

}  // namespace tumbletop
