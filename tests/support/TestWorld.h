#pragma once
// A headless engine for tests: a fixed frame duration, a fresh data folder,
// scripted touches, keys and tilt, and the sounds and log lines it produced.
//
//   TestWorld w({.screen = {1280, 800}, .seed = 7});
//   w.load("Game9_Maze");
//   w.tap({640, 400});
//   w.advance(1.6);
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Engine.h"

namespace tumbletop::testing {

struct TestWorldOptions {
    glm::ivec2 screen{1280, 800};
    std::uint64_t seed = 1;
    double frameSeconds = 1.0 / 60.0;
    // Registers the scenes the test needs (e.g. a module's register function).
    std::function<void(engine::Engine&)> registerScenes;
    // Keeps the data folder of an earlier world (a second run of the app).
    std::filesystem::path dataDir;
    std::string systemLanguage = "Chinese";
    bool echoLog = false;
};

class TestWorld {
public:
    explicit TestWorld(TestWorldOptions options = {});
    ~TestWorld();

    engine::Engine& engine() { return *engine_; }
    engine::Engine* operator->() { return engine_.get(); }

    // Loads a registered scene now (as at start-up) and runs no frame.
    void load(std::string_view scene);
    void frame() { engine_->frame(options_.frameSeconds); }
    void frames(int n);
    // Runs whole frames until at least `seconds` of real time have passed.
    void advance(double seconds);

    void touchDown(int finger, glm::vec2 p) { engine_->input().touchDown(finger, p); }
    void touchMove(int finger, glm::vec2 p) { engine_->input().touchMove(finger, p); }
    void touchUp(int finger, glm::vec2 p) { engine_->input().touchUp(finger, p); }
    // Finger 0 down, one frame, up, one frame.
    void tap(glm::vec2 p, int finger = 0);
    // Down at the first point, one frame per point, up at the last.
    void drag(const std::vector<glm::vec2>& points, int finger = 0);
    void key(std::string name);
    void tilt(glm::vec3 acceleration) { engine_->input().setAcceleration(acceleration); }

    // By name or path, including inactive objects; null if absent.
    engine::SceneObject* find(std::string_view path) const;
    template <class T>
    T* get(std::string_view path) const {
        engine::SceneObject* o = find(path);
        return o ? o->getComponent<T>() : nullptr;
    }
    // Raises the click of the button at `path` (fails the test if there is none).
    bool click(std::string_view path);

    const std::vector<engine::SoundEvent>& sounds() const { return engine_->audio().history(); }
    std::vector<std::string> soundNames() const;
    bool logged(std::string_view text) const { return engine_->log().contains(text); }
    std::vector<std::string> logLines() const;
    const std::filesystem::path& dataDir() const { return dataDir_; }

private:
    TestWorldOptions options_;
    std::filesystem::path dataDir_;
    bool ownsDataDir_ = false;
    std::unique_ptr<engine::Engine> engine_;
};

// Stands for a new process: the class-level settings and events of the
// game go back to their initial values. Modules register their reset here.
void registerProcessReset(std::function<void()> reset);
void resetProcessState();

}  // namespace tumbletop::testing
