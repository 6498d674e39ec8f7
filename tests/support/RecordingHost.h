#pragma once
// A recording ad host for a test world, and the app's first boot. The host
// is provided before any scene loads, since the ad facade asks it for the
// store platform when it is created.
#include <memory>
#include <optional>
#include <string>

#include "engine/platform/RecordingHostBridge.h"
#include "tests/support/TestWorld.h"

namespace tumbletop::testing {

// `platformName` none: the host has no such field.
inline std::shared_ptr<engine::RecordingHostBridge> provideRecordingHost(
    TestWorld& world, const std::optional<std::string>& platformName) {
    auto host = std::make_shared<engine::RecordingHostBridge>(&world.engine().hostMessages());
    if (platformName) host->setStaticString("platformName", *platformName);
    world.engine().provide<engine::HostBridge>(host);
    return host;
}

// Loads "FirstScene" and runs one frame. The facade switches the log off when
// its scene starts; tests read the log, so it is switched on again.
inline void bootFirstScene(TestWorld& world) {
    world.load("FirstScene");
    world.frame();
    world.engine().log().setEnabled(true);
}

}  // namespace tumbletop::testing
