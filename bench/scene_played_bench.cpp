// Every registered scene while a child plays it, through the desktop window's
// own backend (SDL's dummy window, software renderer, its partial repaints), at
// 1280x800 and 3840x2160: BM_ScenePlayed/<scene>/<width>x<height>. Each scene
// is played with its own kind of touch:
//   taps    a finger tapping points across the middle of the screen, one a sixth of a second;
//   drags   a finger drawing long loops (shapes, dots, maze, paint, the mallet);
//   chords  three fingers on the xylophone's keys, a new chord every eight frames;
//   tilts   the device rocked slowly from side to side (the falling balls).
// Against a plain full-screen copy of a picture of the same size by the same
// renderer in the same run: "frame_ms" is the frame's CPU time in this thread,
// the best of five rounds of 30 played frames, "copy_ms" the copy's, "ratio" the
// one over the other. A play that leaves its scene (a tap on a button that
// opens another) has the scene loaded again outside the timing; "left" counts it.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench/WindowBench.h"
#include "engine/backend/sdl/DesktopBackend.h"
#include "engine/core/Engine.h"
#include "engine/physics2d/Collider2D.h"

namespace {

enum class Play { Taps, Drags, Chords, Tilts };

Play playOf(const std::string& scene) {
    static const std::map<std::string, Play> kinds{
        {"Game2_Xilofono", Play::Chords}, {"Game3_AirHockey", Play::Drags}, {"Game5_Shapes", Play::Drags},
        {"Game6_Dots", Play::Drags},      {"Game9_Maze", Play::Drags},      {"Game10_Balls", Play::Tilts},
        {"Game11_Paint", Play::Drags},
    };
    const auto found = kinds.find(scene);
    return found == kinds.end() ? Play::Taps : found->second;
}

const char* nameOf(Play p) {
    switch (p) {
        case Play::Taps: return "taps";
        case Play::Drags: return "drags";
        case Play::Chords: return "chords";
        case Play::Tilts: return "tilts";
    }
    return "";
}

// The input of one frame of play, before the frame runs.
class Player {
public:
    Player(engine::Engine& e, Play kind, int width, int height)
        : e_(e), kind_(kind), w_(static_cast<float>(width)), h_(static_cast<float>(height)) {
        findKeys();
    }

    // After the scene was loaded again: the keys are new objects.
    void findKeys() {
        keys_.clear();
        for (int k = 1; k <= 8; ++k)
            if (auto* key = e_.findIncludingInactive("Canvas/Xylophone/Key" + std::to_string(k)))
                if (auto* box = key->getComponent<engine::BoxCollider2D>()) keys_.push_back(box->bounds().center());
    }

    void before(int frame) {
        engine::Input& in = e_.input();
        switch (kind_) {
            case Play::Taps: {
                constexpr float kX[4] = {0.25f, 0.42f, 0.58f, 0.75f}, kY[3] = {0.3f, 0.5f, 0.7f};
                const int tap = frame / 10;
                const glm::vec2 at(kX[tap % 4] * w_, kY[tap / 4 % 3] * h_);
                if (frame % 10 == 0) in.touchDown(0, at);
                if (frame % 10 == 3) in.touchUp(0, at);
                break;
            }
            case Play::Drags: {
                const float t = static_cast<float>(frame) / 60.0f;
                const glm::vec2 at(w_ * (0.5f + 0.3f * std::sin(t * 2.1f)), h_ * (0.5f + 0.25f * std::sin(t * 1.3f)));
                if (frame % 90 == 0)
                    in.touchDown(0, at);
                else if (frame % 90 == 89)
                    in.touchUp(0, at);
                else
                    in.touchMove(0, at);
                break;
            }
            case Play::Chords: {
                if (keys_.empty()) break;
                const int chord = frame / 8;
                for (int finger = 0; finger < 3; ++finger) {
                    const glm::vec2 at = keys_[static_cast<std::size_t>(chord + finger * 3) % keys_.size()];
                    if (frame % 8 == 0) in.touchDown(finger, at);
                    if (frame % 8 == 4) in.touchUp(finger, at);
                }
                break;
            }
            case Play::Tilts: {
                const float t = static_cast<float>(frame) / 60.0f;
                in.setAcceleration({0.6f * std::sin(t * 1.7f), -0.4f + 0.2f * std::cos(t * 0.8f), -0.7f});
                break;
            }
        }
    }

private:
    engine::Engine& e_;
    Play kind_;
    float w_, h_;
    std::vector<glm::vec2> keys_;
};

void scenePlayed(benchmark::State& state, const std::string& scene, int width, int height) {
    bench::DummyWindow window(width, height);
    if (!window.ok()) return state.SkipWithError(SDL_GetError());
    {
        auto e = bench::sceneEngine(width, height, scene);
        engine::sdl::DesktopBackend backend(*e, window.window, window.renderer);
        e->setBackend(&backend);
        const Play kind = playOf(scene);
        Player player(*e, kind, width, height);
        int frame = 0, left = 0;
        // One played frame; its CPU time, the scene loaded again (untimed) if the play left it.
        auto play = [&] {
            player.before(frame++);
            const double t0 = bench::threadSeconds();
            e->frame(1.0 / 60.0);
            const double spent = bench::threadSeconds() - t0;
            if (e->activeSceneName() != scene) {
                ++left;
                e->input().touchUp(0, {0, 0});
                e->loadScene(scene);
                e->applyPendingSceneLoad();
                player.findKeys();
            }
            return spent;
        };
        for (int i = 0; i < 60; ++i) play();  // caches warm, the play under way (a burst lives 0.9 s)
        for (auto _ : state) play();
        double best = 1e9;
        for (int round = 0; round < 5; ++round) {
            double sum = 0;
            for (int i = 0; i < 30; ++i) sum += play();
            best = std::min(best, sum / 30);
        }
        e->setBackend(nullptr);
        const double copy = bench::plainCopySeconds(window.renderer, width, height, 20);
        bench::reportAgainstCopy(state, "frame_ms", best, copy);
        state.counters["left"] = left;
        state.SetLabel(nameOf(kind));
    }
}

// Two benchmarks per registered scene, so a new game is measured without an edit here.
const bool registered = [] {
    auto e = bench::gameEngine(1280, 800);
    for (const std::string& name : e->scenes().names())
        for (auto [w, h] : {std::pair{1280, 800}, std::pair{3840, 2160}})
            benchmark::RegisterBenchmark(
                ("BM_ScenePlayed/" + name + "/" + std::to_string(w) + "x" + std::to_string(h)).c_str(), scenePlayed,
                name, w, h)
                ->Unit(benchmark::kMillisecond)
                ->Iterations(10);
    return true;
}();

}  // namespace
