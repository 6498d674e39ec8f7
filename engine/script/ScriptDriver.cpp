/*
 * Reads a script line by line, splits each line into words and passes them to the handler stored
 * under the first word. Handlers report bad input by throwing ScriptError, which run turns into a
 * numbered message and an exit code. The state dump joins the scene's own data with sections added
 * by modules.
 */
#include "engine/script/ScriptDriver.h"

#include <exception>
#include <istream>
#include <ostream>

#include "engine/core/Arg.h"
#include "engine/core/Engine.h"
#include "engine/debug/SceneDump.h"
#include "engine/script/ScriptTokenizer.h"

namespace engine {

ScriptDriver::ScriptDriver(Engine& engine, HeadlessBackend& backend, std::ostream& out, std::ostream& err)
    : engine_(engine), backend_(backend), out_(out), err_(err) {
    // A script run is a bug report in the making: its log and dump keep the
    // warnings and errors after the facade switches the log off.
    engine_.log().keepProblemsWhenOff(true);
    // Comes last, when the command table exists. Commands added later under the same name replace
    // these.
    addBuiltinScriptCommands(*this);
}

void ScriptDriver::addCommand(std::string name, Command command) {
    commands_[std::move(name)] = std::move(command);
}

bool ScriptDriver::hasCommand(std::string_view name) const {
    return commands_.find(name) != commands_.end();
}

// A section with a known name is replaced in place and keeps its position.
void ScriptDriver::addDumpSection(std::string name, DumpSection section) {
    for (auto& [existing, fn] : dumpSections_)
        if (existing == name) {
            fn = std::move(section);
            return;
        }
    dumpSections_.emplace_back(std::move(name), std::move(section));
}

void ScriptDriver::runLine(std::string_view line) {
    std::vector<std::string> words = tokenizeScriptLine(line);
    // Blank lines and pure comments give no words and do nothing.
    if (words.empty()) return;
    auto it = commands_.find(words.front());
    if (it == commands_.end()) throw ScriptError("unknown command '" + words.front() + "'");
    it->second(ScriptArgs(words.begin() + 1, words.end()));
}

int ScriptDriver::run(std::istream& script) {
    std::string line;
    int number = 0;
    while (std::getline(script, line)) {
        ++number;
        try {
            runLine(line);
        } catch (const ScriptError& e) {
            err_ << "script:" << number << ": " << e.what() << std::endl;
            return kScriptErrorExit;
        } catch (const std::exception& e) {
            err_ << "script:" << number << ": the game raised an error: " << e.what() << std::endl;
            return kGameErrorExit;
        }
        // Checked after each line; the remaining lines are skipped and the result is still 0.
        if (engine_.quitRequested()) {
            engine_.log().info("Script stopped after line " + std::to_string(number) + ": the game quit");
            break;
        }
    }
    return 0;
}

nlohmann::json ScriptDriver::dump() {
    nlohmann::json doc = dumpScene(engine_);
    // Sections go in after the scene, so one named like a top-level key of the scene replaces that
    // key.
    for (auto& [name, section] : dumpSections_) doc[name] = section();
    return doc;
}

namespace script {

void expectArgs(const ScriptArgs& args, std::size_t min, std::size_t max, std::string_view usage) {
    if (args.size() >= min && args.size() <= max) return;
    throw ScriptError("wrong number of arguments (" + std::to_string(args.size()) + "); usage: " + std::string(usage));
}

// Uses the same conversion as operation arguments, so numbers are read alike in both places.
int toInt(const std::string& text, std::string_view what) {
    auto value = convertArg(Arg{text}, ArgKind::Int);
    if (!value) throw ScriptError(std::string(what) + " must be a whole number, not '" + text + "'");
    return std::get<int>(*value);
}

float toFloat(const std::string& text, std::string_view what) {
    auto value = convertArg(Arg{text}, ArgKind::Float);
    if (!value) throw ScriptError(std::string(what) + " must be a number, not '" + text + "'");
    return std::get<float>(*value);
}

}  // namespace script

}  // namespace engine
