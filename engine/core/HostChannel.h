#pragma once
// Messages from the host application (another thread on a device) to a
// named scene object. Queued here and delivered on the main thread between
// frames, so nothing in the game needs a lock.
#include <deque>
#include <functional>
#include <mutex>
#include <string>

namespace engine {

struct HostMessage {
    std::string objectName;
    std::string operation;
    std::string argument;
};

class HostChannel {
public:
    void post(HostMessage message) {
        std::function<void()> wake;
        {
            std::lock_guard lock(mutex_);
            queue_.push_back(std::move(message));
            wake = wakeUp_;
        }
        if (wake) wake();
    }
    bool pending() {
        std::lock_guard lock(mutex_);
        return !queue_.empty();
    }
    // Called on every post, from the posting thread: a window sleeping on a
    // still screen wakes to deliver the message.
    void setWakeUp(std::function<void()> wakeUp) {
        std::lock_guard lock(mutex_);
        wakeUp_ = std::move(wakeUp);
    }
    std::deque<HostMessage> take() {
        std::lock_guard lock(mutex_);
        std::deque<HostMessage> out;
        out.swap(queue_);
        return out;
    }

private:
    std::mutex mutex_;
    std::deque<HostMessage> queue_;
    std::function<void()> wakeUp_;
};

}  // namespace engine
