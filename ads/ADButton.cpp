#include "ads/ADButton.h"

#include "ads/AdEmpty.h"
#include "engine/core/Guid.h"
#include "engine/ui/Button.h"

namespace tumbletop {

void ADButton::awake() {
    if (auto* button = object().getComponent<engine::Button>())
        button->onClick.addCall(*this, "UnlockRewardAD");
    else
        engine().log().error("ADButton on '" + object().path() + "' has no button to press");

    switch (adKeyType) {
        case AdKeyType::ParentName:
            // Buttons under parents of the same name share one unlock.
            key = object().parent() ? object().parent()->name() : std::string();
            break;
        case AdKeyType::Guid:
            key = engine::newGuid();  // an unlock that lasts as long as this button
            break;
        case AdKeyType::Input:
            break;
    }
}

void ADButton::update() {
    if (engine().prefs().getInt(key, 0) == 1) object().setActive(false);
}

void ADButton::UnlockRewardAD() {
    AdEmpty* facade = AdEmpty::Instance.get();
    if (!facade) {
        engine().log().error("ADButton: no ad facade to offer the video");
        return;
    }
    // The reward may come after this button is gone; the unlock is stored all the same.
    facade->ShowRewardPanel(kUnlockOffer, [unlockKey = key] {
        engine::Engine& engine = engine::Engine::current();
        engine.log().info("解锁");
        engine.prefs().setInt(unlockKey, 1);
    });
}

void ADButton::describe(engine::TypeBuilder<ADButton>& t) {
    t.field("key", &ADButton::key);
    t.property("adKeyType", [](const ADButton& b) { return static_cast<int>(b.adKeyType); });
    t.op("UnlockRewardAD", &ADButton::UnlockRewardAD);
}

}  // namespace tumbletop
