// A run in a forked child, set up as `tumbletop --headless --script` sets up
// its engine (same registry, host commands, headless backend, start scene),
// so a script the monkey wrote replays the same way through the game.
#include <SDL_locale.h>
#include <SDL_stdinc.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>

#include "ads/HostSetup.h"
#include "app/GameRegistry.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/backend/sdl/DeviceLanguage.h"
#include "engine/core/Engine.h"
#include "engine/script/ScriptDriver.h"
#include "tools/monkey/EventGenerator.h"
#include "tools/monkey/Monkey.h"

namespace monkey {

namespace fs = std::filesystem;

namespace {

std::string slurp(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The next line to run, or none when the run is over.
using LineSource = std::function<std::optional<std::string>(engine::ScriptDriver&)>;

// In the child: runs lines from `source`, appending each to `linesFd` before
// it runs. A line the driver refuses is taken back ("X") when `skipRefused`,
// or ends the run with the driver's exit status, as tumbletop does.
[[noreturn]] void childMain(const RunSpec& spec, const fs::path& dataDir, int linesFd, const LineSource& source,
                            bool skipRefused) {
    int code = 0;
    {
        engine::EngineConfig config;
        config.screenWidth = spec.screen.width;
        config.screenHeight = spec.screen.height;
        config.seed = spec.seed;
        config.dataDir = dataDir;
        config.systemLanguage = engine::sdl::deviceLanguage();
        config.echoLog = false;
        engine::Engine engine(config);
        tumbletop::registerAllScenes(engine);
        engine::HeadlessBackend backend;
        engine.setBackend(&backend);
        std::ostream nowhere(nullptr);
        engine::ScriptDriver driver(engine, backend, nowhere, nowhere);
        tumbletop::addHostScriptCommands(driver, engine);
        engine.loadScene(spec.scene);
        engine.applyPendingSceneLoad();
        while (auto line = source(driver)) {
            const std::string record = "L " + *line + "\n";
            if (::write(linesFd, record.data(), record.size()) < 0) break;
            try {
                driver.runLine(*line);
            } catch (const engine::ScriptError& e) {
                if (!skipRefused) {
                    code = engine::ScriptDriver::kScriptErrorExit;
                    break;
                }
                if (::write(linesFd, "X\n", 2) < 0) break;
            } catch (const std::exception& e) {
                std::cerr << "monkey: the game raised an error: " << e.what() << std::endl;  // as the driver words it
                code = engine::ScriptDriver::kGameErrorExit;
                break;
            }
            if (engine.quitRequested()) break;
        }
        engine.setBackend(nullptr);
        engine.shutdown();
    }
    ::close(linesFd);
    // exit, not _exit: the leak checker runs at exit.
    std::exit(code);
}

// Forks a child that runs `source` in a fresh `workDir`.
pid_t forkChild(const RunSpec& spec, const fs::path& workDir, const LineSource& source, bool skipRefused,
                double timeoutSeconds) {
    fs::remove_all(workDir);
    fs::create_directories(workDir / "data");
    std::cout.flush();
    std::cerr.flush();
    const pid_t pid = ::fork();
    if (pid != 0) return pid;
    const int err = ::open((workDir / "stderr.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int lines = ::open((workDir / "lines.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int null = ::open("/dev/null", O_WRONLY);
    if (err < 0 || lines < 0 || null < 0) ::_exit(3);
    ::dup2(err, STDERR_FILENO);
    ::dup2(null, STDOUT_FILENO);
    ::alarm(static_cast<unsigned>(timeoutSeconds) + 1);  // a hang ends as SIGALRM
    childMain(spec, workDir / "data", lines, source, skipRefused);
}

int waitFor(pid_t pid) {
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return status;
}

}  // namespace

Child startRun(const RunSpec& spec, const fs::path& workDir, double timeoutSeconds) {
    // The child's own copy of these lives on after the fork.
    auto generator = std::make_shared<std::optional<EventGenerator>>();
    auto left = std::make_shared<int>(spec.events);
    LineSource source = [=](engine::ScriptDriver& driver) -> std::optional<std::string> {
        if (!*generator) generator->emplace(driver, spec.scene, spec.seed);
        if ((*left)-- <= 0) return std::nullopt;
        return (*generator)->next();
    };
    return Child{forkChild(spec, workDir, source, true, timeoutSeconds), spec, workDir};
}

Outcome finishRun(const Child& child, int waitStatus, std::vector<std::string>& lines, double timeoutSeconds) {
    lines.clear();
    std::istringstream in(slurp(child.workDir / "lines.txt"));
    for (std::string line; std::getline(in, line);) {
        if (line == "X" && !lines.empty())
            lines.pop_back();
        else if (line.rfind("L ", 0) == 0)
            lines.push_back(line.substr(2));
    }
    Outcome outcome = classify(waitStatus, slurp(child.workDir / "stderr.txt"), timeoutSeconds);
    fs::remove_all(child.workDir);
    return outcome;
}

Outcome replay(const RunSpec& spec, const std::vector<std::string>& lines, const fs::path& workDir,
               double timeoutSeconds) {
    std::size_t next = 0;
    LineSource source = [&](engine::ScriptDriver&) -> std::optional<std::string> {
        if (next >= lines.size()) return std::nullopt;
        return lines[next++];
    };
    const int status = waitFor(forkChild(spec, workDir, source, false, timeoutSeconds));
    Outcome outcome = classify(status, slurp(workDir / "stderr.txt"), timeoutSeconds);
    fs::remove_all(workDir);
    return outcome;
}

}  // namespace monkey
