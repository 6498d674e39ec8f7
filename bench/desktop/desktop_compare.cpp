// Launches programs side by side and measures each as a user would feel it:
// launch to first frame, memory (peak and steady RSS, PSS), CPU while the
// screen stands still, threads. Each program prints "first frame shown" on
// standard error when its first frame is on the screen (the game does so
// when TUMBLETOP_MARK_FIRST_FRAME is set). Rounds alternate the programs,
// so all are measured under the same conditions; medians are reported with
// their spread (the middle half of the runs), and the ratios to the first
// program, the floor, are taken round by round (each run against the floor's
// run beside it), then their median and spread.
//
//   desktop_compare [--runs N] [--settle S] [--idle S] [--cpus LIST] [--renderers a,b]
//                   NAME=COMMAND ... (the first is the floor)
#include <sched.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

struct Program {
    std::string name;
    std::string command;
};

struct Sample {
    double launchMs = 0;
    double firstFrameCpuMs = 0;    // CPU time of all threads when the first frame was seen
    double firstFramePeakMb = 0;   // peak RSS at that moment
    double peakRssMb = 0, steadyRssMb = 0, pssMb = 0;
    double idleCpuPercent = 0;
    double threads = 0;
};

struct Options {
    int runs = 6;
    double settleSeconds = 2;
    double idleSeconds = 10;
    std::string cpus;  // e.g. "2,3": every program pinned to the same cores
    std::vector<std::string> renderers{"software", "opengl"};
    std::vector<Program> programs;
};

// Drops empty parts: "2,,3" gives two entries and "" gives none, which main() turns into a usage
// error for the renderer list.
std::vector<std::string> split(const std::string& s, char sep) {
    std::vector<std::string> out;
    std::stringstream in(s);
    for (std::string part; std::getline(in, part, sep);)
        if (!part.empty()) out.push_back(part);
    return out;
}

// A field of /proc/PID/status in kB ("VmHWM", "VmRSS", "Threads"), 0 if absent.
double statusField(pid_t pid, const std::string& key) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(in, line);)
        if (line.rfind(key + ":", 0) == 0) return std::atof(line.c_str() + key.size() + 1);
    return 0;
}

// Proportional set size: memory shared between processes is divided among those that map it, so
// shared libraries count only in part. Gives 0 if the kernel file can't be read.
double pssKb(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/smaps_rollup");
    for (std::string line; std::getline(in, line);)
        if (line.rfind("Pss:", 0) == 0) return std::atof(line.c_str() + 4);
    return 0;
}

