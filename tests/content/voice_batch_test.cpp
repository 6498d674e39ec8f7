// The voice generator against the real espeak-ng: incremental runs, and words
// that cannot be voiced stopping the build with their name.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/content/ContentPaths.h"
#include "tools/audio/Levels.h"
#include "tools/voices/Espeak.h"
#include "tools/voices/VoiceBatch.h"

namespace tumbletop::voices {
namespace {

namespace fs = std::filesystem;

// GoogleTest builds a new fixture object for each test, so files and manifest are not shared
// between tests. Within one test, repeated calls of run() use the same manifest path, and that is
// what makes the later runs incremental.
class VoiceBatchTest : public ::testing::Test {
protected:
    VoiceJob job(const std::string& name, const std::string& voice, const std::string& text) {
        // The label is what an error message must contain for a word that fails, so it carries the
        // job's name and not its text.
        return {dir.path() / "sounds" / (name + ".wav"), voice, text, "word \"" + name + "\""};
    }
    BatchResult run(const std::vector<VoiceJob>& jobs) {
        return runVoiceBatch(TUMBLETOP_TEST_ESPEAK, jobs, dir.path() / "state" / "test.manifest");
    }
    content::TempDir dir;
};

TEST_F(VoiceBatchTest, VoicesOnlyWhatChanged) {
    std::vector<VoiceJob> jobs = {job("sheep", "en-gb", "sheep"), job("bear", "en-gb", "bear")};
    BatchResult first = run(jobs);
    ASSERT_EQ(first.error, "");
    EXPECT_EQ(first.spoken, 2);
    // The counts alone would not show that the file was left alone; its write time does.
    const auto bearTime = fs::last_write_time(jobs[1].output);

    // The output path stays sheep.wav and the file still exists, so only the changed text can tell
    // the batch to speak it again.
    jobs[0].text = "lamb";
    BatchResult second = run(jobs);
    EXPECT_EQ(second.spoken, 1);
    EXPECT_EQ(second.unchanged, 1);
    EXPECT_EQ(fs::last_write_time(jobs[1].output), bearTime);

    fs::remove(jobs[1].output);  // a file lost from the output is made again
    EXPECT_EQ(run(jobs).spoken, 1);

    // The job list is the full set of wanted files: bear.wav was made again by the run above, and
    // leaving its job out now deletes it.
    jobs.pop_back();  // a word gone from the table takes its file with it
    BatchResult third = run(jobs);
    EXPECT_EQ(third.removed, 1);
    EXPECT_FALSE(fs::exists(dir.path() / "sounds" / "bear.wav"));
}

TEST_F(VoiceBatchTest, WrittenWordsAreTrimmedAndAudible) {
    const VoiceJob word = job("elephant", "it", "elefante");
    ASSERT_EQ(run({word}).error, "");
    const auto clip = audio::readWav(word.output);
    ASSERT_TRUE(clip.has_value());
    EXPECT_EQ(audio::findProblem(*clip), "");
    EXPECT_LT(clip->seconds(), 1.5);  // espeak-ng's lead-in and tail silence are gone
    // The written clip is scaled to a peak of 0.8 of full level, whatever level the voice came out
    // at.
    EXPECT_NEAR(audio::measure(*clip).peak, 0.8, 0.01);
}

TEST_F(VoiceBatchTest, AWordThatCannotBeVoicedFailsByNameAndLeavesNoFile) {
    struct Case {
        const char* what;
        VoiceJob job;
        const char* mentions;
    };
    // Each case fails for a different reason: empty text, a voice that yields no usable sound, a
    // voice espeak-ng rejects, and a French phrase that it reads partly with English rules.
    const Case cases[] = {
        {"no text", job("blank", "en-gb", ""), "no word"},
        {"only punctuation", job("dots", "en-gb", "..."), "espeak-ng gave"},
        {"unknown voice", job("hello", "xx-nowhere", "hello"), "espeak-ng failed"},
        {"read with English rules", job("dos", "fr-fr", "le dos"), "en rules"},
    };
    for (const Case& c : cases) {
        // A good word comes first, so the error has to name the job that failed and not simply the
        // first in the list.
        const BatchResult result = run({job("before", "en-gb", "one"), c.job});
        EXPECT_NE(result.error.find(c.job.label), std::string::npos) << c.what << ": " << result.error;
        EXPECT_NE(result.error.find(c.mentions), std::string::npos) << c.what << ": " << result.error;
        EXPECT_FALSE(fs::exists(c.job.output)) << c.what;
        // concat adds to the name without a separator, giving for example dos.wav.espeak.wav. This
        // intermediate file must be gone after a failure too.
        EXPECT_FALSE(fs::exists(fs::path(c.job.output).concat(".espeak.wav"))) << c.what;
    }
}

TEST_F(VoiceBatchTest, KnownMisreadingsAreSaidRight) {
    // Both would fail as written; the settings give espeak-ng a correct reading.
    const BatchResult result =
        run({job("backpack", "fr-fr", "sac à dos"), job("chinese", "cmn", "中文"), job("baby", "de", "Baby")});
    EXPECT_EQ(result.error, "");
    EXPECT_EQ(result.spoken, 3);
}

TEST(LanguageSwitches, FindsOnlyForeignRules) {
    struct Case {
        const char* phonemes;
        const char* own;
        std::vector<std::string> expected;
    };
    // Language codes stand in brackets among the phonemes. The voice's own code is left out and a
    // repeated one is reported once: (en), (fr), (en), (fr) with own language fr gives just en.
    // Text without such marks gives an empty list.
    const Case cases[] = {
        {"(en)b'eIbi(de)", "de", {"en"}},
        {"s'ak a (en)d'0s(fr)", "fr", {"en"}},
        {"ts.'ong55_| (en)wE22ntu:11(cmn)_|", "cmn", {"en"}},
        {"p,o*@-tug'es", "pt", {}},
        {"(en)a(fr)b(en)c(fr)", "fr", {"en"}},
    };
    for (const Case& c : cases) EXPECT_EQ(languageSwitches(c.phonemes, c.own), c.expected) << c.phonemes;
}

}  // namespace
}  // namespace tumbletop::voices
