#pragma once
// Messages from the host application (another thread on a device) to a
// named scene object. Queued here and delivered on the main thread between
// frames, so nothing in the game needs a lock.
#include <deque>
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
        std::lock_guard lock(mutex_);
        queue_.push_back(std::move(message));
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
};

}  // namespace engine
