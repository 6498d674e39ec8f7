/*
 * Keeps the process-wide language, difficulty and consent values, and at the component's start
 * labels the menu's link buttons and settles the consent. The stored answer travels from the prefs
 * through storedConsent into GDPR_ACCEPTED, and the consent layer is shown when no usable answer
 * is found. closeGDPRdialog takes the reply back through storeConsent, which changes the pref and
 * the static together so that they agree. start reads IDIOMA but does not set it.
 */
#include "hub/GameHelper.h"

#include "hub/Settings.h"

namespace tumbletop {

int GameHelper::IDIOMA = 1;
int GameHelper::DIFICULTAD = 1;
bool GameHelper::GDPR_ACCEPTED = false;
bool GameHelper::FIRST_TIME = true;
std::string GameHelper::URL_ANDROID_MARKET_LUMORA = settings::kMarketMakerGames;
std::string GameHelper::URL_ANDROID_MARKET_GAME = settings::kMarketGame;
std::string GameHelper::URL_ANDROID_PLAYSTORE_GAME = settings::kPlayStoreGame;
std::string GameHelper::SHARE_title = settings::kShareTitle;
std::string GameHelper::SHARE_subject = settings::kShareSubject;

// Repeats the initial values given above, so a new default has to be written in both places.
// Stored prefs are left alone.
void GameHelper::resetClassState() {
    IDIOMA = 1;
    DIFICULTAD = 1;
    GDPR_ACCEPTED = false;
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
    if (IDIOMA == 2) {
        rate = "Puntuar", more = "Más juegos", share = "Compartir";
    } else if (IDIOMA == 5) {
        rate = "Avalie", more = "Mais jogos", share = "Compartilhar";
    } else {
        // Leaving here also keeps the three null pointers from reaching the assignments below.
        return;  // every other language keeps the scene's labels
    }
    if (txtRate) txtRate->text = rate;
    if (txtMoreGames) txtMoreGames->text = more;
    if (txtShare) txtShare->text = share;
}

GameHelper::Consent GameHelper::storedConsent(engine::Engine& engine) {
    engine::Prefs& prefs = engine.prefs();
    if (!prefs.hasKey(kConsentKey)) return Consent::Unanswered;
    // The key exists at this point, so the default of 2 is not what decides. A stored 7, for
    // example, passes both tests, is removed, and the next call stops at hasKey without a second
    // warning.
    const int stored = prefs.getInt(kConsentKey, 2);
    if (stored == 1) return Consent::Accepted;
    if (stored == 0) return Consent::Refused;
    engine.log().warning("GameHelper: stored GDPR_ACCEPTED " + std::to_string(stored) + " is no answer; asking again");
    prefs.deleteKey(kConsentKey);
    return Consent::Unanswered;
}

void GameHelper::storeConsent(engine::Engine& engine, bool accepted) {
    engine.prefs().setInt(kConsentKey, accepted ? 1 : 0);
    GDPR_ACCEPTED = accepted;
    engine.log().info(std::string("GDPR_ACCEPTED stored ") + (accepted ? "1" : "0"));
}

void GameHelper::readConsent() {
    // Logged as stored, 2 when never answered.
    const int stored = engine().prefs().getInt(kConsentKey, 2);
    // Must follow the raw read above: storedConsent deletes a damaged value, and reading
    // afterwards would log 2 instead of the value found.
    const Consent consent = storedConsent(engine());
    GDPR_ACCEPTED = consent == Consent::Accepted;
    if (consent == Consent::Unanswered && GDPRLayer) GDPRLayer->setActive(true);
    engine().log().info("GDPR_ACCEPTED " + std::to_string(stored));
    engine().log().info(std::string("BOOL GDPR_ACCEPTED ") + (GDPR_ACCEPTED ? "True" : "False"));
}

void GameHelper::closeGDPRdialog(bool acepta) {
    storeConsent(engine(), acepta);
    if (GDPRLayer) GDPRLayer->setActive(false);
}

void GameHelper::describe(engine::TypeBuilder<GameHelper>& t) {
    // openLinkRate is static, so a member wrapper is registered under its name.
    t.op("openLinkRate", &GameHelper::openLinkRateButton);
    t.op("openLinkLumora", &GameHelper::openLinkLumora);
    t.op("openLink", &GameHelper::openLink);
    t.op("openRate", &GameHelper::openRate);
    t.op("shareGame", &GameHelper::shareGame);
    t.op("openGDPRdialog", &GameHelper::openGDPRdialog);
    t.op("closeGDPRdialog", &GameHelper::closeGDPRdialog);
    t.property("IDIOMA", [](const GameHelper&) { return IDIOMA; });
    t.property("DIFICULTAD", [](const GameHelper&) { return DIFICULTAD; });
    t.property("GDPR_ACCEPTED", [](const GameHelper&) { return GDPR_ACCEPTED; });
}

}  // namespace tumbletop
