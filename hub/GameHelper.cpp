/*
 * Holds hub-wide settings as static members and, on start, translates the link buttons and reads
 * the stored consent. start uses IDIOMA as it stands at that moment, so the language has to be set
 * before it runs. Consent ends up in GDPR_ACCEPTED, which every instance shares.
 */
#include "hub/GameHelper.h"

#include "hub/Settings.h"

namespace tumbletop {

// These starting values are repeated in resetClassState; change both together, or a reset will
// differ from a fresh start.
int GameHelper::IDIOMA = 1;
int GameHelper::DIFICULTAD = 1;
bool GameHelper::GDPR_ACCEPTED = true;
bool GameHelper::FIRST_TIME = true;
std::string GameHelper::URL_ANDROID_MARKET_LUMORA = settings::kMarketMakerGames;
std::string GameHelper::URL_ANDROID_MARKET_GAME = settings::kMarketGame;
std::string GameHelper::URL_ANDROID_PLAYSTORE_GAME = settings::kPlayStoreGame;
std::string GameHelper::SHARE_title = settings::kShareTitle;
std::string GameHelper::SHARE_subject = settings::kShareSubject;

void GameHelper::resetClassState() {
    IDIOMA = 1;
    DIFICULTAD = 1;
    GDPR_ACCEPTED = true;
    FIRST_TIME = true;
    URL_ANDROID_MARKET_LUMORA = settings::kMarketMakerGames;
    URL_ANDROID_MARKET_GAME = settings::kMarketGame;
    URL_ANDROID_PLAYSTORE_GAME = settings::kPlayStoreGame;
    SHARE_title = settings::kShareTitle;
    SHARE_subject = settings::kShareSubject;
}

void GameHelper::start() {
    labelLinkButtons();
    readConsent();
}

void GameHelper::labelLinkButtons() {
    const char* rate = nullptr;
    const char* more = nullptr;
    const char* share = nullptr;
    // 2 selects Spanish labels and 5 Portuguese ones.
    if (IDIOMA == 2) {
        rate = "Puntuar", more = "Más juegos", share = "Compartir";
    } else if (IDIOMA == 5) {
        rate = "Avalie", more = "Mais jogos", share = "Compartilhar";
    } else {
        // Leaves only this method: start still goes on to readConsent.
        return;  // every other language keeps the scene's labels
    }
    // Each label is optional and is checked by itself.
    if (txtRate) txtRate->text = rate;
    if (txtMoreGames) txtMoreGames->text = more;
    if (txtShare) txtShare->text = share;
}

void GameHelper::readConsent() {
    // 2 = never answered; nothing in the game stores an answer.
    int stored = engine().prefs().getInt(kConsentKey, 2);
    if (stored == 2) {
        // No answer counts as acceptance for now, while the layer is shown.
        GDPR_ACCEPTED = true;
        if (GDPRLayer) GDPRLayer->setActive(true);
    } else {
        // Only 1 means yes; 0 or another number counts as refusal.
        GDPR_ACCEPTED = stored == 1;
    }
    // Logs the raw number as well, since 2 and 1 both end as True.
    engine().log().info("GDPR_ACCEPTED " + std::to_string(stored));
    engine().log().info(std::string("BOOL GDPR_ACCEPTED ") + (GDPR_ACCEPTED ? "True" : "False"));
}

void GameHelper::closeGDPRdialog(bool) {
    if (GDPRLayer) GDPRLayer->setActive(false);
}

void GameHelper::describe(engine::TypeBuilder<GameHelper>& t) {
    t.op("openLinkRate", &GameHelper::openLinkRateButton);
    t.op("openLinkLumora", &GameHelper::openLinkLumora);
    t.op("openLink", &GameHelper::openLink);
    t.op("openRate", &GameHelper::openRate);
    t.op("shareGame", &GameHelper::shareGame);
    t.op("openGDPRdialog", &GameHelper::openGDPRdialog);
    t.op("closeGDPRdialog", &GameHelper::closeGDPRdialog);
    // These lambdas ignore the instance because the values are static.
    t.property("IDIOMA", [](const GameHelper&) { return IDIOMA; });
    t.property("DIFICULTAD", [](const GameHelper&) { return DIFICULTAD; });
    t.property("GDPR_ACCEPTED", [](const GameHelper&) { return GDPR_ACCEPTED; });
}

}  // namespace tumbletop
