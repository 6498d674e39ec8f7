// tumbletop_monkey: random play on every registered scene (or the ones
// named), several runs at once, each in its own child process. Prints the
// runs, events and failures, and for each distinct failure a minimised script
// that reproduces it with `tumbletop --headless --script`.
//
//   tumbletop_monkey [--events N] [--jobs N] [--scene NAME]... [--seed N]
//                    [--run-events N] [--timeout SECONDS] [--out DIR] [--list]
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "app/GameRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "tools/monkey/EventGenerator.h"
#include "tools/monkey/Monkey.h"

namespace fs = std::filesystem;
using monkey::Outcome;
using monkey::RunSpec;

namespace {

// Small phone, old tablet, the default, full HD, a tall phone, an ultrawide 21:9.
const monkey::Screen kScreens[] = {{854, 480}, {1024, 768}, {1280, 800}, {1920, 1080}, {2340, 1080}, {2560, 1080}};

// Holds the command line's settings; the initial values here are the defaults for options that are
// not given.
struct Options {
    long long events = 20000;
    int runEvents = 200;
    // hardware_concurrency may return 0 when the count is unknown, hence the floor of one job.
    int jobs = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    std::vector<std::string> scenes;
    // Without --seed the clock decides, cut to nine digits at most. The seed is printed at the
    // start and the end, so a run can be repeated.
    std::uint64_t seed = engine::Random::clockSeed() % 1000000000ull;
    double timeout = 0;  // 0: from the run's size
    fs::path out = "monkey-failures";
    bool list = false;
};

// The 2 becomes the exit status and sets a bad command line apart from 1, which means failures
// were found.
int usage(const std::string& why) {
    std::cerr << "tumbletop_monkey: " << why << "\n"
              << "usage: tumbletop_monkey [--events N] [--jobs N] [--scene NAME]... [--seed N]\n"
              << "                        [--run-events N] [--timeout SECONDS] [--out DIR] [--list]\n";
    return 2;
}

// Fills o and returns true, or sets error and returns false at the first problem.
bool parse(int argc, char** argv, Options& o, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // The one option without a value, so it is handled before the check that another argument
        // follows.
        if (arg == "--list") {
            o.list = true;
            continue;
        }
        if (i + 1 >= argc) {
            error = arg + " needs a value";
            return false;
        }
        // Takes the value before the name is looked at, so an unknown option is reported as
        // unknown only when something follows it.
        const std::string value = argv[++i];
        // The number conversions throw on text that is no number and on one that is out of range;
        // both end in the same message.
        try {
            if (arg == "--events")
                o.events = std::stoll(value);
            else if (arg == "--run-events")
                o.runEvents = std::stoi(value);
            else if (arg == "--jobs")
                o.jobs = std::stoi(value);
            else if (arg == "--scene")
                o.scenes.push_back(value);
            else if (arg == "--seed")
                o.seed = std::stoull(value);
            else if (arg == "--timeout")
                o.timeout = std::stod(value);
            else if (arg == "--out")
                o.out = value;
            else {
                error = "unknown option " + arg;
                return false;
            }
        } catch (const std::exception&) {
            error = arg + " takes a number, not '" + value + "'";
            return false;
        }
    }
    // A timeout of zero or less is let through, because main then derives one from the run's size.
    if (o.events < 1 || o.runEvents < 1 || o.jobs < 1) {
        error = "--events, --run-events and --jobs take positive numbers";
        return false;
    }
    return true;
}

// Sets up an engine just to read the names out of its registry; no backend is attached and no
// scene is loaded.
std::vector<std::string> registeredScenes() {
    engine::EngineConfig config;
    config.echoLog = false;
    engine::Engine engine(config);
    tumbletop::registerAllScenes(engine);
    return engine.scenes().names();
}

std::string screenText(const monkey::Screen& s) {
    return std::to_string(s.width) + "x" + std::to_string(s.height);
}

// Builds the command for a person to paste into a shell. The mktemp gives the game an empty data
// directory, as each of the monkey's own runs has.
std::string reproduceCommand(const RunSpec& spec, const fs::path& script) {
    return std::string(TUMBLETOP_BINARY) + " --headless --seed " + std::to_string(spec.seed) + " --screen " +
           screenText(spec.screen) + " --scene " + monkey::scriptWord(spec.scene) +
           " --data-dir \"$(mktemp -d)\" --script " + script.string();
}

