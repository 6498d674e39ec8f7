#pragma once
// What drives the engine: headless for tests and scripts, SDL on the desktop.
namespace engine {

class Engine;
class Input;
class AudioOutput;

class Backend {
public:
    virtual ~Backend() = default;
    // Feeds this frame's touches, keys and tilt into the input service.
    virtual void pollInput(Input& input) = 0;
    // Draws the frame (and the immediate-mode overlay, where there is one).
    virtual void render(Engine& /*engine*/) {}
    virtual AudioOutput* audioOutput() { return nullptr; }
};

}  // namespace engine
