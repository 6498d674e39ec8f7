// The duels read their question file whole and synchronously each time they
// (re)load, and the screen does not update meanwhile: one load of the shipped
// multiple-choice file, from the packaged folder and from the application
// package (Android), should stay far below one frame (16 ms).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Engine.h"
#include "quiz/QuizManager2.h"
#include "tests/support/ZipWriter.h"

namespace {

namespace fs = std::filesystem;

void loadShippedFile(benchmark::State& state, bool fromPackage) {
    engine::EngineConfig config;
    config.echoLog = false;
    engine::Engine engine(config);
    const fs::path shipped = fs::path(TUMBLETOP_DEFAULT_ASSETS) / "Question" / "Ques2.csv";
    const fs::path apk = fs::temp_directory_path() / "tumbletop-bench-base.apk";
    if (fromPackage) {
        std::ifstream in(shipped, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        tumbletop::testing::writeZip(apk, {{"AndroidManifest.xml", std::string(4096, 'm'), true},
                                           {"assets/Question/Ques2.csv", text.str(), true}});
        engine.platform().isAndroid = true;
        engine.platform().applicationPackagePath = apk.string();
    }
    auto& duel = engine.createObject("QuizManager2").addComponent<tumbletop::QuizManager2>();
    for (auto _ : state) {
        duel.LoadCSV();
        engine.log().takeRecent();  // the log keeps what a dump would show; not part of a load
    }
    if (duel.questions.size() < 80) state.SkipWithError("the shipped file did not load");
    state.counters["records"] = static_cast<double>(duel.questions.size());
    if (fromPackage) fs::remove(apk);
}

void BM_QuizLoadFromPackagedFolder(benchmark::State& state) {
    loadShippedFile(state, false);
}
void BM_QuizLoadFromApplicationPackage(benchmark::State& state) {
    loadShippedFile(state, true);
}
BENCHMARK(BM_QuizLoadFromPackagedFolder)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_QuizLoadFromApplicationPackage)->Unit(benchmark::kMicrosecond);

}  // namespace
