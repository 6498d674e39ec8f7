/*
 * Turns SDL events into touches, key presses and an acceleration for the engine's Input. Each
 * event goes through handle, which maps positions through the current ScreenMapping, sends presses
 * and releases at once and holds moves back. After a frame's events, endOfEvents sends the held
 * moves and sets the acceleration from a sensor reading or, failing that, from the arrow keys and
 * mouse drag. The mouse shares the finger ids, as finger 0, so both use the same pending moves.
 */
#include "engine/backend/sdl/SdlInput.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/input/Input.h"
#include "engine/platform/MotionSensor.h"

namespace engine::sdl {

namespace {
// A tilt tips the device at most all the way.
glm::vec2 atMostOne(glm::vec2 tilt) {
    // Dividing by the length keeps the direction: (1, 1) becomes about (0.71, 0.71).
    const float length = glm::length(tilt);
    return length > 1 ? tilt / length : tilt;
}

// The min and max stop at the target, so a large step cannot overshoot. The step must not be
// negative, or the value moves away.
float approach(float value, float target, float step) {
    return value < target ? std::min(target, value + step) : std::max(target, value - step);
}
}  // namespace

// Moves each axis of the remembered tilt towards its keys' target; opposite keys cancel to 0. From
// level, right held for 0.1 s gives x = 0.25 and z of about -0.97.
glm::vec3 KeyTilt::step(bool left, bool right, bool down, bool up, float seconds) {
    const glm::vec2 target(static_cast<float>(right) - static_cast<float>(left),
                           static_cast<float>(up) - static_cast<float>(down));
    for (int axis = 0; axis < 2; ++axis) {
        // Reversing uses the ramp rate too, since the target is not 0: from -1 to +1 takes 0.8 s.
        float rate = target[axis] != 0 ? kRampPerSecond : kReturnPerSecond;
        tilt_[axis] = approach(tilt_[axis], target[axis], rate * std::max(0.0f, seconds));
    }
    // Lying flat, gravity points into the screen; tilting moves part of it into x and y.
    float z = -std::sqrt(std::max(0.0f, 1 - tilt_.x * tilt_.x - tilt_.y * tilt_.y));
    // With both axes at full tilt, 1 - 1 - 1 is negative; the clamp makes z 0 instead of NaN.
    return {tilt_, z};
}

// 100 pixels to the right give (0.5, 0); 300 would give 1.5 and are cut to 1.
glm::vec2 dragTilt(glm::vec2 from, glm::vec2 to) {
    return atMostOne((to - from) / kDragForFullTilt);
}

// The smaller ratio lets the whole screen fit. A 1280x800 screen in 1600x800 pixels has ratios
// 1.25 and 1, so it keeps its size and starts at x = 160.
glm::vec4 ScreenMapping::viewport() const {
    glm::vec2 s(static_cast<float>(screen.x), static_cast<float>(screen.y));
    if (s.x <= 0 || s.y <= 0) return {0, 0, outputPixels};
    float scale = std::min(outputPixels.x / s.x, outputPixels.y / s.y);
    glm::vec2 size = s * scale;
    return {(outputPixels - size) * 0.5f, size};
}

// Undoes the viewport's offset and scale, then flips y. Points in the bars are not clamped: with
// the bars 160 wide at scale 1, pixel x = 100 gives -60.
glm::vec2 ScreenMapping::toScreen(glm::vec2 p) const {
    glm::vec4 v = viewport();
    glm::vec2 size(v.z, v.w);
    if (size.x <= 0 || size.y <= 0) return glm::vec2(0);
    glm::vec2 local = (p - glm::vec2(v.x, v.y)) / size * glm::vec2(screen);
    return {local.x, static_cast<float>(screen.y) - local.y};
}

std::string keyName(SDL_Keycode key) {
    switch (key) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            return "escape";
        case SDLK_LEFT:
            return "left";
        case SDLK_RIGHT:
            return "right";
        case SDLK_UP:
            return "up";
        case SDLK_DOWN:
            return "down";
        case SDLK_SPACE:
            return "space";
        case SDLK_RETURN:
            return "return";
        default:
            break;
    }
    // SDL's codes for these keys are their ASCII characters, so the cast yields the name itself.
    if ((key >= SDLK_a && key <= SDLK_z) || (key >= SDLK_0 && key <= SDLK_9))
        return std::string(1, static_cast<char>(key));
    return {};
}

