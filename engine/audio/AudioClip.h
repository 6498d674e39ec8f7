#pragma once
// A sound clip: a name, the file it plays from and its length.
#include <filesystem>
#include <string>

namespace engine {

struct AudioClip {
    std::string name;            // the resource path it was loaded by
    std::filesystem::path file;  // empty for a clip that could not be found
    float length = 0;            // seconds
    bool valid() const { return !name.empty() && !file.empty(); }
    bool operator==(const AudioClip& o) const { return name == o.name && file == o.file; }
};

// Lengths in seconds of a PCM WAV and an Ogg Vorbis file (0 if the headers cannot be read).
float wavLengthSeconds(const std::filesystem::path& file);
float oggLengthSeconds(const std::filesystem::path& file);

}  // namespace engine
