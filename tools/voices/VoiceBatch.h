#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace tumbletop::voices {

// One spoken-word file to make.
struct VoiceJob {
    std::filesystem::path output;  // the final .wav
    std::string voice;             // espeak-ng voice as the settings name it ("fr-fr")
    std::string text;              // the word as the table writes it
    std::string label;             // names the word in progress and error lines
};

struct BatchResult {
    int spoken = 0;     // files written this run
    int unchanged = 0;  // files whose word and settings had not changed
    int removed = 0;    // files of words no longer in the table
    std::string error;  // empty on success; otherwise names the word that failed
};

// Voices a list of words with espeak-ng, skipping every file whose inputs
// are unchanged since the last run (recorded in `manifest`). A word that
// cannot be voiced stops the batch with an error and leaves no file for it.
BatchResult runVoiceBatch(const std::string& espeak, const std::vector<VoiceJob>& jobs,
                          const std::filesystem::path& manifest);

}  // namespace tumbletop::voices
