/*
 * Records each sound request in a history and forwards it to the output if one is set. The history
 * grows whether or not anything is audible.
 */
#include "engine/audio/AudioSystem.h"

namespace engine {

void AudioSystem::play(std::uint64_t source, const std::string& objectPath, const AudioClip& clip, bool oneShot,
                       bool loop, float volume, double now) {
    if (!oneShot) stop(source, now);
    history_.push_back(SoundEvent{clip.name, objectPath, oneShot, now, clip.length, -1, source});
    if (output_ && clip.valid()) output_->play(source, clip, oneShot, loop, volume);
}

void AudioSystem::stop(std::uint64_t source, double now) {
    for (auto it = history_.rbegin(); it != history_.rend(); ++it) {
        // Searching from the newest, the first event that is not a one-shot is this source's
        // latest play().
        if (it->source != source || it->oneShot) continue;
        if (it->cutAt < 0 && now < it->time + it->length) it->cutAt = now;
        break;
    }
    if (output_) output_->stop(source);
}

std::vector<SoundEvent> AudioSystem::takeNew() {
    // These are copies: a cutAt set later shows only in history().
    std::vector<SoundEvent> out(history_.begin() + static_cast<std::ptrdiff_t>(reported_), history_.end());
    reported_ = history_.size();
    return out;
}

}  // namespace engine
