#pragma once
// Turns a button into a lock: pressing it offers a rewarded video, and once
// the reward is granted the button hides itself, uncovering what it covered.
// The unlock is stored as the int 1 under `key`.
#include <string>

#include "engine/core/Component.h"

namespace tumbletop {

enum class AdKeyType { Guid = 0, ParentName = 1, Input = 2 };

class ADButton : public engine::ComponentOf<ADButton> {
public:
    static constexpr const char* kUnlockOffer = "观看视频解锁";

    AdKeyType adKeyType = AdKeyType::Guid;
    // Set in the scene for Input keys; formed at creation for the others.
    std::string key;

    void UnlockRewardAD();

    static void describe(engine::TypeBuilder<ADButton>& t);

protected:
    void awake() override;
    void update() override;
    bool animating() const override { return false; }  // follows the store
};

}  // namespace tumbletop
