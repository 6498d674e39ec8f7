// Shutting down waits for the threads the painter started before it closes
// the libraries they use. The font's opening thread is held halfway through
// opening the face (a hook in the thread helper) while the painters are torn
// down; it is let go only once their shutdown has begun to wait for it, so the
// order is the same on every run, on any number of cores. Under the sanitizer
// build, LeakSanitizer then checks that nothing FreeType made was lost.
#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/backend/sdl/SdlThread.h"
#include "tests/desktop/SoftwareTarget.h"
#include "tests/support/TestWorld.h"

namespace {

using tumbletop::testing::SoftwareTarget;
using tumbletop::testing::TestWorld;

// Holds the first thread that reaches `held` until some shutdown starts joining
// a thread; notes every step in the order they came.
class HoldOneThread {
public:
    explicit HoldOneThread(std::string held) : held_(std::move(held)) {
        engine::sdl::setCheckpointHook([this](std::string_view step) { reached(step); });
    }
    ~HoldOneThread() { engine::sdl::setCheckpointHook({}); }

    void waitUntilHeld() {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return holding_; });
    }
    std::vector<std::string> steps() {
        std::lock_guard lock(mutex_);
        return steps_;
    }

private:
    void reached(std::string_view step) {
        std::unique_lock lock(mutex_);
        steps_.emplace_back(step);
        if (step.starts_with("joining ")) {
            released_ = true;
            changed_.notify_all();
        } else if (step == held_ && !holding_) {
            holding_ = true;
            changed_.notify_all();
            changed_.wait(lock, [this] { return released_; });
            steps_.push_back("released");
        }
    }

    std::string held_;
    std::mutex mutex_;
    std::condition_variable changed_;
    bool holding_ = false, released_ = false;
    std::vector<std::string> steps_;
};

std::ptrdiff_t indexOf(const std::vector<std::string>& steps, const std::string& step) {
    auto it = std::find(steps.begin(), steps.end(), step);
    return it == steps.end() ? -1 : it - steps.begin();
}

TEST(Shutdown, WaitsForAFontHalfOpenedBeforeClosingTheTextLibrary) {
    ASSERT_EQ(TTF_WasInit(), 0) << "another user of SDL_ttf in this process";
    HoldOneThread hold("text font: opening");
    {
        TestWorld w;
        // Two painters, as a window and its screenshot have, opening their fonts at once.
        auto first = std::make_unique<SoftwareTarget>(w.engine(), 64, 64);
        hold.waitUntilHeld();
        auto second = std::make_unique<SoftwareTarget>(w.engine(), 64, 64);
        second.reset();
        first.reset();
    }
    const std::vector<std::string> steps = hold.steps();
    std::string all;
    for (const auto& s : steps) all += s + "; ";
    const auto released = indexOf(steps, "released");
    ASSERT_GE(released, 0) << all;
    // The held thread went on only once a shutdown waited for it, and the text library,
    // opened once by each painter, was closed once by each, the last time after the held
    // thread had finished opening its face.
    EXPECT_GT(released, indexOf(steps, "joining text-font")) << all;
    EXPECT_EQ(std::count(steps.begin(), steps.end(), "text library: closing"), 2) << all;
    const auto lastClose = steps.rend() - std::find(steps.rbegin(), steps.rend(), "text library: closing") - 1;
    EXPECT_GT(lastClose, released) << all;
    EXPECT_EQ(TTF_WasInit(), 0) << "the text library was left open: " << all;
}

}  // namespace
