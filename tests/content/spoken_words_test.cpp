// Every spoken-word file a game can ask for must exist and say something.
#include <gtest/gtest.h>

#include <string>

#include "engine/art/WordTable.h"
#include "tests/content/ContentPaths.h"
#include "tools/audio/Levels.h"

namespace tumbletop {
namespace {

namespace art = engine::art;

// Checks one generated file; returns what is wrong with it, or nothing.
std::string problemWith(const std::filesystem::path& file) {
    std::string error;
    const auto clip = audio::readWav(file, &error);
    if (!clip) return error;
    if (clip->sampleRate != 22050) return "sample rate " + std::to_string(clip->sampleRate);
    // Only the minimum length is set here, to 0.15 s; the other limits keep their defaults. An
    // empty string means the clip passed.
    return audio::findProblem(*clip, {.minSeconds = 0.15});
}

TEST(SpokenWords, EveryVocabularyFileExistsAndIsHeardInAllSixLanguages) {
    const auto table = art::WordTable::load(content::assetsDir() / "vocabulary" / "words.json", {});
    ASSERT_TRUE(table.has_value());
    const std::filesystem::path generated = content::generatedDir();
    // Stops the test at once, so that an unbuilt target gives one clear failure instead of one for
    // each word and language.
    ASSERT_TRUE(std::filesystem::is_directory(generated / "sounds")) << "build the target generated_assets first";

    // Folders 1..8: 10, 10, 26 letters, 26 numbers (0-25), 10 colours, 15, 17 and 34 words.
    const size_t perFolder[] = {10, 10, 26, 26, 10, 15, 17, 34};
    int files = 0;
    for (int folder = 1; folder <= art::kCategoryCount; ++folder) {
        // Fatal because the file total below only makes sense with the right number of words.
        // Folders count from 1 and the array from 0, hence the shift by one.
        ASSERT_EQ(table->spokenWords(folder).size(), perFolder[folder - 1]) << "folder " << folder;
        for (int language = 1; language <= art::kLanguageCount; ++language) {
            for (const art::SpokenWord& word : table->spokenWords(folder)) {
                // The resource path ends in a dot and the word's index, as in translate_tts.3, so
                // the extension is appended as text; replacing the extension would cut the index
                // off.
                const auto file = generated / (art::WordTable::resourcePath(folder, language, word.index) + ".wav");
                const std::string problem = problemWith(file);
                EXPECT_TRUE(problem.empty())
                    << file.filename() << " in " << folder << "/" << language << ": " << problem;
                ++files;
            }
        }
    }
    // The folder sizes add up to 148 words, and 148 times 6 languages is 888.
    EXPECT_EQ(files, 888);
}

TEST(SpokenWords, EveryLanguageNameOfTheMenuIsVoiced) {
    for (int k = 1; k <= art::kLanguageCount; ++k) {
        const auto file = content::generatedDir() / "sounds" / "languages" / (std::to_string(k) + ".wav");
        const std::string problem = problemWith(file);
        EXPECT_TRUE(problem.empty()) << "language " << k << ": " << problem;
    }
}

}  // namespace
}  // namespace tumbletop
