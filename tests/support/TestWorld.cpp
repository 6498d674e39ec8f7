/*
 * Builds a private engine for each test world and drives it frame by frame. Construction first
 * runs the registered process resets, then picks a data folder, fills the engine configuration and
 * registers the scenes. Input helpers queue touches and run frames between them, so the game sees
 * each step separately. A folder created here is deleted with the world, while one passed in
 * through the options is kept for a later world.
 */
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <random>
#include <unistd.h>

#include "engine/ui/Button.h"

namespace tumbletop::testing {

namespace fs = std::filesystem;

namespace {
// The list is created on first use, so a module may register its reset during static
// initialisation, whatever the order of the source files.
std::vector<std::function<void()>>& resets() {
    static std::vector<std::function<void()>> list;
    return list;
}

fs::path freshDataDir() {
    static std::atomic<int> counter{0};
    // Process id and counter keep parallel test processes and several worlds in one process apart.
    // The removal below clears leftovers from an earlier process with the same id.
    fs::path dir = fs::temp_directory_path() /
                   ("tumbletop-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

std::vector<fs::path> assetRoots() {
    std::vector<fs::path> roots;
    const char* assets = std::getenv("TUMBLETOP_ASSETS");
    const char* generated = std::getenv("TUMBLETOP_GENERATED");
    roots.emplace_back(assets ? assets : TUMBLETOP_DEFAULT_ASSETS);
    roots.emplace_back(generated ? generated : TUMBLETOP_DEFAULT_GENERATED);
    return roots;
}
}  // namespace

void registerProcessReset(std::function<void()> reset) { resets().push_back(std::move(reset)); }

void resetProcessState() {
    for (auto& r : resets()) r();
}

TestWorld::TestWorld(TestWorldOptions options) : options_(std::move(options)) {
    resetProcessState();
    if (options_.dataDir.empty()) {
        dataDir_ = freshDataDir();
        ownsDataDir_ = true;
    } else {
        dataDir_ = options_.dataDir;
    }
    engine::EngineConfig config;
    config.screenWidth = options_.screen.x;
    config.screenHeight = options_.screen.y;
    config.seed = options_.seed;
    config.dataDir = dataDir_;
    config.assetRoots = assetRoots();
    config.systemLanguage = options_.systemLanguage;
    config.echoLog = options_.echoLog;
    engine_ = std::make_unique<engine::Engine>(config);
    if (options_.registerScenes) options_.registerScenes(*engine_);
}

TestWorld::~TestWorld() {
    // The engine goes first, so it is gone before its data folder is deleted.
    engine_.reset();
    if (ownsDataDir_) {
        std::error_code ec;
        // The error_code overload keeps a failed deletion from throwing out of the destructor.
        fs::remove_all(dataDir_, ec);
    }
}

void TestWorld::load(std::string_view scene) {
    ASSERT_TRUE(engine_->loadScene(scene)) << "scene not registered: " << scene;
    // Applies the requested load at once instead of leaving it pending.
    engine_->applyPendingSceneLoad();
}

void TestWorld::frames(int n) {
    for (int i = 0; i < n; ++i) frame();
}

void TestWorld::advance(double seconds) {
    // Rounds up to whole frames: 1.05 seconds at 1/60 gives 63. The small subtraction keeps a
    // quotient such as 63.0000000001 from becoming 64.
    int n = static_cast<int>(std::ceil(seconds / options_.frameSeconds - 1e-6));
    frames(std::max(n, 0));
}

void TestWorld::tap(glm::vec2 p, int finger) {
    touchDown(finger, p);
    frame();
    touchUp(finger, p);
    frame();
}

void TestWorld::drag(const std::vector<glm::vec2>& points, int finger) {
    if (points.empty()) return;
    touchDown(finger, points.front());
    frame();
    for (std::size_t i = 1; i < points.size(); ++i) {
        touchMove(finger, points[i]);
        frame();
    }
    touchUp(finger, points.back());
    frame();
}

void TestWorld::key(std::string name) {
    // Both events are queued with no frame between or after them, so the caller has to run one.
    engine_->input().keyPress(name);
    engine_->input().keyRelease(std::move(name));
}

engine::SceneObject* TestWorld::find(std::string_view path) const { return engine_->findIncludingInactive(path); }

bool TestWorld::click(std::string_view path) {
    auto* b = get<engine::Button>(path);
    EXPECT_NE(b, nullptr) << "no button at " << path;
    return b && b->click();
}

std::vector<std::string> TestWorld::soundNames() const {
    std::vector<std::string> out;
    for (auto& s : sounds()) out.push_back(s.clip);
    return out;
}

std::vector<std::string> TestWorld::logLines() const {
    std::vector<std::string> out;
    for (auto& l : engine_->log().recent()) out.push_back(l.text);
    return out;
}

}  // namespace tumbletop::testing
