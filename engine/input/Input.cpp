/*
 * Turns queued touch and key events into the state of one frame. beginFrame() first retires ended
 * touches and stills the others, then applies at most one event per finger and keeps the rest in
 * order. Down, move and up queued together thus show as Began, Moved and Ended over three frames.
 */
#include "engine/input/Input.h"

#include <algorithm>

namespace engine {

const char* touchPhaseName(TouchPhase phase) {
    switch (phase) {
        case TouchPhase::Began: return "began";
        case TouchPhase::Moved: return "moved";
        case TouchPhase::Stationary: return "stationary";
        case TouchPhase::Ended: return "ended";
        case TouchPhase::Canceled: return "cancelled";
    }
    return "?";
}

Touch* Input::findTouch(int fingerId) {
    for (auto& t : touches_)
        if (t.fingerId == fingerId) return &t;
    return nullptr;
}

void Input::beginFrame() {
    // Last frame's ended touches are gone; the rest are still unless they move.
    std::erase_if(touches_, [](const Touch& t) {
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
        if (changed.count(e.fingerId)) {
            later.push_back(e);  // a second change of the same finger waits a frame
            continue;
        }
        Touch* t = findTouch(e.fingerId);
        switch (e.kind) {
            case Ev::Down:
                // Here continue goes on with the while loop, so an ignored event does not use up
                // the finger's one change for this frame.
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
                // The event carries no position, so the touch keeps its last one.
                t->phase = TouchPhase::Canceled;
                break;
        }
        changed.insert(e.fingerId);
    }
    // The queue is empty by now; the events held back become its content for the next frame.
    queue_.swap(later);

    // A key pressed and released between two frames still counts as pressed for one frame, but not
    // as held.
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
