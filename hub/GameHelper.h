#pragma once
// The settings every screen reads (language, difficulty, consent, the
// once-per-process ad start flag), the array shuffles the games use, and the
// menu component that labels the link buttons and shows the consent layer.
#include <cstddef>
#include <iterator>
#include <string>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/ui/Graphic.h"

namespace tumbletop {

class GameHelper : public engine::ComponentOf<GameHelper> {
public:
    // Class-level settings: they live for the process.
    static int IDIOMA;          // 1 base texts, 2 Spanish, 3 French, 4 German, 5 Portuguese, 6 Italian
    static int DIFICULTAD;      // 1 easy, 2 medium, 3 hard
    static bool GDPR_ACCEPTED;  // false until a parent answers yes: consent is never assumed
    static bool FIRST_TIME;     // until the menu has started the ad network client

    static std::string URL_ANDROID_MARKET_LUMORA;
    static std::string URL_ANDROID_MARKET_GAME;
    static std::string URL_ANDROID_PLAYSTORE_GAME;
    static std::string SHARE_title;
    static std::string SHARE_subject;

    static constexpr const char* kConsentKey = "GDPR_ACCEPTED";
    enum class Consent { Unanswered, Accepted, Refused };
    // The stored answer; a value other than 1 or 0 (a damaged store) is
    // logged once, removed and read as unanswered, so the question comes back.
    static Consent storedConsent(engine::Engine& engine);
    // Keeps the answer (1 accepted, 0 refused) and sets GDPR_ACCEPTED to match.
    static void storeConsent(engine::Engine& engine, bool accepted);

    // Set in the scene.
    engine::Ref<engine::Text> txtRate;
    engine::Ref<engine::Text> txtMoreGames;
    engine::Ref<engine::Text> txtShare;
    engine::Ref<engine::SceneObject> GDPRLayer;

    // In-place shuffle with the engine's shared generator: every position i
    // swaps with a draw from [i, n), the last one with itself.
    template <class Container>
    static void RandomizeArray(Container&& array);

    // In-place shuffle with the caller's generator (anything with
    // `range(int a, int b)` drawing from [a, b)); returns the same array.
    template <class Container, class Generator>
    static Container& Shuffle(Container& array, Generator& rg);

    // Interstitial hooks; the ads themselves go through the ad facade.
    static void RequestInterstitial() {}
    static void ShowIntestitial() {}

    // Link buttons of the menu: they open nothing.
    static void openLinkRate() {}
    void openLinkLumora() {}
    void openLink(std::string) {}
    void openRate() {}
    void shareGame() {}
    void openGDPRdialog() {}
    // The consent layer's answer: kept, so the layer never shows again.
    void closeGDPRdialog(bool acepta);

    static void describe(engine::TypeBuilder<GameHelper>& t);
    static void resetClassState();

protected:
    void start() override;

private:
    void openLinkRateButton() { openLinkRate(); }  // the class-level handler, for a button
    void labelLinkButtons();
    void readConsent();
};

template <class Container>
void GameHelper::RandomizeArray(Container&& array) {
    engine::Random& random = engine::Engine::current().random();
    const int n = static_cast<int>(std::size(array));
    for (int i = 0; i < n; ++i) {
        int j = random.range(i, n);
        std::swap(array[static_cast<std::size_t>(i)], array[static_cast<std::size_t>(j)]);
    }
}

template <class Container, class Generator>
Container& GameHelper::Shuffle(Container& array, Generator& rg) {
    const int n = static_cast<int>(std::size(array));
    for (int i = 0; i < n - 1; ++i) {
        int j = rg.range(i, n);
        std::swap(array[static_cast<std::size_t>(i)], array[static_cast<std::size_t>(j)]);
    }
    return array;
}

}  // namespace tumbletop
