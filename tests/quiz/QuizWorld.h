#pragma once
// A test world for the quiz duels: their scenes, a stand-in "Init", an
// optional ad facade on a recording host, and a packaged-data folder of
// its own holding the question files a test writes (or the shipped ones).
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include "ads/AdEmpty.h"
#include "engine/platform/RecordingHostBridge.h"
#include "engine/ui/RectTransform.h"
#include "quiz/AudioManager.h"
#include "quiz/QuizManager.h"
#include "quiz/QuizManager2.h"
#include "quiz/QuizScenes.h"
#include "tests/support/TestWorld.h"

namespace tumbletop::testing {

struct QuizWorldOptions {
    std::optional<std::string> ques1;  // none: the shipped file
    std::optional<std::string> ques2;
    std::uint64_t seed = 7;       // the engine's shared generator (the computer's delay and choice)
    std::uint64_t drawSeed = 11;  // the duel's own generator (which record comes next)
    bool withAdFacade = false;
};

class QuizWorld {
public:
    explicit QuizWorld(QuizWorldOptions options = {}) : options_(std::move(options)) {
        static const bool registered = (registerProcessReset([] {
                                            AudioManager::resetClassState();
                                            AdEmpty::resetClassState();
                                        }),
                                        true);
        (void)registered;
        static std::atomic<int> counter{0};
        dataFolder_ = std::filesystem::temp_directory_path() /
                      ("tumbletop-quiz-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::remove_all(dataFolder_);
        std::filesystem::create_directories(dataFolder_ / "Question");
        world_ = std::make_unique<TestWorld>(
            TestWorldOptions{.seed = options_.seed, .registerScenes = [](engine::Engine& e) {
                                 registerQuizScenes(e);
                                 e.scenes().add("Init", 2, [](engine::Engine& en) { en.createObject("QuizChooser"); });
                                 e.scenes().add("FirstScene", 0, [](engine::Engine& en) { createAdFacadeObject(en); });
                             }});
        if (options_.ques1 || options_.ques2) {
            writeFile("Question/Ques1.csv", options_.ques1.value_or(""));
            writeFile("Question/Ques2.csv", options_.ques2.value_or(""));
            world_->engine().platform().packagedDataPath = dataFolder_.string();
        }
        if (options_.withAdFacade) bootAdFacade();
    }
    ~QuizWorld() {
        world_.reset();
        std::error_code ec;
        std::filesystem::remove_all(dataFolder_, ec);
    }

    TestWorld& world() { return *world_; }
    engine::Engine& engine() { return world_->engine(); }
    TestWorld* operator->() { return world_.get(); }
    const std::filesystem::path& dataFolder() const { return dataFolder_; }
    engine::RecordingHostBridge* host() { return host_.get(); }

    void writeFile(const std::string& relative, const std::string& text) {
        std::filesystem::create_directories((dataFolder_ / relative).parent_path());
        std::ofstream(dataFolder_ / relative, std::ios::binary) << text;
    }

    // Loads the scene and runs its first frame (the starter panel shows).
    QuizManager& loadTrueFalse() {
        world_->load("Game1");
        QuizManager* duel = world_->get<QuizManager>("QuizManager");
        duel->random.seed(options_.drawSeed);
        world_->frame();
        return *duel;
    }
    QuizManager2& loadMultipleChoice() {
        world_->load("Game2");
        QuizManager2* duel = world_->get<QuizManager2>("QuizManager2");
        duel->random.seed(options_.drawSeed);
        world_->frame();
        return *duel;
    }

    // A tap at the middle of an interface element, as a finger would do it.
    void tapOn(const std::string& path) {
        engine::SceneObject* o = world_->find(path);
        ASSERT_NE(o, nullptr) << path;
        const auto corners = engine::rectOf(*o).worldCorners();
        world_->tap(glm::vec2(corners[0] + corners[2]) * 0.5f);
    }

    std::size_t count(std::string_view logText) const {
        std::size_t n = 0;
        for (const auto& line : world_->engine().log().recent())
            if (line.text == logText) ++n;
        return n;
    }
    std::size_t nativeAdRequests() const {
        std::size_t n = 0;
        if (host_)
            for (const auto& method : host_->methodsCalled())
                if (method == "ADShowNative") ++n;
        return n;
    }

private:
    // The app's first scene with the facade, on a recording host provided before it loads.
    void bootAdFacade() {
        engine::Engine& e = world_->engine();
        host_ = std::make_shared<engine::RecordingHostBridge>(&e.hostMessages());
        e.provide<engine::HostBridge>(host_);
        world_->load("FirstScene");
        world_->frame();
        e.log().setEnabled(true);  // the facade's start switches the log off
    }

    QuizWorldOptions options_;
    std::filesystem::path dataFolder_;
    std::unique_ptr<TestWorld> world_;
    std::shared_ptr<engine::RecordingHostBridge> host_;
};

}  // namespace tumbletop::testing
