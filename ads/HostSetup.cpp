/*
 * Puts a host bridge into the engine's HostBridge service and registers the script command that
 * plays the host's part. configureHost provides a SimulatedHost, while the script command and the
 * dump section work on whatever recording bridge the service holds. SimulatedHost is itself a
 * RecordingHostBridge, so one provided beforehand is kept and serves the script as well.
 */
#include "ads/HostSetup.h"

#include <cstdlib>
#include <memory>

#include "ads/AdEmpty.h"
#include "ads/SimulatedHost.h"
#include "engine/core/Engine.h"
#include "engine/platform/RecordingHostBridge.h"
#include "engine/script/ScriptDriver.h"

namespace tumbletop {

namespace {
constexpr const char* kRefuseVariable = "TUMBLETOP_SIM_REFUSE_REWARDS";

// The cast gives null both when there is no bridge and when the bridge is of a type that does not
// record; either way a new one is provided. Callers ask again each time instead of keeping the
// reference.
engine::RecordingHostBridge& recordingHost(engine::Engine& engine) {
    if (auto* current = dynamic_cast<engine::RecordingHostBridge*>(engine.service<engine::HostBridge>()))
        return *current;
    auto host = std::make_shared<engine::RecordingHostBridge>(&engine.hostMessages());
    engine.provide<engine::HostBridge>(host);
    return *host;
}

// One argument is written under "argument" by itself, two or more under "arguments" as a list, and
// a call without arguments gets neither key. "failed" appears only when true, so a missing key
// means the call went through.
nlohmann::json hostCallsSinceLastDump(engine::RecordingHostBridge& host) {
    nlohmann::json calls = nlohmann::json::array();
    for (const engine::HostCall& c : host.takeMethodCalls()) {
        nlohmann::json call{{"method", c.name}};
        if (c.arguments.size() == 1)
            call["argument"] = c.arguments.front();
        else if (c.arguments.size() > 1)
            call["arguments"] = c.arguments;
        if (c.failed) call["failed"] = true;
        calls.push_back(std::move(call));
    }
    return calls;
}
}  // namespace

bool configureHost(engine::Engine& engine, const std::string& spec) {
    SimulatedHostSettings settings;
    // The match is exact and case-sensitive: "sim:mi" ends in the error branch, and no bridge is
    // provided.
    if (spec == "sim" || spec == "sim:VIVO")
        settings.platformName = "VIVO";
    else if (spec == "sim:MI")
        settings.platformName = "MI";
    else if (spec == "sim:OPPO")
        settings.platformName = "OPPO";
    else {
        engine.log().error("Unknown host '" + spec + "'; running without one");
        return false;
    }
    const char* refuse = std::getenv(kRefuseVariable);
    // Only the exact text "1" refuses; "true" or "0" does not. The null test must come first,
    // since a std::string cannot be built from a null pointer.
    settings.refuseRewards = refuse && std::string(refuse) == "1";
    engine.provide<engine::HostBridge>(std::make_shared<SimulatedHost>(engine, settings));
    return true;
}

void addHostScriptCommands(engine::ScriptDriver& driver, engine::Engine& engine) {
    recordingHost(engine);  // installed now, so calls made before the first command are recorded
    const std::string usage = "host platform NAME|none | host answer TEXT | host adtag on";
    // The engine is captured by reference and must outlive the driver's use of this command; usage
    // is a local, so it is copied.
    driver.addCommand("host", [&engine, usage](const engine::ScriptArgs& args) {
        engine::script::expectArgs(args, 2, 2, usage);
        engine::RecordingHostBridge& host = recordingHost(engine);
        const std::string& what = args[0];
        const std::string& value = args[1];
        if (what == "platform") {
            if (value == "none")
                host.removeStaticString("platformName");
            else
                host.setStaticString("platformName", value);
            // As at a fresh start: the facade's reading decides from the initial store.
            AdEmpty::platform = AdEmpty::platformName::VIVO;
            AdEmpty::readPlatformFromHost();
        } else if (what == "answer") {
            // The same object and method that the simulated host's delayed answer uses; that host
            // sends "Reward" or "Reward_fail", but any text can be tried here.
            engine.hostMessages().post({AdEmpty::kObjectName, "ReceiveRewardFromAndroid", value});
        } else if (what == "adtag") {
            if (value != "on") throw engine::ScriptError("host adtag takes only 'on' (real ads never switch off)");
            AdEmpty* facade = AdEmpty::Instance.get();
            if (!facade) throw engine::ScriptError("host adtag: there is no ad facade (load FirstScene first)");
            facade->SetAdTagToTrue();
        } else {
            throw engine::ScriptError("usage: " + usage);
        }
    });
    driver.addDumpSection("hostCalls", [&engine] { return hostCallsSinceLastDump(recordingHost(engine)); });
}

}  // namespace tumbletop
