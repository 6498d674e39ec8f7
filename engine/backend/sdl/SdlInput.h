#pragma once
// Real input for the engine: multi-touch from SDL finger events, the mouse as
// finger 0, the escape/back key, "p" and the arrows, and the tilt from the
// device's accelerometer or, without one (a desktop, a browser without motion
// sensors), from the four arrow keys and from dragging with the mouse held.
//
// The engine's screen is drawn into a rectangle of the window (letterboxed
// when the window's shape differs); positions are mapped through it, with y
// flipped so the origin is the bottom-left corner.
#include <SDL.h>

#include <glm/glm.hpp>
#include <map>
#include <optional>
#include <string>
#include <utility>

namespace engine {
class Input;
class MotionSensor;
}

namespace engine::sdl {

// Held arrow keys ramp the tilt towards -1 or +1 (x: left/right, y: down/up);
// released, it eases back to level.
class KeyTilt {
public:
    static constexpr float kRampPerSecond = 2.5f;    // full tilt in 0.4 s
    static constexpr float kReturnPerSecond = 4.0f;  // level again in 0.25 s

    // The acceleration after `seconds` with these keys held (z keeps it about 1 g).
    glm::vec3 step(bool left, bool right, bool down, bool up, float seconds);

private:
    glm::vec2 tilt_{0};
};

// A drag with the mouse held tips the device towards where the mouse went
// from where its button went down: kDragForFullTilt screen pixels tip it all
// the way (the result is never longer than 1).
inline constexpr float kDragForFullTilt = 200;
glm::vec2 dragTilt(glm::vec2 from, glm::vec2 to);

// Where the engine's screen lies in the window.
struct ScreenMapping {
    glm::vec2 windowPoints{1280, 800};  // the window's size in the units of mouse events
    glm::vec2 outputPixels{1280, 800};  // the renderer's size in pixels
    glm::ivec2 screen{1280, 800};       // the engine's screen
    // The letterboxed rectangle in output pixels (x, y from the top-left, w, h).
    glm::vec4 viewport() const;
    // Output pixels (top-left origin) to engine screen pixels (bottom-left origin).
    glm::vec2 toScreen(glm::vec2 outputPixel) const;
};

class SdlInput {
public:
    SdlInput();
    ~SdlInput();
    SdlInput(const SdlInput&) = delete;
    SdlInput& operator=(const SdlInput&) = delete;

    void setMapping(const ScreenMapping& m) { mapping_ = m; }
    const ScreenMapping& mapping() const { return mapping_; }
    // Opens the first accelerometer, if the device has one.
    void openSensor();
    bool hasSensor() const { return sensor_ != nullptr; }
    // A motion sensor SDL does not know (engine/platform/MotionSensor.h), read
    // when SDL has none; until it gives a reading, keys and the mouse tilt.
    void setMotionSensor(MotionSensor* sensor) { motion_ = sensor; }

    // Turns one event into the engine's input; `pointerTaken` = the overlay has the mouse.
    void handle(const SDL_Event& event, Input& input, bool pointerTaken = false);
    // After the events of a frame: queues the last move of each finger and updates the tilt.
    void endOfEvents(Input& input, float seconds);

private:
    void down(int finger, glm::vec2 at, Input& input);
    void up(int finger, glm::vec2 at, Input& input);
    void flushMove(int finger, Input& input);
    int fingerFor(SDL_TouchID touch, SDL_FingerID finger, bool create);
    void cancelAll(Input& input);

    ScreenMapping mapping_;
    bool mouseDown_ = false;
    glm::vec2 mousePressedAt_{0}, mouseAt_{0};  // engine screen pixels, for the drag's tilt
    std::map<std::pair<SDL_TouchID, SDL_FingerID>, int> fingers_;
    std::map<int, glm::vec2> pendingMoves_;
    bool left_ = false, right_ = false, upKey_ = false, downKey_ = false;
    KeyTilt keyTilt_;
    SDL_Sensor* sensor_ = nullptr;
    MotionSensor* motion_ = nullptr;
};

// The engine's name for a key ("escape" for escape and the back key, "p", "left"...); empty if it has none.
std::string keyName(SDL_Keycode key);

}  // namespace engine::sdl
