/*
 * Turns each ad operation into a call by name on the host's current activity. The operations only
 * choose a method name, an optional argument and a log line; callHost does the work.
 * readActivityString takes the same route to the activity, but reads a value instead of calling a
 * method. Neither reports failure through an exception from the host calls.
 */
#include "ads/AdvertisingSystem.h"

#include "engine/core/Engine.h"
#include "engine/platform/HostBridge.h"

namespace tumbletop {

void AdvertisingSystem::callHost(const std::string& method, const std::optional<std::string>& argument,
                                 const std::string& logLine) {
    // Without a current engine there is neither a log nor a bridge, so the call ends before
    // anything is written.
    if (!engine::Engine::hasCurrent()) return;
    engine::Engine& engine = engine::Engine::current();
    // Written before the host is tried, so the line shows that a call was attempted, not that it
    // succeeded.
    if (!logLine.empty()) engine.log().info(logLine);
    engine::HostBridge& bridge = engine::hostBridgeOf(engine);
    try {
        // Declared in this order so the activity is released before the class.
        engine::HostRef player(bridge, bridge.openClass(engine::kHostPlayerClass));
        engine::HostRef activity(bridge, bridge.getStaticObject(player.get(), engine::kHostCurrentActivityField));
        // No argument gives an empty argument list, whereas an empty string still counts as one
        // argument. The name and the argument count must both suit the host's method.
        bridge.callInstance(activity.get(), method, argument ? engine::HostArgs{*argument} : engine::HostArgs{});
    } catch (...) {
        // Dropped on purpose, without a trace: a missing or failing host
        // method must look to the game like one that did nothing.
    }
}

// Logs nothing on failure; the empty result lets AdEmpty::readPlatformFromHost keep the platform
// it had.
std::optional<std::string> AdvertisingSystem::readActivityString(const std::string& field) {
    if (!engine::Engine::hasCurrent()) return std::nullopt;
    engine::HostBridge& bridge = engine::hostBridgeOf(engine::Engine::current());
    try {
        engine::HostRef player(bridge, bridge.openClass(engine::kHostPlayerClass));
        engine::HostRef activity(bridge, bridge.getStaticObject(player.get(), engine::kHostCurrentActivityField));
        return bridge.getStaticString(activity.get(), field);
    } catch (...) {
        return std::nullopt;
    }
}

void AdvertisingSystem::ADShowKaiPing() {
    callHost("ADShowKaiPing", std::nullopt, "ADShowKaiPing");
}
void AdvertisingSystem::ADShowBanner() {
    callHost("ADShowBanner", std::nullopt, "ADShowBanner");
}
// The only operation here that passes an argument: the award text goes to the host and also into
// the log line.
void AdvertisingSystem::ADShowReward(const std::string& award) {
    callHost("ADShowReward", award, "ADShowReward:" + award);
}
void AdvertisingSystem::ADShowNative() {
    callHost("ADShowNative", std::nullopt, "ADShowNative");
}
void AdvertisingSystem::ADShowNative_IntervalTime() {
    callHost("ADShowNative_IntervalTime", std::nullopt, "ADShowNative_IntervalTime");
}
void AdvertisingSystem::ADShowNative_IntervalNumber() {
    callHost("ADShowNative_IntervalNumber", std::nullopt, "ADShowNative_IntervalNumber");
}
void AdvertisingSystem::ADShowChaPing() {
    callHost("ADShowChaPing", std::nullopt, "ADShowChaPing");
}
void AdvertisingSystem::ADShowQuit() {
    callHost("ADShowQuit");
}
// The host's method is MoreExciting, without the ADShow prefix that the log line has.
void AdvertisingSystem::ADShowMoreExciting() {
    callHost("MoreExciting", std::nullopt, "ADShowMoreExciting");
}
void AdvertisingSystem::ADShowMobileType() {
    callHost("ADShowMobileType", std::nullopt, "ADShowMobileType");
}
void AdvertisingSystem::YinSiZhengCe() {
    callHost("YinSiZhengCe", std::nullopt, "YinSiZhengCe");
}
// No log line here or in CloseAD, since the AdEmpty methods of the same names write their own
// first.
void AdvertisingSystem::OpenAD() {
    callHost("OpenAD");
}
void AdvertisingSystem::CloseAD() {
    callHost("CloseAD");
}

}  // namespace tumbletop
