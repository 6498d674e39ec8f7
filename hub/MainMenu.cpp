/*
 * Drives the main menu through handlers registered by name in describe. At start the stored
 * choices pass through the same selectLanguage and selectDifficulty that later picks use, so
 * GameHelper's statics, the prefs and the pictures change together. The parental button takes
 * three steps: pointer down starts the gate, update advances it and paints the ring, and pointer
 * up asks it whether to open. Scene references are tested before use, so an unset one is skipped.
 */
#include "hub/MainMenu.h"

#include <array>

#include "ads/AdEmpty.h"
#include "ads/AdNetworkClient.h"
#include "engine/core/Engine.h"
#include "engine/core/Saturating.h"
#include "hub/GameHelper.h"

namespace tumbletop {

bool MainMenu::parentalTouch = false;

void MainMenu::resetClassState() {
    parentalTouch = false;
}

// The game number is the index into the table, so the entries must keep their order: 3 gives
// "Game3_AirHockey", while 16 is one past the end and gives null.
const char* MainMenu::sceneForGame(int numberGame) {
    static constexpr std::array<const char*, 16> kScenes = {
        "Init",        "Game1_Differences",   "Game2_Xilofono",   "Game3_AirHockey", "Game4_Different", "Game5_Shapes",
        "Game6_Dots",  "Game7_Patterns",      "Game8_Math",       "Game9_Maze",      "Game10_Balls",    "Game11_Paint",
        "Game12_Jump", "Game13_PatternsMath", "Game14_Languages", "Game15_Music"};
    if (numberGame < 0 || numberGame >= static_cast<int>(kScenes.size())) return nullptr;
    return kScenes[static_cast<std::size_t>(numberGame)];
}

void MainMenu::start() {
    startAdNetworkOnce();
    audioSrc = getComponent<engine::AudioSource>();
    engine().time().setKeepScreenAwake(true);

    // selectLanguage below writes the key, so the device's language is consulted only while no
    // choice has been stored.
    const int language = engine().prefs().hasKey(kLanguageKey) ? storedSetting(kLanguageKey, 6) : firstStartLanguage();
    selectDifficulty(storedSetting(kDifficultyKey, 3));
    countStartForRatePrompt();
    localiseRatePrompt();
    selectLanguage(language);
}

// A stored setting outside 1..last (an old or damaged store) is read as 1,
// like an absent one, so no game meets a language or difficulty it lacks.
int MainMenu::storedSetting(const char* key, int last) {
    // This only reads. A bad value is replaced in the prefs when start hands the result to
    // selectLanguage or selectDifficulty, which store it.
    const int value = engine().prefs().getInt(key, 1);
    if (value >= 1 && value <= last) return value;
    engine().log().warning(std::string("MainMenu: stored ") + key + " " + std::to_string(value) + " is outside 1-" +
                           std::to_string(last) + "; using 1");
    return 1;
}

// Before any language is stored, the device's own when it is one of the six
// (a child meets its own language first), else Chinese, the base language.
int MainMenu::firstStartLanguage() {
    static constexpr const char* kByIndex[] = {"Chinese", "Spanish", "French", "German", "Portuguese", "Italian"};
    const std::string& device = engine().platform().systemLanguage;
    // k counts from 1 because it is the language number itself: "German" sits at index 3 and
    // returns 4.
    for (int k = 1; k <= 6; ++k)
        if (device == kByIndex[k - 1]) return k;
    return 1;
}

void MainMenu::startAdNetworkOnce() {
    // The flag is static and outlives this component, so a later start of the menu returns here.
    if (!GameHelper::FIRST_TIME) return;
    engine().log().info("-- Init Ads --");
    startAdNetworkClient(engine());
    GameHelper::FIRST_TIME = false;
}

void MainMenu::countStartForRatePrompt() {
    int count = engine().prefs().getInt(kRateCountKey, 0);
    // The count is tested before it is raised, so a stored 15 is met on the 16th start. Zero needs
    // its own exclusion, since 0 % 15 is 0 as well.
    if (count >= 1 && count % kRateEvery == 0) openRateDialog();
    engine().prefs().setInt(kRateCountKey, engine::addSaturated(count, 1));
}

void MainMenu::localiseRatePrompt() {
    // The device's language decides here, not the one chosen by flag.
    const std::string& language = engine().platform().systemLanguage;
    const char* question = nullptr;
    const char* yes = nullptr;
    const char* no = nullptr;
    if (language == "Spanish") {
        question = "Su opinión es importante, ¿le gustaría calificar esta aplicación?", yes = "Si", no = "No";
    } else if (language == "Portuguese") {
        question = "A sua opinião é importante, que gostaria de votar neste aplicativo?", yes = "Sim", no = "Não";
    } else {
        return;
    }
    if (txtRateDialog) txtRateDialog->text = question;
    if (txtRateYes) txtRateYes->text = yes;
    if (txtRateNo) txtRateNo->text = no;
}

void MainMenu::update() {
    // Asked before the tick, so the frame that brings the fill down to 0 still paints the empty
    // ring. After a release that opens, the gate no longer moves and the ring stays as it was.
    if (!parentalGate.moving()) return;
    parentalGate.secondsToOpen = parentalTimeToOpen;
    // With 2.5 s to open, a hold of 1 s fills the ring to 0.4; released then, it drains at 1 / 0.5
    // per second and is empty after 0.2 s.
    parentalGate.tick(engine().time().deltaTime());
    if (parentalImage) parentalImage->setFillAmount(parentalGate.fill);
}

void MainMenu::playTouch() {
    if (audioSrc) audioSrc->playOneShot(soundTouch);
}

void MainMenu::loadGame(int numberGame) {
    playTouch();
    requestNativeAd();
    const char* scene = sceneForGame(numberGame);
    if (!scene) {
        engine().log().warning("loadGame: there is no game " + std::to_string(numberGame));
        return;
    }
    // Number 0 is the quiz chooser, not a game, so it is left out.
    if (numberGame >= 1) sendAnalyticsMsg(scene);
    // An unregistered scene is logged by the engine and the menu stays.
    engine().loadScene(scene);
}

void MainMenu::selectLanguageWithSound(int lan) {
    // The range test has to come first in the condition below, because lan - 1 is used as an
    // index: a lan of 0 would turn into a huge one.
    bool known = lan >= 1 && lan <= static_cast<int>(arraySoundIdiomes.size());
    // A language without its spoken name stays silent.
    if (known && arraySoundIdiomes[static_cast<std::size_t>(lan - 1)].valid() && audioSrc)
        audioSrc->playOneShot(arraySoundIdiomes[static_cast<std::size_t>(lan - 1)]);
    selectLanguage(lan);
}

void MainMenu::selectLanguage(int lan) {
    // The choice is applied and stored before any flag is touched, so it holds in a scene without
    // a flag list too.
    GameHelper::IDIOMA = lan;
    engine().prefs().setInt(kLanguageKey, lan);
    if (!listaIdiomas) return;
    // Every flag is dimmed first and the chosen one then set to white, so the previous choice need
    // not be remembered. An opacity of 80 gives an alpha of about 0.31.
    const engine::Color dimmed(1, 1, 1, static_cast<float>(opacityIdioma) / 255.0f);
    for (std::size_t i = 0; i < listaIdiomas->childCount(); ++i)
        if (auto* flag = listaIdiomas->child(i)->getComponent<engine::RawImage>()) flag->color = dimmed;
    if (lan < 1 || lan > static_cast<int>(listaIdiomas->childCount())) {
        engine().log().warning("selectLanguage: no flag for language " + std::to_string(lan));
        return;
    }
    if (auto* flag = listaIdiomas->child(static_cast<std::size_t>(lan - 1))->getComponent<engine::RawImage>())
        flag->color = engine::colors::white;
}

void MainMenu::selectDifficulty(int dif) {
    // Compare before assigning, or every pick would close the screen. With DIFICULTAD at 1,
    // picking 2 leaves the screen open and shows the new choice; picking 2 again closes it.
    if (dif == GameHelper::DIFICULTAD) closeDifficultyScreen();
    GameHelper::DIFICULTAD = dif;
    engine().prefs().setInt(kDifficultyKey, dif);
    showDifficulty(dif);
}

void MainMenu::showDifficulty(int dif) {
    // Values other than 1 and 2 count as hard. The index is shared by the buttons and the picture
    // names, so both arrays must keep the order easy, medium, hard. For 2, the medium button gets
    // full scale and loses its "disabled" overlay, and only "ImagenMedio" is active among the
    // three pictures.
    const int chosen = dif == 1 ? 0 : dif == 2 ? 1 : 2;
    const std::array<engine::Ref<engine::SceneObject>, 3> buttons = {btnFacil, btnMedio, btnDificil};
    static constexpr std::array<const char*, 3> kPictures = {"ImagenFacil", "ImagenMedio", "ImagenDificil"};
    for (int i = 0; i < 3; ++i) {
        const bool isChosen = i == chosen;
        if (engine::SceneObject* button = buttons[static_cast<std::size_t>(i)].get()) {
            button->transform().setLocalScale(glm::vec3(isChosen ? 1.0f : 0.9f));
            if (engine::SceneObject* disabled = button->findChild("disabled")) disabled->setActive(!isChosen);
        }
        if (btnDificultad)
            if (engine::SceneObject* picture = btnDificultad->findChild(kPictures[static_cast<std::size_t>(i)]))
                picture->setActive(isChosen);
    }
}

void MainMenu::openDifficultyScreen(bool) {
    playTouch();
    if (diffultyScreen) diffultyScreen->setActive(true);
    if (btnExitGame) btnExitGame->setActive(false);
    requestNativeAd();
}

void MainMenu::closeDifficultyScreen() {
    if (diffultyScreen) diffultyScreen->setActive(false);
    sendAnalyticsMsg("diff_" + std::to_string(GameHelper::DIFICULTAD));
}

void MainMenu::OnPointerDownParental() {
    parentalTouch = true;
    // Set here as well as in update, so that a release arriving before the next update is judged
    // by the current limit.
    parentalGate.secondsToOpen = parentalTimeToOpen;
    parentalGate.press();
    if (parentalHint) parentalHint->setActive(false);
}

void MainMenu::OnPointerUpParental() {
    parentalTouch = false;
    playTouch();
    // The time is the sum of the frames ticked in update. The gate's slack of 0.001 s lets a hold
    // of 2.4995 s pass a limit of 2.5, while 2.49 fails. A release without a press also returns
    // false and takes the hint path.
    const bool opens = parentalGate.release();
    engine().log().info("Parental button held " + std::to_string(parentalGate.heldTime) +
                        " s: " + (opens ? "opens" : "too short"));
    if (!opens) {
        // A child's tap: the ring drains and a hand shows how the button is used.
        if (parentalHint) parentalHint->setActive(true);
        // The earlier timer must go first. After two short taps 2 s apart, it would otherwise hide
        // the hand 0.5 s after the second one instead of 2.5 s.
        stopRoutine("hideParentalHint");
        startRoutine(hideParentalHint(), "hideParentalHint");
        return;
    }
    sendAnalyticsMsg("ParentalScreen");
    engine().loadScene("ParentalScreen");
}

engine::Routine MainMenu::hideParentalHint() {
    co_await engine::wait::seconds(kParentalHintSeconds);
    // Tested after the wait, since the reference may have changed while the routine was suspended.
    if (parentalHint) parentalHint->setActive(false);
}

void MainMenu::openRateDialog() {
    if (rateDialog) rateDialog->setActive(false);
}

void MainMenu::closeRateDialog() {
    if (rateDialog) rateDialog->setActive(false);
}

void MainMenu::openLinkRateAndClose() {
    if (rateDialog) rateDialog->setActive(false);
}

void MainMenu::BackToFirstScene() {
    engine().loadScene("FirstScene");
}

void MainMenu::sendAnalyticsMsg(std::string) {}

void MainMenu::describe(engine::TypeBuilder<MainMenu>& t) {
    t.op("loadGame", &MainMenu::loadGame);
    t.op("selectLanguageWithSound", &MainMenu::selectLanguageWithSound);
    t.op("selectLanguage", &MainMenu::selectLanguage);
    t.op("selectDifficulty", &MainMenu::selectDifficulty);
    t.op("openDifficultyScreen", &MainMenu::openDifficultyScreen);
    t.op("closeDifficultyScreen", &MainMenu::closeDifficultyScreen);
    t.op("OnPointerDownParental", &MainMenu::OnPointerDownParental);
    t.op("OnPointerUpParental", &MainMenu::OnPointerUpParental);
    t.op("openRateDialog", &MainMenu::openRateDialog);
    t.op("closeRateDialog", &MainMenu::closeRateDialog);
    t.op("openLinkRateAndClose", &MainMenu::openLinkRateAndClose);
    t.op("BackToFirstScene", &MainMenu::BackToFirstScene);
    t.op("sendAnalyticsMsg", &MainMenu::sendAnalyticsMsg);
    t.field("opacityIdioma", &MainMenu::opacityIdioma);
    t.op("hideParentalHint", &MainMenu::hideParentalHint);
    // The gate keeps its held time and outcome after the release, so these two properties describe
    // the last press until the next one resets them.
    t.property("timeParentalTouch", [](const MainMenu& m) { return m.parentalGate.heldTime; });
    t.property("parentalOpened", [](const MainMenu& m) { return m.parentalGate.opened; });
    t.field("parentalTimeToOpen", &MainMenu::parentalTimeToOpen);
    t.property("parentalTouch", [](const MainMenu&) { return parentalTouch; });
    t.property("IDIOMA", [](const MainMenu&) { return GameHelper::IDIOMA; });
    t.property("DIFICULTAD", [](const MainMenu&) { return GameHelper::DIFICULTAD; });
}

}  // namespace tumbletop
