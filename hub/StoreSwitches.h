#pragma once
// Small per-screen hooks: the game-over screen's interstitial and two
// display switches that follow the store the app was built for.
#include "engine/core/Component.h"
#include "engine/render/Color.h"

namespace tumbletop {

// On a game-over screen: asks for an interstitial whenever it is shown.
class GameOver : public engine::ComponentOf<GameOver> {
protected:
    void onEnable() override;
};

// Colours its object's image: `hideColor` on the MI store, else `showColor`.
class HideLoadingImage : public engine::ComponentOf<HideLoadingImage> {
public:
    engine::Color hideColor = engine::colors::black;
    engine::Color showColor = engine::colors::white;
    static void describe(engine::TypeBuilder<HideLoadingImage>& t);

protected:
    void start() override;
};

// Keeps its object on the OPPO store only.
class plat : public engine::ComponentOf<plat> {
protected:
    void start() override;
};

}  // namespace tumbletop
