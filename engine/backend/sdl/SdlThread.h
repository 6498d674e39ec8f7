#pragma once
// Work on a thread of its own, started through SDL: on the phone, SDL makes
// its threads known to the Java side, so they may read the app's files and
// open the sound device as SDL's own threads do.
//
// Whoever starts a thread joins it (joinThread) before closing anything the
// thread uses: a font library closed under a thread still opening a face
// loses what the thread made (a leak, or worse).
#include <SDL.h>

#include <functional>
#include <memory>
#include <string_view>
#include <utility>

namespace engine::sdl {

// The running thread (wait for it with joinThread), or null when none could be started.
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

// A named step of threaded work or of its shutdown ("text font: opening",
// "joining text-font"). Nothing happens there in the game; a test's hook sees
// each one on the thread that reaches it, and may hold that thread there to
// show what shutdown does with work caught halfway.
void checkpoint(std::string_view step);
// Installs the hook (an empty one removes it). Not for the game.
void setCheckpointHook(std::function<void(std::string_view step)> hook);

// Waits for the thread (null: none) and forgets it.
void joinThread(SDL_Thread*& thread, std::string_view name);

}  // namespace engine::sdl
