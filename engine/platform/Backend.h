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
    // Whether the last render() changed what the screen shows (a window skips unchanged frames).
    virtual bool frameChanged() const { return true; }
    virtual AudioOutput* audioOutput() { return nullptr; }
};

}  // namespace engine
