#pragma once
// The monkey: random play through the script driver, one run per forked
// child, so a crash, a sanitizer report or a hang ends the run and not the
// monkey. Every line a run executes is written to a file before it runs, so
// the script that led to a failure survives the crash and can be minimised.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace monkey {

struct Screen {
    int width;
    int height;
};

// One run: a scene, a screen, a seed (for the engine and for the events).
struct RunSpec {
    std::string scene;
    Screen screen{1280, 800};
    std::uint64_t seed = 1;
    int events = 200;
};

// How a child ended. `signature` names the fault (empty: no failure), so two
// runs that end in the same fault can be told apart from different ones.
struct Outcome {
    std::string signature;
    std::string report;  // the first lines of what the child wrote on stderr
    bool failed() const { return !signature.empty(); }
};

// A child running a run; several run at once, and the monkey reaps whichever ends first.
struct Child {
    int pid = -1;
    RunSpec spec;
    std::filesystem::path workDir;
};

// Forks a child that generates and runs up to `spec.events` random lines.
Child startRun(const RunSpec& spec, const std::filesystem::path& workDir, double timeoutSeconds);
// Once the child has ended with `waitStatus`: its outcome, and in `lines` the
// lines that ran (fewer than asked when the game quit or the child died).
Outcome finishRun(const Child& child, int waitStatus, std::vector<std::string>& lines, double timeoutSeconds);
// Runs exactly `lines` in a child and waits for it; a line the driver refuses
// ends the run, as it ends `tumbletop --script`.
Outcome replay(const RunSpec& spec, const std::vector<std::string>& lines, const std::filesystem::path& workDir,
               double timeoutSeconds);
// The smallest part of `lines` found (delta debugging) that still ends in `signature`.
std::vector<std::string> minimise(const RunSpec& spec, std::vector<std::string> lines, const std::string& signature,
                                  const std::filesystem::path& workDir, double timeoutSeconds);

// Classifies a child's end from its wait status and the stderr it wrote.
Outcome classify(int waitStatus, const std::string& stderrText, double timeoutSeconds);

}  // namespace monkey
