// Press-to-pixels probe, loaded into the unchanged game with LD_PRELOAD (see
// bench/press_latency.sh). It stands in front of SDL_RenderPresent, so it sees
// every frame the window shows, and from a thread of its own it pushes presses
// into SDL's event queue as a touch screen would, at a random phase of the
// frame. For each press it takes the time from the push to the return of the
// first present whose pixels around the press point differ from the last ones
// shown before it, and how many presents that took (1: the first present after
// the press). Reads the window's own surface, so SDL's software renderer only.
//
// Set by the environment (positions are fractions of the window, top-left origin):
//   PRESS_PROBE_POINTS   "x,y;x,y;..." where presses go, in turn
//   PRESS_PROBE_RELEASE  "x,y": the finger slides there before it lifts (a button then
//                        never clicks); unset, it lifts where it pressed
//   PRESS_PROBE_PRESSES  how many presses (40)
//   PRESS_PROBE_OUT      file for the results (standard error when unset)
#include <SDL.h>
#include <dlfcn.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kRadius = 24;  // pixels each side of a press point that are compared
constexpr auto kWarmUp = std::chrono::milliseconds(1500);
constexpr auto kHold = std::chrono::milliseconds(60);
constexpr auto kSettle = std::chrono::milliseconds(250);
constexpr auto kGiveUp = std::chrono::milliseconds(1000);

struct Point {
    float x = 0, y = 0;
};

std::vector<Point> parsePoints(const char* text) {
    std::vector<Point> points;
    if (!text) return points;
    const std::string s(text);
    std::size_t at = 0;
    while (at < s.size()) {
        std::size_t end = s.find(';', at);
        if (end == std::string::npos) end = s.size();
        Point p;
        if (std::sscanf(s.substr(at, end - at).c_str(), "%f,%f", &p.x, &p.y) == 2) points.push_back(p);
        at = end + 1;
    }
    return points;
}

struct Result {
    bool answered = false;
    double ms = 0;
    int presents = 0;
};

class Probe {
public:
    Probe() {
        points_ = parsePoints(std::getenv("PRESS_PROBE_POINTS"));
        const auto release = parsePoints(std::getenv("PRESS_PROBE_RELEASE"));
        if (!release.empty()) release_ = release.front();
        if (const char* n = std::getenv("PRESS_PROBE_PRESSES")) presses_ = std::max(1, std::atoi(n));
        if (const char* out = std::getenv("PRESS_PROBE_OUT")) out_ = out;
        shown_.resize(points_.size());
    }

    // After each present of a window's renderer, on the game's thread.
    void presented(SDL_Renderer* renderer, Clock::time_point returned) {
        SDL_Window* window = SDL_RenderGetWindow(renderer);
        if (!window || points_.empty()) return;
        SDL_Surface* surface = SDL_GetWindowSurface(window);
        if (!surface || !surface->pixels) return;
        std::vector<std::vector<unsigned char>> regions(points_.size());
        for (std::size_t i = 0; i < points_.size(); ++i) regions[i] = regionOf(*surface, points_[i]);
        std::lock_guard lock(mutex_);
        ++presents_;
        if (watchingStill_) {
            ++stillPresents_;
            if (regions != shown_) ++stillChanges_;
        }
        if (pending_ && regions[pressed_] != baseline_) {
            pending_ = false;
            result_ = {true, std::chrono::duration<double, std::milli>(returned - pressAt_).count(),
                       presents_ - presentsAtPress_};
            answered_.notify_all();
        }
        shown_ = std::move(regions);
        if (!started_) {
            started_ = true;
            std::thread([this] { play(); }).detach();
        }
    }

private:
    static std::vector<unsigned char> regionOf(const SDL_Surface& s, Point p) {
        const int bpp = s.format->BytesPerPixel;
        const int cx = static_cast<int>(p.x * static_cast<float>(s.w)),
                  cy = static_cast<int>(p.y * static_cast<float>(s.h));
        const int x0 = std::clamp(cx - kRadius, 0, s.w), x1 = std::clamp(cx + kRadius, 0, s.w);
        const int y0 = std::clamp(cy - kRadius, 0, s.h), y1 = std::clamp(cy + kRadius, 0, s.h);
        std::vector<unsigned char> out;
        out.reserve(static_cast<std::size_t>((x1 - x0) * (y1 - y0) * bpp));
        const auto* pixels = static_cast<const unsigned char*>(s.pixels);
        for (int y = y0; y < y1; ++y) {
            const unsigned char* row = pixels + static_cast<std::ptrdiff_t>(y) * s.pitch + x0 * bpp;
            out.insert(out.end(), row, row + (x1 - x0) * bpp);
        }
        return out;
    }