// CPU time of every thread of the process in seconds: the scheduler's
// nanosecond count where the kernel has it, else the tick count of /proc/PID/stat.
double cpuSeconds(pid_t pid) {
    const fs::path tasks = "/proc/" + std::to_string(pid) + "/task";
    double total = 0;
    bool nanoseconds = true;
    std::error_code ec;
    for (const auto& task : fs::directory_iterator(tasks, ec)) {
        std::ifstream in(task.path() / "schedstat");
        double ns = 0;
        // One unreadable count drops the partial sum, and the tick count below then covers the
        // whole process, so the two sources are never mixed.
        if (!(in >> ns)) {
            nanoseconds = false;
            break;
        }
        total += ns * 1e-9;
    }
    if (nanoseconds) return total;
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string stat((std::istreambuf_iterator<char>(in)), {});
    // The program name stands in parentheses and may itself hold spaces or ')', so parsing begins
    // after the last ')'. Skipping two characters lands on field 3; fields 14 and 15 are user and
    // system time. With 100 ticks a second, 250 ticks give 2.5 s.
    std::istringstream fields(stat.substr(stat.rfind(')') + 2));
    std::string f;
    double ticks = 0;
    for (int i = 3; i <= 15 && fields >> f; ++i)
        if (i == 14 || i == 15) ticks += std::atof(f.c_str());
    return ticks / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// One launch: fork, exec under the shell, read standard error for the mark.
std::optional<Sample> measure(const Program& p, const std::string& renderer, const Options& o) {
    int fds[2];
    if (pipe(fds) != 0) return std::nullopt;
    const Clock::time_point start = Clock::now();
    const pid_t pid = fork();
    if (pid < 0) return std::nullopt;
    if (pid == 0) {
        dup2(fds[1], STDERR_FILENO);
        close(fds[0]);
        close(fds[1]);
        setenv("SDL_RENDER_DRIVER", renderer.c_str(), 1);
        setenv("TUMBLETOP_MARK_FIRST_FRAME", "1", 1);
        if (!o.cpus.empty()) {
            cpu_set_t set;
            CPU_ZERO(&set);
            for (const std::string& c : split(o.cpus, ',')) CPU_SET(std::atoi(c.c_str()), &set);
            sched_setaffinity(0, sizeof set, &set);
        }
        execl("/bin/sh", "sh", "-c", ("exec " + p.command).c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(fds[1]);
    std::atomic<bool> shown{false};
    std::atomic<double> launchMs{0}, firstCpuMs{0}, firstPeakMb{0};
    // Reads standard error to the end, so the program never blocks on a full pipe.
    std::thread reader([&, fd = fds[0]] {
        std::string pending;
        char buffer[4096];
        for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;) {
            pending.append(buffer, static_cast<std::size_t>(n));
            if (!shown && pending.find("first frame shown") != std::string::npos) {
                launchMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
                firstCpuMs = cpuSeconds(pid) * 1000;
                firstPeakMb = statusField(pid, "VmHWM") / 1024;
                shown = true;
            }
            if (pending.size() > 65536) pending.erase(0, pending.size() - 64);
        }
        close(fd);
    });
    auto finish = [&] {
        kill(pid, SIGTERM);
        for (int i = 0; i < 40; ++i) {
            if (waitpid(pid, nullptr, WNOHANG) == pid) return reader.join();
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        reader.join();
    };
    for (int i = 0; i < 4000 && !shown; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    if (!shown) {
        std::cerr << p.name << " (" << renderer << "): no first frame within 20 s\n";
        finish();
        return std::nullopt;
    }
    Sample s;
    s.launchMs = launchMs;
    s.firstFrameCpuMs = firstCpuMs;
    s.firstFramePeakMb = firstPeakMb;
    std::this_thread::sleep_for(std::chrono::duration<double>(o.settleSeconds));
    const double cpu0 = cpuSeconds(pid);
    const Clock::time_point t0 = Clock::now();
    std::this_thread::sleep_for(std::chrono::duration<double>(o.idleSeconds));
    const double cpu1 = cpuSeconds(pid);
    const double wall = std::chrono::duration<double>(Clock::now() - t0).count();
    s.idleCpuPercent = 100 * (cpu1 - cpu0) / wall;
    s.peakRssMb = statusField(pid, "VmHWM") / 1024;
    s.steadyRssMb = statusField(pid, "VmRSS") / 1024;
    s.pssMb = pssKb(pid) / 1024;
    s.threads = statusField(pid, "Threads");
    finish();
    return s;
}

// The value at fraction q (0..1) of the sorted values, interpolated.
double quantile(std::vector<double> v, double q) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const double at = q * static_cast<double>(v.size() - 1);
    const auto below = static_cast<std::size_t>(at);
    const std::size_t above = std::min(below + 1, v.size() - 1);
    return v[below] + (v[above] - v[below]) * (at - static_cast<double>(below));
}

std::string fixed(double v, int decimals) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, v);
    return buffer;
}

// "median (first quartile–third quartile)"
std::string spread(const std::vector<double>& v, int decimals, const std::string& unit) {
    if (v.empty()) return "-";
    return fixed(quantile(v, 0.5), decimals) + unit + " (" + fixed(quantile(v, 0.25), decimals) + "–" +
           fixed(quantile(v, 0.75), decimals) + ")";
}

using Runs = std::vector<std::optional<Sample>>;  // one per round, empty where the launch failed

std::vector<double> values(const Runs& runs, double Sample::*field) {
    std::vector<double> out;
    for (const auto& s : runs)
        if (s) out.push_back((*s).*field);
    return out;
}

// Each round's value over the floor's value in the same round.
std::vector<double> ratios(const Runs& runs, const Runs& floor, double Sample::*field) {
    std::vector<double> out;
    for (std::size_t i = 0; i < runs.size() && i < floor.size(); ++i)
        if (runs[i] && floor[i] && (*floor[i]).*field > 0) out.push_back((*runs[i]).*field / (*floor[i]).*field);
    return out;
}

void report(const std::string& renderer, const Options& o, const std::map<std::string, Runs>& samples) {
    std::cout << "\n### " << renderer << " renderer (" << o.runs << " alternating rounds; median (quartiles); idle CPU over "
              << fixed(o.idleSeconds, 0) << " s)\n\n";
    std::cout << "| program | launch → first frame | CPU to first frame | peak RSS at first frame | peak RSS | "
                 "steady RSS | PSS | idle CPU | threads | launch ratio | peak ratio |\n";
    std::cout << "|---|---|---|---|---|---|---|---|---|---|---|\n";
    const Runs& floor = samples.at(o.programs.front().name);
    for (const Program& p : o.programs) {
        const Runs& runs = samples.at(p.name);
        if (values(runs, &Sample::launchMs).empty()) {
            std::cout << "| " << p.name << " | failed | | | | | | | | | |\n";
            continue;
        }
        auto ratio = [&](double Sample::*field) {
            const std::vector<double> r = ratios(runs, floor, field);
            return r.empty() ? std::string("-") : spread(r, 3, "×");
        };
        std::cout << "| " << p.name << " | " << spread(values(runs, &Sample::launchMs), 1, " ms") << " | "
                  << spread(values(runs, &Sample::firstFrameCpuMs), 1, " ms") << " | "
                  << spread(values(runs, &Sample::firstFramePeakMb), 1, " MB") << " | "
                  << spread(values(runs, &Sample::peakRssMb), 1, " MB") << " | "
                  << fixed(quantile(values(runs, &Sample::steadyRssMb), 0.5), 1) << " MB | "
                  << fixed(quantile(values(runs, &Sample::pssMb), 0.5), 1) << " MB | "
                  << fixed(quantile(values(runs, &Sample::idleCpuPercent), 0.5), 2) << " % | "
                  << fixed(quantile(values(runs, &Sample::threads), 0.5), 0) << " | " << ratio(&Sample::launchMs)
                  << " | " << ratio(&Sample::peakRssMb) << " |\n";
    }
}

int usage() {
    std::cerr << "usage: desktop_compare [--runs N] [--settle S] [--idle S] [--cpus LIST] [--renderers a,b] "
                 "NAME=COMMAND...\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto next = [&]() -> std::string { return i + 1 < argc ? argv[++i] : ""; };
        if (a == "--runs")
            o.runs = std::max(1, std::atoi(next().c_str()));
        else if (a == "--settle")
            o.settleSeconds = std::atof(next().c_str());
        else if (a == "--idle")
            o.idleSeconds = std::atof(next().c_str());
        else if (a == "--cpus")
            o.cpus = next();
        else if (a == "--renderers")
            o.renderers = split(next(), ',');
        else if (auto eq = a.find('='); eq != std::string::npos && eq > 0)
            o.programs.push_back({a.substr(0, eq), a.substr(eq + 1)});
        else
            return usage();
    }
    if (o.programs.empty() || o.renderers.empty()) return usage();
    signal(SIGPIPE, SIG_IGN);
    for (const std::string& renderer : o.renderers) {
        std::map<std::string, Runs> samples;
        for (int run = 0; run < o.runs; ++run)
            for (const Program& p : o.programs) {
                std::cerr << renderer << " run " << run + 1 << "/" << o.runs << ": " << p.name << "\n";
                samples[p.name].push_back(measure(p, renderer, o));
            }
        report(renderer, o, samples);
    }
    return 0;
}
