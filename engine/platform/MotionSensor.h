#pragma once
// A device's accelerometer that the window system does not report (the
// browser's motion events), given to the engine as a service
// (engine.provide<MotionSensor>) and read by the window's input once a frame.
#include <optional>

#include <glm/vec3.hpp>

namespace engine {

class MotionSensor {
public:
    virtual ~MotionSensor() = default;
    // The latest reading in m/s² on the screen's axes (x right, y up), with
    // gravity pointing away from the ground as SDL's sensors report it: lying
    // flat, (0, 0, +9.8). None until the device has given a reading.
    virtual std::optional<glm::vec3> read() = 0;
};

}  // namespace engine
