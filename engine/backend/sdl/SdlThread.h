#pragma once
// Work on a thread of its own, started through SDL: on the phone, SDL makes
// its threads known to the Java side, so they may read the app's files and
// open the sound device as SDL's own threads do.
#include <SDL.h>

#include <functional>
#include <memory>
#include <utility>

namespace engine::sdl {

// The running thread (wait for it with SDL_WaitThread), or null when none could be started.
inline SDL_Thread* startThread(const char* name, std::function<void()> work) {
    auto job = std::make_unique<std::function<void()>>(std::move(work));
    SDL_Thread* thread = SDL_CreateThread(
        [](void* p) {
            const std::unique_ptr<std::function<void()>> owned(static_cast<std::function<void()>*>(p));
            (*owned)();
            return 0;
        },
        name, job.get());
    if (thread) job.release();  // the thread owns it now
    return thread;
}

}  // namespace engine::sdl
