#include "engine/backend/sdl/SdlThread.h"

#include <atomic>
#include <mutex>
#include <string>

namespace engine::sdl {

namespace {
std::atomic<bool> hooked{false};  // the game's checkpoints cost one load
std::mutex hookMutex;
std::function<void(std::string_view)>& hookSlot() {
    static std::function<void(std::string_view)> hook;
    return hook;
}
}  // namespace

void checkpoint(std::string_view step) {
    if (!hooked.load(std::memory_order_acquire)) return;
    std::function<void(std::string_view)> hook;
    {
        std::lock_guard lock(hookMutex);
        hook = hookSlot();
    }
    if (hook) hook(step);  // outside the lock: it may hold this thread while another reaches its own
}

void setCheckpointHook(std::function<void(std::string_view step)> hook) {
    std::lock_guard lock(hookMutex);
    hooked.store(static_cast<bool>(hook), std::memory_order_release);
    hookSlot() = std::move(hook);
}

void joinThread(SDL_Thread*& thread, std::string_view name) {
    if (!thread) return;
    checkpoint("joining " + std::string(name));
    SDL_WaitThread(thread, nullptr);
    thread = nullptr;
}

}  // namespace engine::sdl
