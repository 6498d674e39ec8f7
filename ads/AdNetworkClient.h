#pragma once
// The mobile ad network's client library, which the main menu starts once
// per process with the app's ad account identifier. On a device the host
// application supplies the real client; on the desktop a stand-in records
// the identifier it was started with.
#include <string>
#include <vector>

namespace engine {
class Engine;
}

namespace tumbletop {

class AdNetworkClient {
public:
    virtual ~AdNetworkClient() = default;
    virtual void initialize(const std::string& appId) = 0;
};

class DesktopAdNetworkClient : public AdNetworkClient {
public:
    void initialize(const std::string& appId) override { initializations_.push_back(appId); }
    const std::vector<std::string>& initializations() const { return initializations_; }

private:
    std::vector<std::string> initializations_;
};

// Settings of the ad side that are configuration, never code: the ad
// network's application identifier comes from the build's environment
// (TUMBLETOP_AD_APP_ID) and is empty when none was given.
struct AdSettings {
    static constexpr const char* kAppIdVariable = "TUMBLETOP_AD_APP_ID";
    std::string adNetworkAppId;
    static AdSettings fromEnvironment();
};

// The client and the settings the engine was given; the desktop stand-in
// and the environment's settings are provided on first use.
AdNetworkClient& adNetworkClientOf(engine::Engine& engine);
AdSettings& adSettingsOf(engine::Engine& engine);
// Starts the client with the configured identifier.
void startAdNetworkClient(engine::Engine& engine);

}  // namespace tumbletop
