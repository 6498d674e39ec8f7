// Every scene played by the window's loop, which sleeps on a still screen, ends
// where the headless run of the same seed and input ends: ten seconds with no
// input (attract modes, computer players, serve timers play on their own), then
// a touch, a drag and a tap. The window's clock is fake and moves by the
// headless frame, so any difference is the loop sleeping while the game still
// had something to do, or a sleep not giving the game its time back.
#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "ads/AdEmpty.h"
#include "ads/ExtraInfoModule.h"
#include "app/GameRegistry.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/debug/SceneDump.h"
#include "engine/platform/FrameLoop.h"
#include "engine/render/DrawList.h"
#include "engine/render/SceneDraw.h"
#include "hub/ClassState.h"
#include "minigames/MinigameScenes.h"
#include "quiz/AudioManager.h"
#include "tests/support/TestWorld.h"

namespace tumbletop {
namespace {

using nlohmann::json;
using testing::TestWorld;

constexpr double kFrame = engine::HeadlessBackend::kDefaultFrameSeconds;
constexpr double kEnd = 13.0;
// Clock values are sums of frame times: equal within this.
constexpr double kSameTime = 1e-6;

struct Input {
    double at;
    std::function<void(engine::Input&)> give;
};

// Nothing for ten seconds, then a finger down, a drag, and a tap elsewhere.
std::vector<Input> script() {
    return {
        {10.0, [](engine::Input& in) { in.touchDown(0, {640, 400}); }},
        {10.1, [](engine::Input& in) { in.touchMove(0, {700, 440}); }},
        {10.2, [](engine::Input& in) { in.touchMove(0, {760, 480}); }},
        {10.3, [](engine::Input& in) { in.touchUp(0, {760, 480}); }},
        {11.5, [](engine::Input& in) { in.touchDown(0, {320, 400}); }},
        {11.55, [](engine::Input& in) { in.touchUp(0, {320, 400}); }},
    };
}

// Paints only what changed, as the desktop window does.
class RepaintingWindow : public engine::Backend {
public:
    void pollInput(engine::Input&) override {}
    void render(engine::Engine& engine) override { changed_ = repaint_.changed(engine::buildDrawList(engine)); }
    bool frameChanged() const override { return changed_; }

private:
    engine::RepaintCheck repaint_;
    bool changed_ = true;
};

// A clock that moves only while the loop waits; the script's input arrives as
// events do, cutting a wait for input, or a paced wait, short. The end of the run is one more
// event (a window shown again), so both runs end with a frame at the same time.
class ScriptedHost : public engine::FrameLoop::Host {
public:
    ScriptedHost(engine::Input& input, std::vector<Input> events) : input_(input), events_(events.begin(), events.end()) {
        events_.push_back({kEnd, [](engine::Input&) {}});
    }
    double clock = 0;
    int waits = 0;

