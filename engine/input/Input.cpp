/*
 * Turns queued touch and key events into the state the game reads during one frame. Touch
 * positions are bounded when queued and take effect in beginFrame(), while the pointer and tilt
 * are bounded and stored at once. A finger changes phase at most once a frame, so quick events
 * spread over several frames in their order; key events are all used up in the next one.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/Log.h"
#include "engine/input/InputBounds.h"
#include "engine/platform/Platform.h"

namespace engine {

const char* touchPhaseName(TouchPhase phase) {
    switch (phase) {
        case TouchPhase::Began: return "began";
        case TouchPhase::Moved: return "moved";
        case TouchPhase::Stationary: return "stationary";
        case TouchPhase::Ended: return "ended";
        case TouchPhase::Canceled: return "cancelled";
    }
    // Reached only by a value outside the enum.
    return "?";
}

Touch* Input::findTouch(int fingerId) {
    for (auto& t : touches_)
        if (t.fingerId == fingerId) return &t;
    return nullptr;
}

glm::vec2 Input::screenSize() const {
    const Screen screen = screen_ ? *screen_ : Screen{};
    return {static_cast<float>(screen.width), static_cast<float>(screen.height)};
}

void Input::report(Source source, bool bad, const char* what, glm::vec3 given, glm::vec3 used) {
    const bool wasReporting = reporting_[source];
    // Stored before the early return, so a good value re-arms the warning even when no log is
    // attached. All fingers share one flag.
    reporting_[source] = bad;
    if (!bad || wasReporting || !log_) return;
    char line[256];
    std::snprintf(line, sizeof line, "%s (%g, %g, %g) is outside what a device gives; using (%g, %g, %g)", what,
                  static_cast<double>(given.x), static_cast<double>(given.y), static_cast<double>(given.z),
                  static_cast<double>(used.x), static_cast<double>(used.y), static_cast<double>(used.z));
    log_->warning(line);
}

void Input::queueTouch(Ev kind, int fingerId, glm::vec2 position) {
    // A bad coordinate keeps the finger where it was, or puts a new one mid-screen.
    const Touch* held = findTouch(fingerId);
    const glm::vec2 fallback = held ? held->position : screenSize() * 0.5f;
    const Bounded b = boundPosition(position, fallback, screenSize());
    report(TouchSource, b.changed, "Touch position", glm::vec3(position, 0), b.value);
    queue_.push_back({kind, fingerId, glm::vec2(b.value)});
}

void Input::setMousePosition(glm::vec2 p) {
    const Bounded b = boundPosition(p, mouse_, screenSize());
    report(MouseSource, b.changed, "Pointer position", glm::vec3(p, 0), b.value);
    mouse_ = glm::vec2(b.value);
}

void Input::setAcceleration(glm::vec3 a) {
    const Bounded b = boundTilt(a, acceleration_);
    report(TiltSource, b.changed, "Tilt", a, b.value);
    acceleration_ = b.value;
}

void Input::beginFrame() {
    // Last frame's ended touches are gone; the rest are still unless they move.
    std::erase_if(touches_, [](const Touch& t) {
        // An ended or cancelled touch is thus seen for exactly one frame.
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    });
    for (auto& t : touches_) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = glm::vec2(0);
    }

    std::set<int> changed;
    std::deque<Event> later;
    while (!queue_.empty()) {
        Event e = queue_.front();
        queue_.pop_front();
        // Down, Move and Up queued together show as Began, Moved and Ended in three successive
        // frames. An Up followed by a Down also relies on this: in the same frame the ended touch
        // would still be listed and the Down would be dropped.
        if (changed.count(e.fingerId)) {
            later.push_back(e);  // a second change of the same finger waits a frame
            continue;
        }
        Touch* t = findTouch(e.fingerId);
        switch (e.kind) {
            case Ev::Down:
                // This continue skips the insert below, so an ignored event does not use up the
                // finger's change for this frame.
                if (t) continue;  // already down
                touches_.push_back(Touch{e.fingerId, e.position, glm::vec2(0), TouchPhase::Began});
                break;
            case Ev::Move:
                if (!t) continue;
                t->deltaPosition = e.position - t->position;
                t->position = e.position;
                t->phase = TouchPhase::Moved;
                break;
            case Ev::Up:
                if (!t) continue;
                t->deltaPosition = e.position - t->position;
                t->position = e.position;
                t->phase = TouchPhase::Ended;
                break;
            case Ev::Cancel:
                if (!t) continue;
                // A cancel carries no position, so the touch keeps its last one, with the zero
                // movement set above.
                t->phase = TouchPhase::Canceled;
                break;
        }
        changed.insert(e.fingerId);
    }
    // The postponed events keep their order and stand ahead of whatever is queued before the next
    // frame.
    queue_.swap(later);

    // Presses last one frame, while held keys stay until released. A key pressed and released
    // between two frames therefore reads as down but not held, so a quick tap is not lost.
    pressed_.clear();
    for (auto& k : keyEvents_) {
        if (k.down) {
            pressed_.insert(k.key);
            held_.insert(k.key);
        } else {
            held_.erase(k.key);
        }
    }
    keyEvents_.clear();
}

}  // namespace engine
