#pragma once
// A test world with the facade's first scene, a later scene and a recording
// host. The host is provided before any scene loads, since the facade asks
// it for the store platform when it is created.
#include <memory>
#include <optional>
#include <string>

#include "ads/AdEmpty.h"
#include "ads/ExtraInfoModule.h"
#include "engine/platform/RecordingHostBridge.h"
#include "tests/support/RecordingHost.h"
#include "tests/support/TestWorld.h"

namespace tumbletop::testing {

inline void resetAdsClassState() {
    AdEmpty::resetClassState();
    ExtraInfoModule::resetClassState();
}

struct AdsWorldOptions {
    std::optional<std::string> platformName;  // none: the host has no such field
    // Extra content for the later scene ("Level", build index 1).
    std::function<void(engine::Engine&)> levelContent;
    std::filesystem::path dataDir;
};

class AdsWorld {
public:
    explicit AdsWorld(AdsWorldOptions options = {}) : options_(std::move(options)) {
        static const bool registered = (registerProcessReset(resetAdsClassState), true);
        (void)registered;
        TestWorldOptions o;
        o.dataDir = options_.dataDir;
        o.registerScenes = [this](engine::Engine& e) {
            e.scenes().add("FirstScene", 0, [](engine::Engine& en) { createAdFacadeObject(en); });
            e.scenes().add("Level", 1, [this](engine::Engine& en) {
                if (options_.levelContent) options_.levelContent(en);
            });
        };
        world_ = std::make_unique<TestWorld>(o);
        host_ = provideRecordingHost(*world_, options_.platformName);
    }

    AdsWorld(const AdsWorld&) = delete;  // its scene builders hold `this`
    AdsWorld& operator=(const AdsWorld&) = delete;

    TestWorld& world() { return *world_; }
    TestWorld* operator->() { return world_.get(); }
    engine::RecordingHostBridge& host() { return *host_; }

    // The app's first scene, one frame run, the log readable.
    void boot() { bootFirstScene(*world_); }
    AdEmpty& facade() { return *AdEmpty::Instance; }
    // The host answers every rewarded-video request with this text.
    void hostAnswersRewards(const std::string& text) {
        host_->replyTo("ADShowReward", {AdEmpty::kObjectName, "ReceiveRewardFromAndroid", text});
    }

private:
    AdsWorldOptions options_;
    std::unique_ptr<TestWorld> world_;
    std::shared_ptr<engine::RecordingHostBridge> host_;
};

}  // namespace tumbletop::testing
