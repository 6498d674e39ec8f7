/*
 * Mixes sounds into one stereo buffer. Starting a sound claims a channel, and each mix adds the
 * sounding channels into a float sum, limits it and converts it to 16 bits. A sound that ends
 * frees its channel during the mix but leaves its source's map entry behind, so whatever follows
 * an entry must check that the channel still belongs to that source.
 */
#include "engine/audio/ChannelMixer.h"

#include <algorithm>
#include <cmath>

namespace engine {

// Doubles the channels when all are busy, 32 to 64 to 128, and gives the first new one, whose
// index is the old count; -1 at the limit.
int ChannelMixer::freeChannel() {
    for (std::size_t i = 0; i < channels_.size(); ++i)
        if (!channels_[i].sound) return static_cast<int>(i);
    if (channels_.size() >= static_cast<std::size_t>(kMaxChannels)) return -1;
    const int first = channelCount();
    channels_.resize(std::min<std::size_t>(kMaxChannels, channels_.size() * 2));
    return first;
}

bool ChannelMixer::play(std::uint64_t source, std::shared_ptr<const StereoFrames> sound, bool oneShot, bool loop,
                        float volume) {
    // Done before the checks below, so a play that then fails has still cut the source's previous
    // clip.
    if (!oneShot) stop(source);
    // A sound shorter than one frame would never end, or end before it began.
    if (!sound || sound->size() < 2) return false;
    const int c = freeChannel();
    if (c < 0) return false;
    const float level = (volume > 0 ? std::min(volume, 1.0f) : 0.0f) * kVoiceGain;  // NaN too is silence
    channels_[static_cast<std::size_t>(c)] = Channel{std::move(sound), 0, level, loop && !oneShot, source, oneShot};
    if (!oneShot) channelOf_[source] = c;
    return true;
}

void ChannelMixer::stop(std::uint64_t source) {
    auto it = channelOf_.find(source);
    if (it == channelOf_.end()) return;
    // Only if the channel still sounds this source's clip: it may have been reused since.
    Channel& c = channels_[static_cast<std::size_t>(it->second)];
    if (c.sound && !c.oneShot && c.owner == source) c = Channel{};
    channelOf_.erase(it);
}

void ChannelMixer::stopAll() {
    for (Channel& c : channels_) c = Channel{};
    channelOf_.clear();
}

void ChannelMixer::mix(std::int16_t* out, int frames) {
    if (frames <= 0) return;
    const std::size_t samples = static_cast<std::size_t>(frames) * 2;
    sum_.assign(samples, 0.0f);
    for (Channel& c : channels_) {
        std::size_t done = 0;
        // A looping sound shorter than the buffer goes round several times: 100 frames looped into
        // 256 are copied as 100, 100 and 56.
        while (c.sound && done < samples) {
            const StereoFrames& s = *c.sound;
            // An odd last sample is left out, so left and right never swap when a loop restarts.
            const std::size_t from = c.frame * 2, end = s.size() / 2 * 2, n = std::min(samples - done, end - from);
            for (std::size_t i = 0; i < n; ++i) sum_[done + i] += s[from + i] * c.volume;
            done += n;
            c.frame += n / 2;
            if (c.frame * 2 >= end) {
                if (c.loop)
                    c.frame = 0;
                else
                    c.sound.reset();  // its source's entry goes on the next play() or stop()
            }
        }
    }
    // Runs even when no channel sounds, so the gain also recovers through silence.
    limiter_.process(sum_.data(), frames);
    for (std::size_t i = 0; i < samples; ++i)  // the clamp only guards the conversion
        out[i] = static_cast<std::int16_t>(std::lrint(std::clamp(sum_[i], -32768.0f, 32767.0f)));
}

int ChannelMixer::channelsPlaying() const {
    return static_cast<int>(
        std::count_if(channels_.begin(), channels_.end(), [](const Channel& c) { return c.sound; }));
}

bool ChannelMixer::sourcePlaying(std::uint64_t source) const {
    auto it = channelOf_.find(source);
    if (it == channelOf_.end()) return false;
    const Channel& c = channels_[static_cast<std::size_t>(it->second)];
    // An entry can outlive its sound, and the channel may since carry another source's sound or a
    // one-shot of this one.
    return c.sound && !c.oneShot && c.owner == source;
}

}  // namespace engine
