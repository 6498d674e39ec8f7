#pragma once

#include <array>
#include <string>
#include <string_view>

namespace tumbletop::voices {

// How each language is voiced. Changing anything here re-voices the words it
// touches on the next build (the settings are part of each file's manifest key).
struct LanguageVoice {
    std::string_view language;  // for progress and error lines
    std::string_view voice;     // espeak-ng voice
};

// Vocabulary languages 1..6. The word table's Portuguese is Brazilian (ônibus, trem), hence pt-br.
inline constexpr std::array<LanguageVoice, 6> kWordVoices = {{{"English", "en-gb"},
                                                              {"Spanish", "es"},
                                                              {"French", "fr-fr"},
                                                              {"German", "de"},
                                                              {"Portuguese", "pt-br"},
                                                              {"Italian", "it"}}};

// The main menu's language names 1..6, each in its own language (1 is Chinese).
inline constexpr std::array<LanguageVoice, 6> kNameVoices = {{{"Chinese", "cmn"},
                                                              {"Spanish", "es"},
                                                              {"French", "fr-fr"},
                                                              {"German", "de"},
                                                              {"Portuguese", "pt-br"},
                                                              {"Italian", "it"}}};

// A clear, unhurried female voice for young listeners.
inline constexpr std::string_view kVariant = "+f1";
inline constexpr int kWordsPerMinute = 140;
// espeak-ng clips some words at full amplitude; we speak softer, then bring
// every word to the same peak so no language is louder than another.
inline constexpr int kAmplitude = 60;
inline constexpr double kWordPeak = 0.8;

// What espeak-ng is actually given for one word.
struct Utterance {
    std::string voice;  // with the variant
    std::string text;
};

// Applies the pronunciation fixes below; other words are said as written.
Utterance utteranceFor(std::string_view voice, std::string_view text);

// Whether espeak-ng may read `text` in `voice` with another language's rules:
// true only for loanwords known to be pronounced that way.
bool isAcceptedBorrowing(std::string_view voice, std::string_view text, std::string_view language);

// The language whose rules a voice reads with: "fr-fr" -> "fr", "cmn" -> "cmn".
std::string baseLanguage(std::string_view voice);

}  // namespace tumbletop::voices