SdlInput::SdlInput() = default;

SdlInput::~SdlInput() {
    if (sensor_) SDL_SensorClose(sensor_);
}

void SdlInput::openSensor() {
    if (sensor_) return;
    if (!SDL_WasInit(SDL_INIT_SENSOR) && SDL_InitSubSystem(SDL_INIT_SENSOR) != 0) return;
    // A sensor that fails to open leaves sensor_ null, and the search goes on to the next one.
    for (int i = 0; i < SDL_NumSensors(); ++i)
        if (SDL_SensorGetDeviceType(i) == SDL_SENSOR_ACCEL && (sensor_ = SDL_SensorOpen(i))) return;
}

// Gives SDL's touch and finger pair a small id, kept until release or cancel. Without `create`, an
// unknown finger gives -1, as after cancelAll.
int SdlInput::fingerFor(SDL_TouchID touch, SDL_FingerID finger, bool create) {
    auto key = std::make_pair(touch, finger);
    if (auto it = fingers_.find(key); it != fingers_.end()) return it->second;
    if (!create) return -1;
    // The lowest free id, as a phone numbers its touches.
    for (int id = 0;; ++id) {
        // The held mouse is not in fingers_, so its id is checked apart: a first finger then gets
        // 1.
        bool used = (id == 0 && mouseDown_);
        for (auto& [k, v] : fingers_) used = used || v == id;
        if (!used) return fingers_[key] = id;
    }
}

void SdlInput::flushMove(int finger, Input& input) {
    if (auto it = pendingMoves_.find(finger); it != pendingMoves_.end()) {
        input.touchMove(finger, it->second);
        pendingMoves_.erase(it);
    }
}

void SdlInput::down(int finger, glm::vec2 at, Input& input) {
    // A move left under this id must go out before the press; sent at the frame's end, it would
    // drag the new touch to an old position.
    flushMove(finger, input);
    input.touchDown(finger, at);
}

void SdlInput::up(int finger, glm::vec2 at, Input& input) {
    // Left in the map, the move would be sent by endOfEvents after the touch had ended.
    pendingMoves_.erase(finger);  // the release carries the final position
    input.touchUp(finger, at);
}

// Ends held touches as cancelled and forgets the arrows, because their releases may never arrive
// once focus is gone.
void SdlInput::cancelAll(Input& input) {
    for (auto& [key, id] : fingers_) input.touchCancel(id);
    if (mouseDown_) input.touchCancel(0);
    fingers_.clear();
    pendingMoves_.clear();
    mouseDown_ = false;
    left_ = right_ = upKey_ = downKey_ = false;
}