// Runs the minimised script through the game itself; the outcome it ends in.
Outcome throughTheGame(const RunSpec& spec, const fs::path& script, const fs::path& workDir, double timeout) {
    // Creating data also creates workDir, which the shell enters and where stderr.txt is written.
    fs::create_directories(workDir / "data");
    // The script path is made absolute because of the cd. The limit of one second over the timeout
    // is the same as the alarm set in the monkey's own children.
    const std::string command = "cd '" + workDir.string() + "' && timeout " + std::to_string(int(timeout) + 1) +
                                " '" TUMBLETOP_BINARY "' --headless --seed " + std::to_string(spec.seed) +
                                " --screen " + screenText(spec.screen) + " --scene '" + spec.scene +
                                "' --data-dir data --script '" + fs::absolute(script).string() +
                                "' >/dev/null 2>stderr.txt";
    // An exit status of 139, for instance, is turned into 11, which on Linux is the wait status of
    // a process killed by SIGSEGV. Classified that way, the result can be compared with the
    // signature from the forked child.
    int status = std::system(command.c_str());
    std::ifstream in(workDir / "stderr.txt");
    std::string err((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // timeout(1) exits 124 on a hang, and the shell 128 + N for a signal: read
    // them as the wait status the monkey's own children end with.
    if (WIFEXITED(status) && WEXITSTATUS(status) == 124)
        status = SIGALRM;
    else if (WIFEXITED(status) && WEXITSTATUS(status) > 128 && WEXITSTATUS(status) < 160)
        status = WEXITSTATUS(status) - 128;
    fs::remove_all(workDir);
    return monkey::classify(status, err, timeout);
}

// Everything but count comes from the first run that ended in this signature; later runs with the
// same one only raise the count.
struct Failure {
    RunSpec spec;
    Outcome outcome;
    std::vector<std::string> lines;
    int count = 0;
};

}  // namespace

// Works in two phases: children run in parallel until the event budget is used up, then each
// distinct failure is minimised, written out and confirmed, one at a time. Exits with 0 for no
// failures, 1 for some and 2 for a bad command line.
int main(int argc, char** argv) {
    Options o;
    std::string error;
    if (!parse(argc, argv, o, error)) return usage(error);
    const std::vector<std::string> all = registeredScenes();
    if (o.list) {
        for (const auto& s : all) std::cout << s << "\n";
        return 0;
    }
    // A scene named twice stays in the list twice and gets twice the turns.
    std::vector<std::string> scenes = o.scenes.empty() ? all : o.scenes;
    for (const auto& s : scenes)
        if (std::find(all.begin(), all.end(), s) == all.end()) return usage("unknown scene '" + s + "'");
    // With the default 200 events per run this comes to 60 + 100 = 160 seconds.
    const double timeout = o.timeout > 0 ? o.timeout : 60.0 + o.runEvents * 0.5;
    // The process id keeps the directories of monkeys running side by side apart.
    const fs::path work = fs::temp_directory_path() / ("tumbletop-monkey-" + std::to_string(::getpid()));

    std::cout << "monkey: " << o.events << " events on " << scenes.size() << " scene(s), " << std::size(kScreens)
              << " screen sizes, " << o.jobs << " jobs, seed " << o.seed << std::endl;
    const auto began = std::chrono::steady_clock::now();

    // Keyed by process id, which is what wait hands back.
    std::map<int, monkey::Child> running;
    std::map<std::string, Failure> failures;  // by signature, first run first
    std::set<std::string> scenesRun;
    // events counts lines that ran; planned also includes what the children still running were
    // given, so the budget is not handed out twice.
    long long events = 0, planned = 0;
    int runs = 0, failedRuns = 0, next = 0;
    auto spawn = [&] {
        RunSpec spec;
        // Scenes change fastest and screens after a full round of scenes: with three scenes, runs
        // 0 to 2 use 854x480, runs 3 to 5 use 1024x768, and run 18 starts over at the first
        // screen.
        spec.scene = scenes[static_cast<std::size_t>(next) % scenes.size()];
        spec.screen = kScreens[(static_cast<std::size_t>(next) / scenes.size()) % std::size(kScreens)];
        spec.seed = o.seed + static_cast<std::uint64_t>(next);
        // The last run gets what is left: a budget of 500 with 200 per run is planned as 200, 200
        // and 100.
        spec.events = static_cast<int>(std::min<long long>(o.runEvents, o.events - planned));
        const fs::path dir = work / ("run-" + std::to_string(next));
        ++next;
        monkey::Child child = monkey::startRun(spec, dir, timeout);
        // A failed fork leaves planned as it was, so its events remain to be given out. The loop
        // below then waits for a running child before it tries again, or ends if there is none.
        if (child.pid < 0) return false;
        planned += spec.events;
        running[child.pid] = child;
        return true;
    };
    auto lastReport = began;
    while (true) {
        // Tops the children up to the job limit. This also runs after each one that ends, as that
        // may have put events back into the budget.
        while (static_cast<int>(running.size()) < o.jobs && planned < o.events)
            if (!spawn()) break;
        if (running.empty()) break;
        int status = 0;
        const pid_t pid = ::wait(&status);
        if (pid < 0) {
            // An interrupted wait has reaped nothing, so it is simply repeated.
            if (errno == EINTR) continue;
            break;
        }
        auto it = running.find(pid);
        if (it == running.end()) continue;
        // A copy, because the erase below invalidates the iterator.
        const monkey::Child child = it->second;
        running.erase(it);
        std::vector<std::string> lines;
        Outcome outcome = monkey::finishRun(child, status, lines, timeout);
        ++runs;
        scenesRun.insert(child.spec.scene);
        // finishRun has already dropped the lines the driver refused, so they count neither here
        // nor against the budget. A run given 200 lines that kept 150 returns 50 to planned.
        events += static_cast<long long>(lines.size());
        // A run that ended early (the game quit) leaves its events to later runs.
        planned -= child.spec.events - static_cast<long long>(lines.size());
        if (outcome.failed()) {
            ++failedRuns;
            // The lookup creates an entry with count 0 for a new signature, so the test below
            // holds just for the first run that ends this way.
            Failure& f = failures[outcome.signature];
            if (f.count++ == 0) {
                f.spec = child.spec;
                f.outcome = outcome;
                f.lines = lines;
                std::cout << "monkey: FAILURE in " << child.spec.scene << " (" << screenText(child.spec.screen)
                          << ", seed " << child.spec.seed << "): " << outcome.signature << std::endl;
            }
        }
        const auto now = std::chrono::steady_clock::now();
        // Checked when a child ends, so progress lines are at least 30 seconds apart and can be
        // further apart when runs are long.
        if (now - lastReport > std::chrono::seconds(30)) {
            lastReport = now;
            std::cout << "monkey: " << runs << " runs, " << events << " events, " << failedRuns << " failed runs"
                      << std::endl;
        }
    }

    // Taken before minimising starts, so the time printed at the end covers the random play alone.
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    int index = 0;
    // The map is sorted by signature, so the numbers in the file names follow that order and not
    // the order of discovery.
    for (auto& [signature, f] : failures) {
        ++index;
        // Needs the spec of the run that produced the lines, since the same script can end
        // differently under another seed or screen.
        std::vector<std::string> small = monkey::minimise(f.spec, f.lines, signature, work / "minimise", timeout);
        fs::create_directories(o.out);
        const fs::path script = o.out / ("failure-" + std::to_string(index) + ".txt");
        std::ofstream file(script);
        file << "# " << signature << "\n# " << reproduceCommand(f.spec, script) << "\n";
        for (const auto& line : small) file << line << "\n";
        // Closed here so that the whole script is on disk before the game opens it.
        file.close();
        // The minimised lines have so far run in forked children; this checks that the game's own
        // binary ends the same way. A different ending is printed and the failure is still
        // reported.
        const Outcome again = throughTheGame(f.spec, script, work / "confirm", timeout);
        std::cout << "\nFAILURE " << index << ": " << signature << "\n  in " << f.spec.scene << " at "
                  << screenText(f.spec.screen) << ", seed " << f.spec.seed << "; " << f.count << " run(s) ended so\n"
                  << "  minimised from " << f.lines.size() << " to " << small.size() << " line(s): " << script.string()
                  << "\n  reproduce: " << reproduceCommand(f.spec, script) << "\n  the game itself "
                  << (again.signature == signature
                          ? "ends the same way"
                          : "ends as: " + (again.failed() ? again.signature : std::string("no failure")))
                  << "\n  script:\n";
        for (const auto& line : small) std::cout << "    " << line << "\n";
        std::cout << "  report:\n" << f.outcome.report;
    }
    fs::remove_all(work);
    char took[32];
    std::snprintf(took, sizeof took, "%.0f", seconds);
    std::cout << "\nmonkey: " << runs << " runs, " << events << " events, " << scenesRun.size() << " scenes, "
              << failedRuns << " failed runs, " << failures.size() << " distinct failures (" << took << " s, " << o.jobs
              << " jobs, seed " << o.seed << ")" << std::endl;
    return failures.empty() ? 0 : 1;
}
