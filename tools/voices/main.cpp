// tumbletop_voices: writes the spoken-word files of one language, or the
// main menu's language names, from the vocabulary word table.
//
//   tumbletop_voices --espeak PROGRAM --table words.json --out GENERATED_DIR
//                    --state DIR (--language N | --language-names) [--stamp FILE]
//
// Language N (1..6) fills sounds/<folder>/<N>/translate_tts.<index>.wav for
// folders 1..8; the names go to sounds/languages/<k>.wav. The state folder
// remembers what each file says, so only changed words are voiced again.
// Exits non-zero, naming the word, when one cannot be voiced.
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <string>

#include "engine/art/WordTable.h"
#include "tools/voices/VoiceBatch.h"
#include "tools/voices/VoiceSettings.h"

namespace {

namespace fs = std::filesystem;
using namespace tumbletop;
namespace art = engine::art;

// Returns the exit code so that callers can write "return usage()". A bad command line gives 2,
// while a table that fails to load or a failed batch gives 1.
int usage() {
    std::cerr << "usage: tumbletop_voices --espeak PROGRAM --table words.json --out GENERATED_DIR "
                 "--state DIR (--language N | --language-names) [--stamp FILE]\n";
    return 2;
}

// Builds one job per spoken word, folder by folder. The language is 1-based and indexes arrays
// without a check here, so it must already be in range; main rejects other values first.
std::vector<voices::VoiceJob> wordJobs(const art::WordTable& table, int language, const fs::path& out) {
    std::vector<voices::VoiceJob> jobs;
    const auto& voice = voices::kWordVoices[language - 1];
    for (int folder = 1; folder <= art::kCategoryCount; ++folder) {
        for (const art::SpokenWord& word : table.spokenWords(folder)) {
            const std::string& text = word.text[language - 1];
            // The suffix is appended as text because the file name already holds a dot before the
            // index; replacing the extension would drop the index and make words overwrite each
            // other.
            jobs.push_back({out / (art::WordTable::resourcePath(folder, language, word.index) + ".wav"),
                            std::string(voice.voice), text,
                            "folder " + std::to_string(folder) + " word " + std::to_string(word.index) + " (" +
                                std::string(voice.language) + ") \"" + text + "\""});
        }
    }
    return jobs;
}

// Pairs each menu name with the voice at the same position, so name 1 is read by "cmn".
// kNameVoices must have an entry for every k up to kLanguageCount.
std::vector<voices::VoiceJob> nameJobs(const art::WordTable& table, const fs::path& out) {
    std::vector<voices::VoiceJob> jobs;
    for (int k = 1; k <= art::kLanguageCount; ++k) {
        const std::string name(table.languageName(k));
        jobs.push_back({out / "sounds" / "languages" / (std::to_string(k) + ".wav"),
                        std::string(voices::kNameVoices[k - 1].voice), name,
                        "language name " + std::to_string(k) + " \"" + name + "\""});
    }
    return jobs;
}

}  // namespace

int main(int argc, char** argv) {
    std::map<std::string, std::string> args;
    for (int i = 1; i < argc; ++i) {
        const std::string flag = argv[i];
        if (flag == "--language-names") {
            args[flag] = "yes";
        } else if (flag.rfind("--", 0) == 0 && i + 1 < argc) {
            // Takes the next argument as the value, whatever it looks like. A repeated flag keeps
            // its last value, an unknown one is stored and ignored, and a flag at the very end has
            // no value and falls through to usage.
            args[flag] = argv[++i];
        } else {
            return usage();
        }
    }
    for (const char* required : {"--espeak", "--table", "--out", "--state"}) {
        if (!args.count(required)) return usage();
    }
    const bool names = args.count("--language-names") > 0;
    // A missing --language reads as an empty string, which atoi turns into 0, and the range check
    // below then refuses it. With --language-names the number is not used, even if both flags are
    // given.
    const int language = names ? 0 : std::atoi(args["--language"].c_str());
    if (!names && (language < 1 || language > art::kLanguageCount)) return usage();

    const auto table =
        art::WordTable::load(args["--table"], [](std::string_view line) { std::cerr << "voices: " << line << '\n'; });
    if (!table) return 1;

    const fs::path out = args["--out"];
    const auto jobs = names ? nameJobs(*table, out) : wordJobs(*table, language, out);
    const std::string batch = names ? "language names" : std::string(voices::kWordVoices[language - 1].language);
    // Each language keeps its own record, such as 3.manifest for French, so runs for different
    // languages do not share state.
    const fs::path manifest =
        fs::path(args["--state"]) / (names ? std::string("names.manifest") : std::to_string(language) + ".manifest");

    const auto start = std::chrono::steady_clock::now();
    const voices::BatchResult result = voices::runVoiceBatch(args["--espeak"], jobs, manifest);
    if (!result.error.empty()) {
        std::cerr << "voices: " << result.error << '\n';
        return 1;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("voices: %s, %zu files (%d spoken, %d unchanged, %d removed) in %.1f s\n", batch.c_str(), jobs.size(),
                result.spoken, result.unchanged, result.removed, seconds);

    // Reached only after the whole batch succeeds, so a failed run leaves an earlier stamp as it
    // was. It lists every job's output, including files that were unchanged.
    if (args.count("--stamp")) {
        std::ofstream stamp(args["--stamp"], std::ios::trunc);
        for (const auto& job : jobs) stamp << job.output.string() << '\n';
    }
    return 0;
}
