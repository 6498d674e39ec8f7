#pragma once
// The simple animation player: named clips of keyframes on the object's own
// local position, scale, rotation (Euler degrees) and alpha (of its image,
// text or sprite), played one at a time in game time. Between keys values
// are linear; before the first key and after the last they hold.
#include <glm/glm.hpp>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Signal.h"

namespace engine {

struct Keyframe {
    float time = 0;
    glm::vec3 value{0};
};

struct AnimationClip {
    std::string name;
    float length = 1;  // seconds
    bool loop = false;
    std::vector<Keyframe> position;
    std::vector<Keyframe> scale;
    std::vector<Keyframe> rotation;
    std::vector<Keyframe> alpha;  // value.x

    // The value of a track at a time (the tracks' keys in time order).
    static glm::vec3 sample(const std::vector<Keyframe>& track, float time);
};

class AnimationPlayer : public ComponentOf<AnimationPlayer> {
public:
    std::vector<AnimationClip> clips;  // the first is the default clip
    bool playAutomatically = false;

    // Starts a clip from its beginning (empty = the default); false (logged) if there is none.
    bool play(std::string_view clip = {});
    void stop();  // leaves the object as it is now
    bool isPlaying(std::string_view clip = {}) const;
    const std::string& currentClip() const { return current_; }
    float time() const { return time_; }
    // Raised when a clip that does not loop has played to its end (not when
    // another play() cuts it): scenes bind operations to it, as to a button.
    Signal& onEnd(std::string_view clip);

    static void describe(TypeBuilder<AnimationPlayer>& t);

protected:
    void start() override;
    void lateUpdate() override;
    bool animating() const override { return playing_; }

private:
    const AnimationClip* find(std::string_view name) const;
    void apply(const AnimationClip& clip, float time);
    void playNamed(std::string clip) { play(clip); }

    std::map<std::string, Signal, std::less<>> ends_;
    std::string current_;
    float time_ = 0;
    bool playing_ = false;
};

}  // namespace engine
