#pragma once
// A sound file read whole and converted once to what the mixer sends the
// device (interleaved stereo 16-bit at its rate): PCM WAV through SDL, Ogg
// Vorbis (the phone's package) through stb_vorbis.
#include <filesystem>
#include <memory>
#include <string>

#include "engine/audio/ChannelMixer.h"

namespace engine::sdl {

// The sound, or null with `error` set to the reason.
std::shared_ptr<const StereoFrames> loadSoundFile(const std::filesystem::path& file, int rate, std::string* error);

}  // namespace engine::sdl
