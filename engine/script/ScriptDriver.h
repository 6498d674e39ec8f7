#pragma once
// Runs a plain-text script against a headless engine, one command a line:
//
//   scene MainMenu
//   tap 640 400
//   wait 1.5
//   call "Canvas/Start Button" loadGame 3
//   dump after-start.json
//
// It is how a bug report becomes a reproducible file and how end-to-end
// tests drive the real binary. The built-in commands are listed in
// ScriptCommands.cpp (and in the README); modules add their own with
// addCommand() and extra dump sections with addDumpSection().
#include <functional>
#include <iosfwd>
#include <map>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Engine;
class HeadlessBackend;

// A line that cannot run: the reason, without the line number.
class ScriptError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

using ScriptArgs = std::vector<std::string>;  // the words after the command's name

class ScriptDriver {
public:
    using Command = std::function<void(const ScriptArgs&)>;
    using DumpSection = std::function<nlohmann::json()>;

    static constexpr int kScriptErrorExit = 2;
    static constexpr int kGameErrorExit = 1;

    // `out` receives what the script asks to print (prefs get, dump with no
    // file); `err` the error that ends a script.
    ScriptDriver(Engine& engine, HeadlessBackend& backend, std::ostream& out, std::ostream& err);

    Engine& engine() const { return engine_; }
    HeadlessBackend& backend() const { return backend_; }
    std::ostream& out() const { return out_; }

    // Adds a command, or replaces the one of that name. A handler throws
    // ScriptError when its arguments do not fit.
    void addCommand(std::string name, Command command);
    bool hasCommand(std::string_view name) const;
    // A section `name` that every dump also holds.
    void addDumpSection(std::string name, DumpSection section);

    // Runs the whole script: 0 when every line ran (or the game quit), 2 at
    // the first bad line ("script:LINE: reason" on `err`), 1 when the game
    // itself raised an error.
    int run(std::istream& script);
    // One line; throws ScriptError.
    void runLine(std::string_view line);
    // The state as `dump` writes it.
    nlohmann::json dump();

private:
    Engine& engine_;
    HeadlessBackend& backend_;
    std::ostream& out_;
    std::ostream& err_;
    std::map<std::string, Command, std::less<>> commands_;
    std::vector<std::pair<std::string, DumpSection>> dumpSections_;
};

// The commands every driver has (scene, wait, frames, touch, tap, key, tilt,
// click, call, prefs, dump, shot).
void addBuiltinScriptCommands(ScriptDriver& driver);

// Argument checks for command handlers; each throws ScriptError.
namespace script {
void expectArgs(const ScriptArgs& args, std::size_t min, std::size_t max, std::string_view usage);
int toInt(const std::string& text, std::string_view what);
float toFloat(const std::string& text, std::string_view what);
}  // namespace script

}  // namespace engine
