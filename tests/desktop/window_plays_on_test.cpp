// The real window (SDL's window-less dummy video driver with its software
// renderer, the real clock and event queue) keeps playing air hockey with no input: the
// attract mode behind the start screen and a one-player match move on their
// own. A watcher notes the pieces each frame the window runs, and asks for no
// frame itself. It watches a number of frames, however long a loaded machine
// takes for them; a window that stalls reaches only the watcher's far timer.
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

constexpr std::size_t kWatchFrames = 240;  // four seconds at the window's 60 frames a second
constexpr std::size_t kSettleFrames = 90;  // the start-up's own movement is not what is watched
constexpr double kStallSeconds = 120;      // far beyond what the frames take, even under the sanitizers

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
        if (samples.size() == kWatchFrames) engine().quit();
    }

private:
    engine::Routine quitLater() {
        co_await engine::wait::realSeconds(kStallSeconds);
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

    // A window that stalls sleeps through to the watcher's far timer with a few frames.
    ASSERT_EQ(watch.samples.size(), kWatchFrames) << "the window stalled";
    std::vector<const TableWatch::Sample*> late;
    for (std::size_t i = kSettleFrames; i < watch.samples.size(); ++i) late.push_back(&watch.samples[i]);
    float moved = 0;
    for (const auto* s : late)
        for (std::size_t i = 0; i < s->pieces.size() && i < late.front()->pieces.size(); ++i)
            moved = std::max(moved, glm::distance(s->pieces[i], late.front()->pieces[i]));
    EXPECT_GT(moved, 0.01f) << "nothing on the table moved in the last " << late.size() << " frames ("
                            << late.back()->at - late.front()->at << " s)";
}

INSTANTIATE_TEST_SUITE_P(Modes, WindowPlaysOn, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& param) {
                             return std::string(param.param ? "OnePlayerMatch" : "AttractMode");
                         });

}  // namespace
