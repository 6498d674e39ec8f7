#pragma once
// Turns the engine's touches into three class-level events (finger down,
// move, up), so a game reacts to fingers without polling input. One active
// dispatcher per scene whose game listens; a second would raise every event
// twice.
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace tumbletop {

// The event data: element 0 the touch position in screen pixels (origin
// bottom-left), element 1 the finger id. One instance is shared by every
// touch of a frame, so a handler copies what it needs before it returns.
struct TouchData {
    glm::vec2 position{0};
    int fingerId = 0;
};

// Subscribers pass a method `void OnTouchBegin(const TouchData&)`.
using OnClickEvent = engine::Event<const TouchData&>;

class TouchScript : public engine::ComponentOf<TouchScript> {
public:
    static OnClickEvent OnTouchBegin;
    static OnClickEvent OnTouchMove;
    static OnClickEvent OnTouchEnd;

    // A new process: no handlers.
    static void resetClassState();

protected:
    void update() override;
    bool animating() const override { return false; }  // passes touches on

private:
    TouchData sendObject_;
};

}  // namespace tumbletop