void SdlInput::handle(const SDL_Event& e, Input& input, bool pointerTaken) {
    auto mouseAt = [&](int x, int y) {
        glm::vec2 points(static_cast<float>(x), static_cast<float>(y));
        // Mouse events count window points, which can be larger than pixels: at 2 pixels per
        // point, x = 640 becomes 1280. The max avoids dividing by zero.
        return mapping_.toScreen(points * mapping_.outputPixels / glm::max(mapping_.windowPoints, glm::vec2(1)));
    };
    // SDL gives finger positions as fractions of the window, so they need only the pixel size.
    auto fingerAt = [&](float x, float y) { return mapping_.toScreen(glm::vec2(x, y) * mapping_.outputPixels); };
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
            // Touches also arrive as mouse events; they are taken from the finger events instead.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || pointerTaken) break;
            if (mouseDown_) break;
            mouseDown_ = true;
            // Starting both at one point makes the drag's tilt begin at zero.
            mousePressedAt_ = mouseAt_ = mouseAt(e.button.x, e.button.y);
            down(0, mouseAt_, input);
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            input.setMousePosition(mouseAt(e.motion.x, e.motion.y));
            // Later motion overwrites earlier, so a frame sends one move per finger.
            if (mouseDown_) pendingMoves_[0] = mouseAt_ = mouseAt(e.motion.x, e.motion.y);
            break;
        case SDL_MOUSEBUTTONUP:
            // `pointerTaken` is not tested here, so a press already sent still gets its release
            // when the overlay takes the mouse.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !mouseDown_) break;
            mouseDown_ = false;
            up(0, mouseAt(e.button.x, e.button.y), input);
            break;
        case SDL_FINGERDOWN:
            // These are SDL's finger copies of the mouse, already handled as mouse events.
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
            down(fingerFor(e.tfinger.touchId, e.tfinger.fingerId, true), fingerAt(e.tfinger.x, e.tfinger.y), input);
            break;
        case SDL_FINGERMOTION:
            if (int id = fingerFor(e.tfinger.touchId, e.tfinger.fingerId, false); id >= 0)
                pendingMoves_[id] = fingerAt(e.tfinger.x, e.tfinger.y);
            break;
        case SDL_FINGERUP:
            if (int id = fingerFor(e.tfinger.touchId, e.tfinger.fingerId, false); id >= 0) {
                up(id, fingerAt(e.tfinger.x, e.tfinger.y), input);
                // Erased only after the release is sent; the id is then free for the next finger.
                fingers_.erase({e.tfinger.touchId, e.tfinger.fingerId});
            }
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const bool pressed = e.type == SDL_KEYDOWN;
            if (pressed && e.key.repeat) break;
            const SDL_Keycode key = e.key.keysym.sym;
            // Arrows count twice: as held keys for the tilt and, below, as named key events.
            if (key == SDLK_LEFT) left_ = pressed;
            if (key == SDLK_RIGHT) right_ = pressed;
            if (key == SDLK_UP) upKey_ = pressed;
            if (key == SDLK_DOWN) downKey_ = pressed;
            std::string name = keyName(key);
            if (name.empty()) break;
            if (pressed)
                input.keyPress(std::move(name));
            else
                input.keyRelease(std::move(name));
            break;
        }
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) cancelAll(input);
            break;
        default:
            break;
    }
}

void SdlInput::endOfEvents(Input& input, float seconds) {
    for (auto& [finger, at] : pendingMoves_) input.touchMove(finger, at);
    pendingMoves_.clear();
    float data[3] = {0, 0, 0};
    std::optional<glm::vec3> reading;
    if (sensor_ && SDL_SensorGetData(sensor_, data, 3) == 0)
        reading = glm::vec3(data[0], data[1], data[2]);
    else if (motion_)
        reading = motion_->read();
    // A device lying flat reads about (0, 0, 9.8) and becomes (0, 0, -1), as level keys do. The
    // early return leaves the key tilt where it was.
    if (reading) {
        // SDL reports m/s² with gravity pointing away from the ground; the game reads g the other way round.
        input.setAcceleration(-*reading / SDL_STANDARD_GRAVITY);
        input.setTiltFromSensor(true);
        return;
    }
    input.setTiltFromSensor(false);
    // Runs even with no key held, so that the tilt eases back to level. Only x and y are kept; z
    // is worked out again after the drag is added.
    glm::vec2 tilt(keyTilt_.step(left_, right_, downKey_, upKey_, seconds));
    if (mouseDown_) tilt = atMostOne(tilt + dragTilt(mousePressedAt_, mouseAt_));
    // Lying flat, gravity points into the screen; tilting moves part of it into x and y.
    input.setAcceleration({tilt, -std::sqrt(std::max(0.0f, 1 - glm::dot(tilt, tilt)))});
}

}  // namespace engine::sdl
