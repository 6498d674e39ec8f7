/*
 * Three hooks that act on the object they are attached to. GameOver requests an interstitial each
 * time it is enabled. The other two read AdEmpty::platform once, in start(), so a later change of
 * platform neither recolours the image nor brings the object back.
 */
#include "hub/StoreSwitches.h"

#include "ads/AdEmpty.h"
#include "engine/core/Engine.h"
#include "engine/ui/Graphic.h"

namespace tumbletop {

void GameOver::onEnable() {
    engine().log().info("游戏结束");
    requestInterstitialAd();
}

void HideLoadingImage::start() {
    auto* image = getComponent<engine::Graphic>();
    if (!image) {
        engine().log().warning("HideLoadingImage on '" + object().path() + "' has no image to colour");
        return;
    }
    image->color = AdEmpty::platform == AdEmpty::platformName::MI ? hideColor : showColor;
}

void HideLoadingImage::describe(engine::TypeBuilder<HideLoadingImage>& t) {
    t.field("hideColor", &HideLoadingImage::hideColor);
    t.field("showColor", &HideLoadingImage::showColor);
}

void plat::start() {
    if (AdEmpty::platform == AdEmpty::platformName::OPPO) return;
    object().setActive(false);
    engine().log().info("成功设置");
}

}  // namespace tumbletop