    double now() override { return clock; }
    void waitForEvents(double seconds) override {
        ++waits;
        const double until = seconds < 0 ? 1e9 : clock + seconds;
        if (!events_.empty() && events_.front().at < until)
            clock = std::max(clock, events_.front().at);
        else
            clock = until;
        deliverDue();
    }
    void waitForPress(double seconds) override {
        const double until = clock + seconds;
        clock = !events_.empty() && events_.front().at < until ? std::max(clock, events_.front().at) : until;
        deliverDue();
    }
    bool closed() override { return false; }
    bool finished() const { return events_.empty() && clock >= kEnd - kSameTime; }

private:
    void deliverDue() {
        while (!events_.empty() && events_.front().at <= clock + kSameTime) {
            events_.front().give(input_);
            events_.pop_front();
        }
    }
    engine::Input& input_;
    std::deque<Input> events_;
};

// Both runs start as a fresh process would: the games' class-wide state (the
// first start's ad setup, settings) goes back to its first value.
TestWorld world() {
    static const bool registered = (testing::registerProcessReset([] {
                                        resetHubClassState();
                                        resetMinigameClassState();
                                        AdEmpty::resetClassState();
                                        ExtraInfoModule::resetClassState();
                                        AudioManager::resetClassState();
                                    }),
                                    true);
    (void)registered;
    return TestWorld({.seed = 25, .registerScenes = registerAllScenes});
}

json headlessRun(const std::string& scene) {
    TestWorld w = world();
    engine::HeadlessBackend backend(kFrame);
    w->setBackend(&backend);
    w.load(scene);
    std::deque<Input> events;
    for (Input& e : script()) events.push_back(e);
    // Frame k (from 0) starts at k frames on the window's clock.
    for (int k = 0; k * kFrame <= kEnd + kSameTime; ++k) {
        while (!events.empty() && events.front().at <= k * kFrame + kSameTime) {
            events.front().give(w->input());
            events.pop_front();
        }
        backend.runFrame(w.engine());
    }
    json dump = engine::dumpScene(w.engine());
    w->setBackend(nullptr);
    return dump;
}

struct WindowRun {
    json dump;
    int frames = 0;
    int waits = 0;
};

WindowRun windowRun(const std::string& scene, std::vector<Input> events = script()) {
    TestWorld w = world();
    RepaintingWindow window;
    w->setBackend(&window);
    w.load(scene);
    ScriptedHost host(w->input(), std::move(events));
    engine::FrameLoop loop(w.engine(), host);
    WindowRun run;
    while (!host.finished() && run.frames < 100000) {
        loop.step();
        ++run.frames;
    }
    run.waits = host.waits;
    run.dump = engine::dumpScene(w.engine());
    w->setBackend(nullptr);
    return run;
}

// Where two dumps differ, numbers equal within a rounding of summed frame times.
void compare(const json& window, const json& headless, const std::string& path, std::vector<std::string>& out) {
    if (out.size() >= 12) return;
    if (window.is_number() && headless.is_number()) {
        const double a = window.get<double>(), b = headless.get<double>();
        if (std::abs(a - b) > 1e-4 * std::max(1.0, std::abs(b)))
            out.push_back(path + ": window " + window.dump() + ", headless " + headless.dump());
        return;
    }
    if (window.type() != headless.type() || window.size() != headless.size()) {
        out.push_back(path + ": window " + window.dump().substr(0, 200) + ", headless " + headless.dump().substr(0, 200));
        return;
    }
    if (window.is_object()) {
        for (auto it = headless.begin(); it != headless.end(); ++it) {
            if (!window.contains(it.key())) {
                out.push_back(path + "/" + it.key() + ": not in the window's dump");
                continue;
            }
            compare(window[it.key()], it.value(), path + "/" + it.key(), out);
        }
    } else if (window.is_array()) {
        for (std::size_t i = 0; i < window.size(); ++i) {
            std::string where = path + "/" + std::to_string(i);
            if (headless[i].is_object() && headless[i].contains("name")) where += "(" + headless[i]["name"].dump() + ")";
            compare(window[i], headless[i], where, out);
        }
    } else if (window != headless) {
        out.push_back(path + ": window " + window.dump() + ", headless " + headless.dump());
    }
}

class WindowMatchesHeadless : public ::testing::TestWithParam<std::string> {};

TEST_P(WindowMatchesHeadless, SameStateAfterStillnessAndInput) {
    const json headless = headlessRun(GetParam());
    const WindowRun window = windowRun(GetParam());
    std::vector<std::string> differences;
    compare(window.dump, headless, "", differences);
    std::string listed;
    for (const auto& d : differences) listed += "\n  " + d;
    EXPECT_TRUE(differences.empty()) << "the window's loop (" << window.frames << " frames, " << window.waits
                                     << " waits) ended elsewhere than the headless run:" << listed;
}

// The other side of the same rule: a menu left alone is still, and the window sleeps.
TEST(WindowLoop, TheMenuLeftAloneSleeps) {
    const WindowRun run = windowRun("MainMenu", {});
    EXPECT_LT(run.frames, 60) << "thirteen seconds of a still menu ran " << run.frames << " frames";
}

std::vector<std::string> sceneNames() {
    TestWorld w = world();
    return w->scenes().names();
}

INSTANTIATE_TEST_SUITE_P(EveryScene, WindowMatchesHeadless, ::testing::ValuesIn(sceneNames()),
                         [](const ::testing::TestParamInfo<std::string>& param) { return param.param; });

}  // namespace
}  // namespace tumbletop
