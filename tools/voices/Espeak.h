#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace tumbletop::voices {

struct EspeakRun {
    bool ok = false;
    std::string output;  // the phonemes espeak-ng read, or its error text
};

// Runs espeak-ng once (no shell: the text is one argument) and writes `wav`.
// The phoneme transcript comes back so the caller can see how the text was read.
struct EspeakVoice {
    std::string voice;  // e.g. "fr-fr+f1"
    int wordsPerMinute = 175;
    int amplitude = 100;  // espeak-ng's scale; below 100 leaves headroom
};

EspeakRun runEspeak(const std::string& program, const EspeakVoice& voice, const std::string& text,
                    const std::filesystem::path& wav);

// The languages espeak-ng switched to while reading, e.g. "(en)b'eIbi(de)" -> {"en"}.
// A switch means the voice's own rules did not cover the word.
std::vector<std::string> languageSwitches(const std::string& phonemes, const std::string& ownLanguage);

}  // namespace tumbletop::voices
