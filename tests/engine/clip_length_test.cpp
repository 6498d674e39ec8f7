// A clip's length from its file, for both forms the game ships: WAV on the
// desktop, Ogg Vorbis in the phone's package.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "engine/audio/AudioClip.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

TEST(ClipLength, WavAndOggOfTheSameSoundAgreeAndBrokenFilesGiveZero) {
    const fs::path dir = fs::temp_directory_path() / ("tumbletop-clip-" + std::to_string(std::random_device{}()));
    fs::create_directories(dir);
    for (const char* ext : {"wav", "ogg"}) {
        const std::string file = (dir / (std::string("tone.") + ext)).string();
        const std::string make = "sox -n -r 22050 -c 1 '" + file + "' synth 1.25 sine 440 2>/dev/null";
        ASSERT_EQ(std::system(make.c_str()), 0) << "sox is installed by scripts/setup.sh";
    }
    EXPECT_NEAR(wavLengthSeconds(dir / "tone.wav"), 1.25f, 1e-3);
    EXPECT_NEAR(oggLengthSeconds(dir / "tone.ogg"), 1.25f, 1e-3);

    std::ofstream(dir / "cut.ogg", std::ios::binary) << "OggS";
    std::ofstream(dir / "text.ogg", std::ios::binary) << std::string(200, 'x');
    EXPECT_EQ(oggLengthSeconds(dir / "cut.ogg"), 0.0f);
    EXPECT_EQ(oggLengthSeconds(dir / "text.ogg"), 0.0f);
    EXPECT_EQ(oggLengthSeconds(dir / "absent.ogg"), 0.0f);
    fs::remove_all(dir);
}

}  // namespace
}  // namespace engine
