/*
 * Fills the parents' cards from stored play data and turns the buttons' operations into changes of
 * that data. Nothing shown is kept as state here: each operation writes to the record or the
 * consent store, then calls a show method that reads the value back and redraws. start() sets the
 * fixed labels once, hides the panels and draws the limit and consent cards, while the progress
 * rows wait until their panel is opened. Today's figures come from the running PlayWatch when
 * there is one, otherwise from the clock and the record.
 */
#include "hub/ParentsProgress.h"

#include "engine/core/Engine.h"
#include "hub/GameHelper.h"
#include "hub/PlayWatch.h"

namespace tumbletop {

// The strings fill ProgressTexts by position, so every language must list them in the order of its
// fields. A new field has to go into all six lists at the same place, or the later texts move to
// the wrong labels.
ProgressTexts progressTextsFor(int idioma) {
    switch (idioma) {
        case 1:
            return {"进度",     "玩过",   "赢了",     "关卡/最高", "今天",
                    "7天",      "分钟",   "每日时限", "不限",      "清除所有进度吗?",
                    "数据同意", "已同意", "已拒绝",   "未回答"};
        case 2:
            return {"Progreso",       "Jugado",   "Ganado",        "Nivel/récord", "Hoy",
                    "7 días",         "min",      "Límite diario", "Sin límite",   "¿Borrar el progreso?",
                    "Consentimiento", "Aceptado", "Rechazado",     "Sin respuesta"};
        case 3:
            return {"Progrès",      "Joué",    "Gagné",           "Niveau/record", "Aujourd'hui",
                    "7 jours",      "min",     "Limite par jour", "Sans limite",   "Effacer la progression ?",
                    "Consentement", "Accepté", "Refusé",          "Sans réponse"};
        case 4:
            return {"Fortschritt",  "Gespielt", "Gewonnen",   "Stufe/Rekord", "Heute",
                    "7 Tage",       "Min.",     "Tageslimit", "Kein Limit",   "Fortschritt löschen?",
                    "Einwilligung", "Erteilt",  "Abgelehnt",  "Keine Antwort"};
        case 5:
            return {"Progresso",     "Jogado", "Ganho",         "Nível/recorde", "Hoje",
                    "7 dias",        "min",    "Limite diário", "Sem limite",    "Apagar o progresso?",
                    "Consentimento", "Aceito", "Recusado",      "Sem resposta"};
        default:
            return {"Progressi",     "Giocate",
                    "Vinte",         "Livello/record",
                    "Oggi",          "7 giorni",
                    "min",           "Limite giornaliero",
                    "Nessun limite", "Cancellare i progressi?",
                    "Consenso",      "Accettato",
                    "Rifiutato",     "Nessuna risposta"};
    }
}

namespace {
// A null parent, a missing child or a child without a Text is passed over in silence, so callers
// can hand in the result of findChild unchecked.
void setText(engine::SceneObject* parent, const std::string& child, const std::string& text) {
    if (!parent) return;
    if (engine::SceneObject* o = parent->findChild(child))
        if (auto* t = o->getComponent<engine::Text>()) t->text = text;
}

// Child names in the scene, in the same order as the `columns` texts in start(), which pairs the
// two by index.
constexpr const char* kColumns[] = {"Played", "Won", "Level", "Today", "Week"};
}  // namespace

nlohmann::json ParentsProgress::Row::toJson() const {
    return {{"scene", scene},
            {"plays", plays},
            {"wins", wins},
            {"progress", progress},
            {"todayMinutes", todayMinutes},
            {"weekMinutes", weekMinutes}};
}

// Built anew on each call over the engine's prefs, so this component has no record of its own to
// keep in step.
PlayRecord ParentsProgress::record() const {
    return PlayRecord(engine().prefs(), engine().log());
}

// The watch's day comes first, so that the rows are read for the same day the watch is counting.
// The platform's local date serves only when no watch is found.
int ParentsProgress::today() const {
    if (PlayWatch* watch = PlayWatch::find(engine())) return watch->today;
    return dayNumber(engine().platform().localNow());
}

// Whole minutes, rounded down: 119 seconds count as 1.
int ParentsProgress::todayMinutes() const {
    if (PlayWatch* watch = PlayWatch::find(engine())) return watch->todaySeconds() / 60;
    return record().secondsOnDay(today()) / 60;
}

// All games are read against one day number, taken once. Each time is rounded down by itself, so
// 50 seconds in each of two games show as 0 and 0.
std::array<ParentsProgress::Row, kPlayedGameCount> ParentsProgress::rowsNow() const {
    PlayRecord r = record();
    const int day = today();
    std::array<Row, kPlayedGameCount> out;
    for (int g = 0; g < kPlayedGameCount; ++g)
        out[static_cast<std::size_t>(g)] = {playedGames()[static_cast<std::size_t>(g)].scene,
                                            r.plays(g),
                                            r.wins(g),
                                            r.progress(g),
                                            r.secondsOn(g, day) / 60,
                                            r.secondsInWeek(g, day) / 60};
    return out;
}

// The language is read here once for the fixed labels. A later change of IDIOMA would reach only
// the texts that the show methods write again.
void ParentsProgress::start() {
    const ProgressTexts texts = progressTextsFor(GameHelper::IDIOMA);
    if (txtProgressLabel) txtProgressLabel->text = texts.progress;
    if (txtProgressTitle) txtProgressTitle->text = texts.progress;
    if (txtResetQuestion) txtResetQuestion->text = texts.resetQuestion;
    if (txtLimitLabel) txtLimitLabel->text = texts.limit;
    if (txtLimitTitle) txtLimitTitle->text = texts.limit;
    if (txtConsentLabel) txtConsentLabel->text = texts.consent;
    const char* columns[] = {texts.played, texts.won, texts.level, texts.today, texts.week};
    for (int c = 0; c < 5; ++c) {
        setText(header.get(), kColumns[c], columns[c]);
        // A heading may have a second copy in the scene, such as "Played2" beside "Played"; where
        // there is none, setText does nothing.
        setText(header.get(), std::string(kColumns[c]) + "2", columns[c]);
    }
    // The choice of 0 minutes stands for no limit, so its button gets the words instead of a
    // number.
    if (limitChoices) setText(limitChoices->findChild("Limit0"), "Text", texts.off);
    if (rows)
        for (int g = 0; g < kPlayedGameCount; ++g)
            setText(rows->findChild("Row" + std::to_string(g + 1)), "Name",
                    playedGameName(playedGames()[static_cast<std::size_t>(g)], GameHelper::IDIOMA));
    if (progressPanel) progressPanel->setActive(false);
    if (resetConfirm) resetConfirm->setActive(false);
    if (limitPanel) limitPanel->setActive(false);
    // Drawn now and not just on opening, because the limit value and the consent state also stand
    // outside the limit panel hidden above.
    showLimit();
    showConsent();
}

// Games count from 0 but rows from 1: game 0 fills "Row1". The figures are those of the moment of
// the call and do not follow play afterwards.
void ParentsProgress::showRows() {
    if (!rows) return;
    const auto now = rowsNow();
    for (int g = 0; g < kPlayedGameCount; ++g) {
        const Row& row = now[static_cast<std::size_t>(g)];
        engine::SceneObject* o = rows->findChild("Row" + std::to_string(g + 1));
        setText(o, "Played", std::to_string(row.plays));
        setText(o, "Won", std::to_string(row.wins));
        // A negative progress means there is nothing to show and becomes a dash; 0 is a real value
        // and is printed.
        setText(o, "Level", row.progress >= 0 ? std::to_string(row.progress) : "–");
        setText(o, "Today", std::to_string(row.todayMinutes));
        setText(o, "Week", std::to_string(row.weekMinutes));
    }
}

void ParentsProgress::openProgress() {
    showRows();
    if (progressPanel) progressPanel->setActive(true);
}

// The reset question goes away with the panel. Left active, it would be there at the next opening,
// and confirmReset would still accept a yes.
void ParentsProgress::closeProgress() {
    cancelReset();
    if (progressPanel) progressPanel->setActive(false);
}

void ParentsProgress::askReset() {
    if (resetConfirm) resetConfirm->setActive(true);
}

void ParentsProgress::confirmReset() {
    if (!resetConfirm || !resetConfirm->activeSelf()) return;  // only after the question
    // Seconds the watch has counted but not saved go too; otherwise they could be added to the
    // record after it was emptied.
    if (PlayWatch* watch = PlayWatch::find(engine())) watch->unsavedSeconds = 0;
    record().reset();
    cancelReset();
    showRows();
    // The limit card shows today's minutes as well, so it is redrawn along with the rows.
    showLimit();
}

void ParentsProgress::cancelReset() {
    if (resetConfirm) resetConfirm->setActive(false);
}

void ParentsProgress::openLimit() {
    showLimit();
    if (limitPanel) limitPanel->setActive(true);
}

void ParentsProgress::closeLimit() {
    if (limitPanel) limitPanel->setActive(false);
}

// The value is passed on as given, with no check here against kLimitChoices. The redraw then reads
// back what the record holds.
void ParentsProgress::chooseLimit(int minutes) {
    record().setLimitMinutes(minutes);
    showLimit();
}

// Serves the card and the panel alike. With a limit of 30 and 12 minutes played the value reads
// "12 / 30 min" in Spanish; with a limit of 0 it is the text for no limit.
void ParentsProgress::showLimit() {
    const ProgressTexts texts = progressTextsFor(GameHelper::IDIOMA);
    const int limit = record().limitMinutes();
    // This is the text of today's minutes and hides the method today(), which gives a day number.
    const std::string today = std::to_string(todayMinutes());
    if (txtLimitValue)
        txtLimitValue->text = limit > 0 ? today + " / " + std::to_string(limit) + " " + texts.minutes : texts.off;
    if (txtLimitToday) txtLimitToday->text = std::string(texts.today) + ": " + today + " " + texts.minutes;
    if (!limitChoices) return;
    // Only the button equal to the stored limit turns green. A stored limit that is not among the
    // choices leaves them all in the neutral colour.
    for (int choice : PlayRecord::kLimitChoices)
        if (engine::SceneObject* o = limitChoices->findChild("Limit" + std::to_string(choice)))
            if (auto* image = o->getComponent<engine::Image>())
                image->color = choice == limit ? engine::rgba8(110, 200, 110) : engine::rgba8(170, 185, 205);
}

void ParentsProgress::setConsent(bool accepted) {
    GameHelper::storeConsent(engine(), accepted);
    showConsent();
}

// Besides drawing, this sets the shared GDPR_ACCEPTED flag from the stored answer, so setConsent
// must store first. There are three states: with no answer yet the flag is false and both buttons
// are faded.
void ParentsProgress::showConsent() {
    const ProgressTexts texts = progressTextsFor(GameHelper::IDIOMA);
    const GameHelper::Consent consent = GameHelper::storedConsent(engine());
    GameHelper::GDPR_ACCEPTED = consent == GameHelper::Consent::Accepted;
    if (txtConsentState)
        txtConsentState->text = consent == GameHelper::Consent::Accepted  ? texts.accepted
                                : consent == GameHelper::Consent::Refused ? texts.refused
                                                                          : texts.unanswered;
    // The answer given in full colour, the other one faded.
    auto tint = [](engine::SceneObject* button, bool chosen, engine::Color color) {
        if (!button) return;
        if (auto* image = button->getComponent<engine::Image>())
            image->color = chosen ? color : engine::rgba8(200, 205, 215, 160);
    };
    tint(consentYes.get(), consent == GameHelper::Consent::Accepted, engine::rgba8(110, 200, 110));
    tint(consentNo.get(), consent == GameHelper::Consent::Refused, engine::rgba8(240, 120, 110));
}

void ParentsProgress::describe(engine::TypeBuilder<ParentsProgress>& t) {
    t.op("openProgress", &ParentsProgress::openProgress);
    t.op("closeProgress", &ParentsProgress::closeProgress);
    t.op("askReset", &ParentsProgress::askReset);
    t.op("confirmReset", &ParentsProgress::confirmReset);
    t.op("cancelReset", &ParentsProgress::cancelReset);
    t.op("openLimit", &ParentsProgress::openLimit);
    t.op("closeLimit", &ParentsProgress::closeLimit);
    t.op("chooseLimit", &ParentsProgress::chooseLimit);
    t.op("setConsent", &ParentsProgress::setConsent);
    // Copied from the fixed array into a vector for the property; rowsNow() reads the record
    // afresh on each query.
    t.property("rows", [](const ParentsProgress& p) {
        const auto rows = p.rowsNow();
        return std::vector<Row>(rows.begin(), rows.end());
    });
    t.property("limitMinutes", [](const ParentsProgress& p) { return p.record().limitMinutes(); });
    t.property("todayMinutes", [](const ParentsProgress& p) { return p.todayMinutes(); });
    t.property("GDPR_ACCEPTED", [](const ParentsProgress&) { return GameHelper::GDPR_ACCEPTED; });
}

}  // namespace tumbletop
