#include "tools/voices/VoiceSettings.h"

#include <algorithm>

namespace tumbletop::voices {
namespace {

struct Pronunciation {
    std::string_view voice, text;  // the word as the table has it
    std::string_view sayVoice, sayText;
};

// espeak-ng misreads these; each fix keeps the word and only helps the reading.
constexpr Pronunciation kPronunciations[] = {
    // The French dictionary takes "dos" for the English word; [[d'o]] is its phoneme form.
    {"fr-fr", "sac à dos", "fr-fr", "sac à [[d'o]]"},
    // The Mandarin dictionary lacks 文 and would spell it in English; pinyin says zhōng wén.
    {"cmn", "中文", "cmn-latn-pinyin", "zhong1 wen2"},
};

struct Borrowing {
    std::string_view voice, text, language;
};

// Loanwords that espeak-ng rightly reads with the lending language's rules.
constexpr Borrowing kBorrowings[] = {
    {"de", "Baby", "en"},
};

}  // namespace

Utterance utteranceFor(std::string_view voice, std::string_view text) {
    for (const auto& p : kPronunciations) {
        if (p.voice == voice && p.text == text)
            return {std::string(p.sayVoice) + std::string(kVariant), std::string(p.sayText)};
    }
    return {std::string(voice) + std::string(kVariant), std::string(text)};
}

bool isAcceptedBorrowing(std::string_view voice, std::string_view text, std::string_view language) {
    return std::any_of(std::begin(kBorrowings), std::end(kBorrowings), [&](const Borrowing& b) {
        return b.voice == voice && b.text == text && b.language == language;
    });
}

std::string baseLanguage(std::string_view voice) {
    return std::string(voice.substr(0, std::min(voice.find('-'), voice.find('+'))));
}

}  // namespace tumbletop::voices
