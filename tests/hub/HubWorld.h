#pragma once
// A test world with the hub's scenes, a recording ad host and, on request,
// empty stand-ins for the scenes the hub leads to (the games and the quiz
// duels). The host is provided before any scene loads, since the facade
// reads the store platform from it when it is created.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ads/AdEmpty.h"
#include "ads/ExtraInfoModule.h"
#include "engine/platform/RecordingHostBridge.h"
#include "tests/support/RecordingHost.h"
#include "hub/ClassState.h"
#include "hub/HubScenes.h"
#include "tests/support/TestWorld.h"

namespace tumbletop::testing {

struct HubWorldOptions {
    glm::ivec2 screen{1280, 800};
    std::optional<std::string> platformName;
    std::string systemLanguage = "Chinese";
    // Names of empty scenes to register beside the hub's (build indices from 40).
    std::vector<std::string> standIns;
    // Extra scenes of the test itself.
    std::function<void(engine::Engine&)> registerScenes;
    std::filesystem::path dataDir;
};

class HubWorld {
public:
    explicit HubWorld(HubWorldOptions options = {}) {
        static const bool registered = (registerProcessReset([] {
                                            resetHubClassState();
                                            AdEmpty::resetClassState();
                                            ExtraInfoModule::resetClassState();
                                        }),
                                        true);
        (void)registered;
        TestWorldOptions o;
        o.screen = options.screen;
        o.systemLanguage = options.systemLanguage;
        o.dataDir = options.dataDir;
        o.registerScenes = [standIns = options.standIns, extra = options.registerScenes](engine::Engine& e) {
            registerHubScenes(e);
            int index = 40;
            for (const std::string& name : standIns) e.scenes().add(name, index++, [](engine::Engine&) {});
            if (extra) extra(e);
        };
        world_ = std::make_unique<TestWorld>(o);
        host_ = provideRecordingHost(*world_, options.platformName);
    }
    HubWorld(const HubWorld&) = delete;
    HubWorld& operator=(const HubWorld&) = delete;

    TestWorld& world() { return *world_; }
    TestWorld* operator->() { return world_.get(); }
    engine::RecordingHostBridge& host() { return *host_; }

    // The app's first scene, one frame run, the log readable.
    void boot() { bootFirstScene(*world_); }
    // Boots, then opens `scene` as the app would (at the end of a frame).
    void bootInto(const std::string& scene) {
        boot();
        world_->engine().loadScene(scene);
        world_->frame();  // the load happens at the end of this frame
        world_->frame();  // the new scene starts
    }
    std::vector<std::string> hostMethods() const { return host_->methodsCalled(); }
    std::size_t hostCallsOf(const std::string& method) const {
        std::size_t n = 0;
        for (const std::string& m : host_->methodsCalled()) n += m == method;
        return n;
    }

private:
    std::unique_ptr<TestWorld> world_;
    std::shared_ptr<engine::RecordingHostBridge> host_;
};

}  // namespace tumbletop::testing
