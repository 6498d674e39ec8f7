/*
 * Moves one object along keyframed tracks, one clip at a time. play() picks a clip, rewinds the
 * clock and writes the first pose at once. lateUpdate() then adds the frame's delta to the clock
 * and has apply() sample the tracks at the new time. The running clip is remembered by name and
 * looked up again on each update while playing.
 */
#include "engine/anim/AnimationPlayer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/render/Renderers.h"
#include "engine/ui/Graphic.h"

namespace engine {

glm::vec3 AnimationClip::sample(const std::vector<Keyframe>& track, float time) {
    if (track.empty()) return glm::vec3(0);
    if (time <= track.front().time) return track.front().value;
    // Keys of 0 at 1 s and 10 at 3 s give 2.5 at 1.5 s. Two keys at the same time make a jump:
    // that time gives the first one's value, and just after it the mix starts from the second.
    for (std::size_t i = 1; i < track.size(); ++i) {
        const Keyframe& a = track[i - 1];
        const Keyframe& b = track[i];
        if (time <= b.time) {
            float span = b.time - a.time;
            return span <= 0 ? b.value : glm::mix(a.value, b.value, (time - a.time) / span);
        }
    }
    return track.back().value;
}

const AnimationClip* AnimationPlayer::find(std::string_view name) const {
    if (name.empty()) return clips.empty() ? nullptr : &clips.front();
    for (const auto& c : clips)
        if (c.name == name) return &c;
    return nullptr;
}

bool AnimationPlayer::play(std::string_view name) {
    const AnimationClip* clip = find(name);
    if (!clip) {
        // A failed play() leaves a clip that was already running untouched.
        engine().log().warning("AnimationPlayer on '" + object().path() + "' has no clip '" + std::string(name) + "'");
        return false;
    }
    current_ = clip->name;
    time_ = 0;
    playing_ = true;
    apply(*clip, 0);
    return true;
}

void AnimationPlayer::stop() {
    playing_ = false;
}

bool AnimationPlayer::isPlaying(std::string_view name) const {
    return playing_ && (name.empty() || name == current_);
}

void AnimationPlayer::start() {
    if (playAutomatically && !playing_) play();
}

void AnimationPlayer::lateUpdate() {
    if (!playing_) return;
    const AnimationClip* clip = find(current_);
    // The public clip list may have changed since play(); if the name is gone, playback ends
    // without raising the end signal.
    if (!clip) {
        playing_ = false;
        return;
    }
    time_ += engine().time().deltaTime();
    float t = time_;
    if (clip->loop && clip->length > 0) {
        // A 2 s loop at 4.5 s shows its pose at 0.5 s. A loop of zero length takes the branch
        // below and ends.
        t = std::fmod(time_, clip->length);
    } else if (time_ >= clip->length) {
        t = clip->length;
        playing_ = false;  // ends on its last pose
    }
    apply(*clip, t);
    if (playing_) return;
    // Raised last: a bound operation may start another clip.
    if (auto it = ends_.find(current_); it != ends_.end()) it->second.raise();
}

Signal& AnimationPlayer::onEnd(std::string_view clip) {
    // An empty name is a key of its own here, not the default clip. Map nodes do not move, so the
    // returned reference survives later insertions.
    auto it = ends_.find(clip);
    if (it == ends_.end()) it = ends_.emplace(std::string(clip), Signal{}).first;
    return it->second;
}

void AnimationPlayer::apply(const AnimationClip& clip, float t) {
    Transform& tr = transform();
    // Tracks without keys are skipped: sample() would give zero for them and collapse the scale.
    if (!clip.position.empty()) tr.setLocalPosition(AnimationClip::sample(clip.position, t));
    if (!clip.scale.empty()) tr.setLocalScale(AnimationClip::sample(clip.scale, t));
    if (!clip.rotation.empty()) tr.setLocalEulerAngles(AnimationClip::sample(clip.rotation, t));
    if (clip.alpha.empty()) return;
    const float a = std::clamp(AnimationClip::sample(clip.alpha, t).x, 0.0f, 1.0f);
    for (Graphic* g : object().getComponents<Graphic>()) g->color.a = a;
    for (SpriteRenderer* s : object().getComponents<SpriteRenderer>()) s->color.a = a;
}

void AnimationPlayer::describe(TypeBuilder<AnimationPlayer>& t) {
    t.op("play", &AnimationPlayer::playNamed);
    t.op("stop", &AnimationPlayer::stop);
    t.property("clip", [](const AnimationPlayer& p) { return p.currentClip(); });
    t.property("playing", [](const AnimationPlayer& p) { return p.isPlaying(); });
}

}  // namespace engine
