#pragma once
// The command line of the `tumbletop` executable.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tumbletop {

struct AppOptions {
    bool headless = false;
    std::optional<std::string> script;  // "-" = standard input
    std::optional<std::uint64_t> seed;  // none = seeded from the clock
    int screenWidth = 1280;
    int screenHeight = 800;
    std::optional<std::string> dataDir;  // none = the user's data folder
    std::optional<std::string> assets;   // replaces the packaged data folder
    std::optional<std::string> package;  // a zip of the phone's package: its data and fonts alone
    std::optional<std::string> logFile;  // none = stderr
    std::optional<std::string> scene;    // none = the scene with build index 0
    bool fullscreen = false;
    bool debugOverlay = false;  // the debug windows show from the start (F12 toggles them)
    std::optional<std::string> screenshot;
    std::optional<std::string> host;  // "sim", "sim:MI", "sim:VIVO" or "sim:OPPO"
    bool help = false;
    bool version = false;
};

struct ParsedOptions {
    AppOptions options;
    std::string error;  // empty when the command line was understood
    bool ok() const { return error.empty(); }
};

// `args` without the program name. Accepts `--name value` and `--name=value`.
ParsedOptions parseAppOptions(const std::vector<std::string>& args);
std::string appUsage();

}  // namespace tumbletop
