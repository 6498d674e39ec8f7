/*
 * Keeps a list of running tweens and steps them once per update(). The public tween functions wrap
 * their start and end values in a closure taking eased progress, and add() gives each an id.
 * stop() only marks entries; update() skips marked ones, calls the step and completion callbacks,
 * and removes them at the end, so callbacks may start or stop tweens while the list is being
 * walked.
 */
#include "engine/anim/Tweens.h"

#include <algorithm>

#include "engine/core/Engine.h"

namespace engine {

// The input is clamped, so a late frame still lands on the end value. The result can leave 0..1:
// BackOut at 0.5 gives about 1.09 and comes back to 1 at the end.
float applyEase(Ease ease, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::QuadOut: return 1 - (1 - t) * (1 - t);
        case Ease::QuadIn: return t * t;
        case Ease::QuadInOut: return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
        case Ease::BackOut: {
            const float c1 = 1.70158f, c3 = c1 + 1;
            float u = t - 1;
            return 1 + c3 * u * u * u + c1 * u * u;
        }
    }
    return t;
}

Tweens::Id Tweens::add(Tween t) {
    // Ids start at 1, so 0 is never handed out at the start. An earlier tween under the same key
    // is not ended; both run, and the newer one is stepped last.
    t.id = ++nextId_;
    Id id = t.id;
    tweens_.push_back(std::move(t));
    return id;
}

Tweens::Id Tweens::tweenFloat(SceneObject& target, std::string key, float from, float to, float duration, Ease ease,
                              std::function<void(float)> onStep, std::function<void()> onComplete) {
    return add(Tween{0, Ref<SceneObject>(target), std::move(key), duration, 0, ease,
                     [from, to, onStep](float p) {
                         if (onStep) onStep(from + (to - from) * p);
                     },
                     std::move(onComplete)});
}

Tweens::Id Tweens::tweenColor(SceneObject& target, std::string key, Color from, Color to, float duration, Ease ease,
                              std::function<void(Color)> onStep, std::function<void()> onComplete) {
    return add(Tween{0, Ref<SceneObject>(target), std::move(key), duration, 0, ease,
                     [from, to, onStep](float p) {
                         if (onStep) onStep(glm::mix(from, to, p));
                     },
                     std::move(onComplete)});
}

Tweens::Id Tweens::tweenPosition(SceneObject& target, std::string key, glm::vec3 to, float duration, Ease ease,
                                 std::function<void()> onComplete) {
    Ref<SceneObject> ref(target);
    // The start is read when the tween is made, not at its first step, so moves made in between
    // are overwritten.
    glm::vec3 from = target.transform().localPosition();
    return add(Tween{0, ref, std::move(key), duration, 0, ease,
                     [ref, from, to](float p) {
                         if (SceneObject* o = ref.get()) o->transform().setLocalPosition(glm::mix(from, to, p));
                     },
                     std::move(onComplete)});
}

void Tweens::stop(std::string_view key) {
    // Marked rather than erased, because a callback may call this while update() is walking the
    // vector. running() turns false at once, but count() includes the entry until update() removes
    // it.
    for (auto& t : tweens_)
        if (t.key == key) t.stopped = true;
}

void Tweens::stop(Id id) {
    for (auto& t : tweens_)
        if (t.id == id) t.stopped = true;
}

bool Tweens::running(std::string_view key) const {
    return std::any_of(tweens_.begin(), tweens_.end(), [&](const Tween& t) { return !t.stopped && t.key == key; });
}

void Tweens::update() {
    const float dt = engine_.time().deltaTime();
    // Index loop: completions may start new tweens (appended, run next frame).
    const std::size_t n = tweens_.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (tweens_[i].stopped || !tweens_[i].target) {
            tweens_[i].stopped = true;
            continue;
        }
        tweens_[i].elapsed += dt;
        // A duration of 0 or less finishes on the first update, with one step at the end value.
        float progress = tweens_[i].duration <= 0 ? 1.0f : tweens_[i].elapsed / tweens_[i].duration;
        // Copied out before the call: a callback that adds a tween can make the vector grow and
        // move its elements, the running function among them.
        auto step = tweens_[i].step;
        step(applyEase(tweens_[i].ease, progress));
        // Checked again because the step itself may have stopped this tween, and a stopped tween
        // does not complete.
        if (progress >= 1 && !tweens_[i].stopped) {
            // Marked before the completion runs, so running() no longer counts this tween there.
            tweens_[i].stopped = true;
            auto complete = std::move(tweens_[i].complete);
            if (complete) complete();
        }
    }
    std::erase_if(tweens_, [](const Tween& t) { return t.stopped; });
}

}  // namespace engine