    static void pushFinger(Uint32 type, Point p) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = 77;  // any touch device but SDL's mouse
        e.tfinger.fingerId = 1;
        e.tfinger.x = p.x;
        e.tfinger.y = p.y;
        e.tfinger.pressure = 1;
        SDL_PushEvent(&e);
    }

    Result press(std::size_t index) {
        std::unique_lock lock(mutex_);
        pressed_ = index;
        baseline_ = shown_[index];
        pending_ = true;
        presentsAtPress_ = presents_;
        pressAt_ = Clock::now();
        pushFinger(SDL_FINGERDOWN, points_[index]);
        answered_.wait_for(lock, kGiveUp, [this] { return !pending_; });
        Result r = pending_ ? Result{} : result_;
        pending_ = false;
        return r;
    }

    void play() {
        std::mt19937 random(12345);
        // The last third of the warm-up, untouched, tells whether the pixels change by themselves.
        std::this_thread::sleep_for(kWarmUp * 2 / 3);
        {
            std::lock_guard lock(mutex_);
            watchingStill_ = true;
        }
        std::this_thread::sleep_for(kWarmUp / 3);
        {
            std::lock_guard lock(mutex_);
            watchingStill_ = false;
        }
        std::vector<Result> results;
        for (int i = 0; i < presses_; ++i) {
            // A random phase within a 60 Hz frame, so the presses sample the whole frame.
            std::this_thread::sleep_for(
                std::chrono::microseconds(std::uniform_int_distribution<int>(0, 16667)(random)));
            const std::size_t index = static_cast<std::size_t>(i) % points_.size();
            results.push_back(press(index));
            std::this_thread::sleep_for(kHold);
            if (release_) pushFinger(SDL_FINGERMOTION, *release_);
            pushFinger(SDL_FINGERUP, release_ ? *release_ : points_[index]);
            std::this_thread::sleep_for(kSettle);
        }
        report(results);
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
    }

    void report(const std::vector<Result>& results) {
        FILE* f = out_.empty() ? stderr : std::fopen(out_.c_str(), "w");
        if (!f) return;
        std::vector<double> ms;
        int inFirst = 0;
        for (const Result& r : results) {
            if (!r.answered) continue;
            ms.push_back(r.ms);
            inFirst += r.presents == 1;
        }
        std::sort(ms.begin(), ms.end());
        auto at = [&](double q) {
            return ms.empty()
                       ? 0.0
                       : ms[std::min(ms.size() - 1, static_cast<std::size_t>(q * static_cast<double>(ms.size())))];
        };
        int changed = 0, shown = 0;
        {
            std::lock_guard lock(mutex_);
            changed = stillChanges_;
            shown = stillPresents_;
        }
        // One summary line, then each press.
        std::fprintf(f,
                     "presses %zu answered %zu p50_ms %.2f p95_ms %.2f max_ms %.2f first_present %d "
                     "untouched_presents %d untouched_changed %d\n",
                     results.size(), ms.size(), at(0.5), at(0.95), ms.empty() ? 0.0 : ms.back(), inFirst, shown,
                     changed);
        for (const Result& r : results)
            if (r.answered)
                std::fprintf(f, "%.3f %d\n", r.ms, r.presents);
            else
                std::fprintf(f, "unanswered\n");
        if (f != stderr) std::fclose(f);
    }

    std::vector<Point> points_;
    std::optional<Point> release_;
    int presses_ = 40;
    std::string out_;

    std::mutex mutex_;
    std::condition_variable answered_;
    std::vector<std::vector<unsigned char>> shown_;  // each point's pixels in the last present
    std::vector<unsigned char> baseline_;
    std::size_t pressed_ = 0;
    bool pending_ = false;
    bool started_ = false;
    bool watchingStill_ = false;
    int presents_ = 0, presentsAtPress_ = 0, stillPresents_ = 0, stillChanges_ = 0;
    Clock::time_point pressAt_;
    Result result_;
};

Probe& probe() {
    static Probe p;
    return p;
}

}  // namespace

extern "C" void SDL_RenderPresent(SDL_Renderer* renderer) {
    using Present = void (*)(SDL_Renderer*);
    static const auto real = reinterpret_cast<Present>(dlsym(RTLD_NEXT, "SDL_RenderPresent"));
    real(renderer);
    probe().presented(renderer, Clock::now());
}
