/*
 * Brings a set of spoken word files up to date, making only those whose inputs changed. A manifest
 * from the last run maps each output path to a key of its inputs; a job with the same key and an
 * existing file is skipped, and the others are spoken, checked, trimmed, levelled and saved. The
 * batch stops at the first failure but still writes the manifest, so finished work is not
 * repeated.
 */
#include "tools/voices/VoiceBatch.h"

#include <fstream>
#include <map>

#include "tools/audio/Levels.h"
#include "tools/voices/Espeak.h"
#include "tools/voices/VoiceSettings.h"

namespace tumbletop::voices {
namespace {

namespace fs = std::filesystem;
using Manifest = std::map<std::string, std::string>;  // output path -> key of its inputs

// Bump when the processing below changes, so every file is made again.
constexpr std::string_view kProcessingVersion = "trim-0.01-40ms";

// Holds the voice, speed, amplitude, peak, processing version and text, so a change in any of them
// makes the file again. A new setting that affects the sound must be added here as well.
std::string keyOf(const Utterance& u) {
    return u.voice + '|' + std::to_string(kWordsPerMinute) + '|' + std::to_string(kAmplitude) + '|' +
           std::to_string(kWordPeak) + '|' + std::string(kProcessingVersion) + '|' + u.text;
}

Manifest readManifest(const fs::path& file) {
    Manifest m;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        // Splits at the first tab; a line without one is skipped, and its file is simply voiced
        // again.
        if (const auto tab = line.find('\t'); tab != std::string::npos) m[line.substr(0, tab)] = line.substr(tab + 1);
    }
    return m;
}

void writeManifest(const fs::path& file, const Manifest& m) {
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);
    const auto temp = fs::path(file).concat(".part");
    {
        std::ofstream out(temp, std::ios::trunc);
        for (const auto& [path, key] : m) out << path << '\t' << key << '\n';
    }
    fs::rename(temp, file, ec);
}

// Makes one file; returns what went wrong, or nothing.
std::string voiceOne(const std::string& espeak, const VoiceJob& job, const Utterance& u) {
    if (u.text.empty()) return "the table gives no word to say";
    // The raw speech goes beside the output under a longer name, so "a.wav" gets
    // "a.wav.espeak.wav" and the output is untouched until the checks have passed.
    const fs::path raw = fs::path(job.output).concat(".espeak.wav");
    std::error_code ec;
    fs::create_directories(job.output.parent_path(), ec);
    const EspeakRun run = runEspeak(espeak, {u.voice, kWordsPerMinute, kAmplitude}, u.text, raw);
    const auto cleanup = [&] { fs::remove(raw, ec); };
    if (!run.ok) {
        cleanup();
        return "espeak-ng failed: " + run.output;
    }

    // A switch to another language suggests a mispronounced word, so it fails the job unless that
    // borrowing is accepted for this voice and text.
    for (const auto& language : languageSwitches(run.output, baseLanguage(u.voice))) {
        if (!isAcceptedBorrowing(job.voice, job.text, language)) {
            cleanup();
            return "espeak-ng read it with " + language + " rules (" + run.output +
                   "); add a pronunciation in tools/voices/VoiceSettings.cpp";
        }
    }
    std::string problem;
    auto clip = audio::readWav(raw, &problem);
    cleanup();
    if (!clip) return problem;
    audio::MonoClip trimmed = audio::trimSilence(*clip, 0.01, 0.04);
    // Checked after trimming, so the 0.15 s minimum measures the speech and not the silence around
    // it.
    problem = audio::findProblem(trimmed, {.minSeconds = 0.15});
    // Scaling waits for the check, so a clip found faulty is not amplified.
    if (problem.empty()) audio::scaleToPeak(trimmed, kWordPeak);
    if (!problem.empty()) return "espeak-ng gave " + problem;
    if (!audio::writeWav(job.output, trimmed, &problem)) return problem;
    return {};
}

}  // namespace

BatchResult runVoiceBatch(const std::string& espeak, const std::vector<VoiceJob>& jobs, const fs::path& manifestFile) {
    const Manifest previous = readManifest(manifestFile);
    Manifest current;
    BatchResult result;
    std::error_code ec;
    for (const VoiceJob& job : jobs) {
        const Utterance u = utteranceFor(job.voice, job.text);
        const std::string key = keyOf(u);
        const std::string path = job.output.string();
        const auto known = previous.find(path);
        // The file must also still exist, since a matching key alone would not bring back a
        // deleted one.
        if (known != previous.end() && known->second == key && fs::is_regular_file(job.output, ec)) {
            current[path] = key;
            ++result.unchanged;
            continue;
        }
        if (std::string problem = voiceOne(espeak, job, u); !problem.empty()) {
            fs::remove(job.output, ec);  // an old file would say the wrong word
            result.error = "cannot voice " + job.label + ": " + problem;
            break;
        }
        // Recorded only after success, so a key in this run's list stands for a file that was
        // really made.
        current[path] = key;
        ++result.spoken;
    }
    // Leftover files are deleted only after a full run. After an early stop the current list lacks
    // the jobs not reached, and their good files would be removed as well.
    if (result.error.empty()) {
        for (const auto& [path, key] : previous) {
            if (!current.count(path) && fs::remove(path, ec)) ++result.removed;
        }
    } else {
        // Keep track of the files left from before, so they are not voiced again needlessly.
        for (const auto& [path, key] : previous) current.emplace(path, key);
    }
    writeManifest(manifestFile, current);
    return result;
}

}  // namespace tumbletop::voices
