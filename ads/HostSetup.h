#pragma once
// How the app chooses the host it runs beside, and the script commands that
// play the host's part in a headless run.
#include <string>

namespace engine {
class Engine;
class ScriptDriver;
}  // namespace engine

namespace tumbletop {

// "sim", "sim:MI", "sim:VIVO" or "sim:OPPO": the simulated host reporting
// that store ("sim" alone reports VIVO). The environment variable
// TUMBLETOP_SIM_REFUSE_REWARDS=1 makes it refuse every rewarded video.
// False (and a log line) for any other text.
bool configureHost(engine::Engine& engine, const std::string& spec);

// Script commands:
//   host platform NAME|none   the store the host reports ("none": no such field),
//                             read again by the facade as at a fresh start
//   host answer TEXT          the host's rewarded-video answer, through the message channel
//   host adtag on             real ads switched on (SetAdTagToTrue)
// and the dump section "hostCalls": the host methods called since the previous dump.
// A recording host is installed unless the engine already has one.
void addHostScriptCommands(engine::ScriptDriver& driver, engine::Engine& engine);

}  // namespace tumbletop
