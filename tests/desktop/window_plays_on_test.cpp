// The real window (SDL's window-less dummy video driver with its software
// renderer, the real clock and event queue) keeps playing air hockey with no input: the
// attract mode behind the start screen and a one-player match move on their
// own. A watcher notes the pieces each frame the window runs, and asks for no
// frame itself. Movement is asserted over seconds, never as a count of frames.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "airhockey/AirHockeyScene.h"
#include "airhockey/MainScript.h"
#include "engine/backend/sdl/SdlApp.h"
#include "tests/desktop/DesktopFixtures.h"
#include "tests/support/TestWorld.h"

namespace {

using tumbletop::testing::EnvironmentVariable;
using tumbletop::testing::TestWorld;

constexpr double kWatchSeconds = 4;
constexpr double kSettleSeconds = 1.5;  // the start-up's own movement is not what is watched

class TableWatch : public engine::ComponentOf<TableWatch> {
public:
    struct Sample {
        double at;
        std::vector<glm::vec3> pieces;
    };
    std::vector<Sample> samples;
    bool startOnePlayerMatch = false;

protected:
    bool animating() const override { return false; }  // it only watches
    void start() override {
        if (startOnePlayerMatch)
            if (auto* match = engine().findObjectOfType<tumbletop::MainScript>()) match->UiEventButton(1);
        startRoutine(quitLater());
    }
    void update() override {
        Sample s{engine().time().realtimeSinceStartup(), {}};
        for (const char* path : {"Table/Puck", "Table/Zone1/Player1", "Table/Zone2/Player2"})
            if (engine::SceneObject* o = engine().find(path)) s.pieces.push_back(o->transform().position());
        samples.push_back(std::move(s));
    }

private:
    engine::Routine quitLater() {
        co_await engine::wait::realSeconds(kWatchSeconds);
        engine().quit();
    }
};

class WindowPlaysOn : public ::testing::TestWithParam<bool> {};

TEST_P(WindowPlaysOn, AirHockeyMovesWithNoInput) {
    // Not the offscreen driver: it loads EGL, whose allocations LeakSanitizer reports at exit.
    EnvironmentVariable video("SDL_VIDEODRIVER", "dummy"), audio("SDL_AUDIODRIVER", "dummy");
    TestWorld w({.screen = {640, 400}, .registerScenes = tumbletop::registerAirHockeyScenes});
    w.load("Game3_AirHockey");
    auto& watch = w->createObject("Watch").addComponent<TableWatch>();
    watch.startOnePlayerMatch = GetParam();
    ASSERT_EQ(engine::sdl::runDesktop(w.engine(), {.width = 640, .height = 400}), 0);

    ASSERT_FALSE(watch.samples.empty());
    const double from = watch.samples.front().at + kSettleSeconds;
    std::vector<const TableWatch::Sample*> late;
    for (const auto& s : watch.samples)
        if (s.at >= from) late.push_back(&s);
    // A window that stalls sleeps through to the watcher's timer: one frame, nothing moved.
    ASSERT_GE(late.size(), 3u) << watch.samples.size() << " frames in " << kWatchSeconds << " s";
    float moved = 0;
    for (const auto* s : late)
        for (std::size_t i = 0; i < s->pieces.size() && i < late.front()->pieces.size(); ++i)
            moved = std::max(moved, glm::distance(s->pieces[i], late.front()->pieces[i]));
    EXPECT_GT(moved, 0.01f) << "nothing on the table moved in the last " << kWatchSeconds - kSettleSeconds
                            << " s (" << late.size() << " frames)";
}

INSTANTIATE_TEST_SUITE_P(Modes, WindowPlaysOn, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& param) {
                             return std::string(param.param ? "OnePlayerMatch" : "AttractMode");
                         });

}  // namespace
