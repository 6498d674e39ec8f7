#pragma once
// A stand-in for the Android host application, for trying the ad flows on
// the desktop (`--host sim:MI`). It records calls like the test host, writes
// each one to the terminal (the host's own log, not the game's), shows a
// small labelled placeholder that can be closed for splash, banner,
// interstitial and native requests, and answers a rewarded-video request
// after a short real-time delay through the message channel.
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/platform/RecordingHostBridge.h"

namespace engine {
class Engine;
class SceneObject;
}  // namespace engine

namespace tumbletop {

struct SimulatedHostSettings {
    std::optional<std::string> platformName = "VIVO";  // none: the host has no such field
    double rewardDelaySeconds = 1.5;
    // Answer every rewarded video as refused ("Reward_fail"), as when the
    // child closes the video early.
    bool refuseRewards = false;
    bool echo = true;  // write each call to the terminal
    // Switch real ads on (SetAdTagToTrue) once the facade has asked for the
    // store, as a host does when its ad network is ready.
    bool switchAdsOn = true;
};

class SimulatedHost : public engine::RecordingHostBridge {
public:
    SimulatedHost(engine::Engine& engine, SimulatedHostSettings settings);
    const SimulatedHostSettings& settings() const { return settings_; }

    std::string getStaticString(const engine::HostObject& classOrObject, const std::string& field) override;

protected:
    void onMethodCalled(const std::string& method, const std::optional<std::string>& argument) override;

private:
    class SimulatedAdLayer& layer();

    engine::Engine& engine_;
    SimulatedHostSettings settings_;
    engine::Ref<engine::SceneObject> layerObject_;
    bool adsSwitchedOn_ = false;
};

// The interface layer of the simulated host: its placeholders, and the
// timer of its reward answers (real time, so a paused game still gets it).
class SimulatedAdLayer : public engine::ComponentOf<SimulatedAdLayer> {
public:
    enum class Kind { Splash, Banner, Interstitial, Native, RewardVideo };
    static constexpr const char* kObjectName = "SimulatedHost";

    void show(Kind kind, bool closable);
    void hide(Kind kind);
    bool shown(Kind kind) const;
    void answerReward(std::string text, double delaySeconds);

private:
    engine::SceneObject* placeholder(Kind kind) const;
    engine::Routine answerAfter(std::string text, double delaySeconds);
};

}  // namespace tumbletop
