#pragma once
// Touches, pointer, keys and tilt as the game sees them this frame.
// Positions are screen pixels with the origin at the bottom-left corner.
// Backends (and scripts) queue raw events; beginFrame() turns them into
// this frame's state, one phase change per finger per frame. Every position
// and tilt is bounded as it comes in (InputBounds.h).
#include <deque>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

class Log;
struct Screen;

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };
const char* touchPhaseName(TouchPhase phase);

struct Touch {
    int fingerId = 0;
    glm::vec2 position{0};
    glm::vec2 deltaPosition{0};  // movement since the last frame, in pixels
    TouchPhase phase = TouchPhase::Began;
};

class Input {
public:
    int touchCount() const { return static_cast<int>(touches_.size()); }
    const Touch& touch(int index) const { return touches_.at(static_cast<std::size_t>(index)); }
    const std::vector<Touch>& touches() const { return touches_; }
    bool touchSupported() const { return touchSupported_; }
    bool multiTouchEnabled() const { return multiTouch_; }
    glm::vec2 mousePosition() const { return mouse_; }
    // Key names: "escape" (also the back key), "p", "left", "right", "up", "down", ...
    bool keyDown(std::string_view key) const { return pressed_.count(std::string(key)) > 0; }
    bool keyHeld(std::string_view key) const { return held_.count(std::string(key)) > 0; }
    glm::vec3 acceleration() const { return acceleration_; }
    // True while the acceleration comes from a motion sensor; false where the
    // platform makes it from keys and the mouse (or leaves it level).
    bool tiltFromSensor() const { return tiltFromSensor_; }

    // The screen positions are bounded around and the log that hears of bad
    // ones (the engine attaches its own; a lone Input bounds around 1280x800, silently).
    void attach(Log& log, const Screen& screen) {
        log_ = &log;
        screen_ = &screen;
    }

    // Event side (backends, scripts, tests).
    void touchDown(int fingerId, glm::vec2 position) { queueTouch(Ev::Down, fingerId, position); }
    void touchMove(int fingerId, glm::vec2 position) { queueTouch(Ev::Move, fingerId, position); }
    void touchUp(int fingerId, glm::vec2 position) { queueTouch(Ev::Up, fingerId, position); }
    void touchCancel(int fingerId) { queue_.push_back({Ev::Cancel, fingerId, {}}); }
    void keyPress(std::string key) { keyEvents_.push_back({std::move(key), true}); }
    void keyRelease(std::string key) { keyEvents_.push_back({std::move(key), false}); }
    void setAcceleration(glm::vec3 a);
    void setTiltFromSensor(bool sensor) { tiltFromSensor_ = sensor; }
    void setMousePosition(glm::vec2 p);
    void setTouchSupport(bool touch, bool multiTouch) {
        touchSupported_ = touch;
        multiTouch_ = multiTouch;
    }
    bool hasQueuedEvents() const { return !queue_.empty(); }

    void beginFrame();

private:
    enum class Ev { Down, Move, Up, Cancel };
    struct Event {
        Ev kind;
        int fingerId;
        glm::vec2 position;
    };
    struct KeyEvent {
        std::string key;
        bool down;
    };
    // One log line when a source starts giving bad values, none while it keeps on.
    enum Source { TouchSource, MouseSource, TiltSource, kSources };
    Touch* findTouch(int fingerId);
    void queueTouch(Ev kind, int fingerId, glm::vec2 position);
    glm::vec2 screenSize() const;
    void report(Source source, bool bad, const char* what, glm::vec3 given, glm::vec3 used);

    std::vector<Touch> touches_;
    std::deque<Event> queue_;
    std::deque<KeyEvent> keyEvents_;
    std::set<std::string> pressed_;
    std::set<std::string> held_;
    glm::vec2 mouse_{0};
    glm::vec3 acceleration_{0, 0, -1};
    bool tiltFromSensor_ = false;
    bool touchSupported_ = true;
    bool multiTouch_ = true;
    Log* log_ = nullptr;
    const Screen* screen_ = nullptr;
    bool reporting_[kSources] = {};
};

}  // namespace engine
