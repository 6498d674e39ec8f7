/*
 * Creates the ad client and its settings on first request, registers them as engine services and
 * starts the client with the configured identifier. Later requests get the same registered
 * objects.
 */
#include "ads/AdNetworkClient.h"

#include <cstdlib>
#include <memory>

#include "engine/core/Engine.h"

namespace tumbletop {

AdSettings AdSettings::fromEnvironment() {
    AdSettings settings;
    if (const char* id = std::getenv(kAppIdVariable)) settings.adNetworkAppId = id;
    return settings;
}

// A client provided before the first call wins; the desktop one is only the fallback.
AdNetworkClient& adNetworkClientOf(engine::Engine& engine) {
    if (AdNetworkClient* client = engine.service<AdNetworkClient>()) return *client;
    auto client = std::make_shared<DesktopAdNetworkClient>();
    engine.provide<AdNetworkClient>(client);
    return *client;
}

AdSettings& adSettingsOf(engine::Engine& engine) {
    if (AdSettings* settings = engine.service<AdSettings>()) return *settings;
    auto settings = std::make_shared<AdSettings>(AdSettings::fromEnvironment());
    engine.provide<AdSettings>(settings);
    return *settings;
}

void startAdNetworkClient(engine::Engine& engine) {
    const std::string& id = adSettingsOf(engine).adNetworkAppId;
    if (id.empty()) engine.log().warning("Ad network client started without an application identifier");
    // An empty identifier is still passed on after the warning.
    adNetworkClientOf(engine).initialize(id);
}

}  // namespace tumbletop
