/*
 * Passes control between nested routines and the scheduler by keeping the entry's active handle on
 * the innermost coroutine.
 */
#include "engine/core/Routine.h"

#include "engine/core/RoutineScheduler.h"

namespace engine {

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
    promise_type& p = h.promise();
    if (p.parent) {
        // Back to the routine that awaited this one, in the same step.
        if (p.entry) p.entry->active = p.parent;
        return p.parent;
    }
    // The root stays suspended at its end, with its frame intact, until the scheduler destroys it.
    if (p.entry) p.entry->done = true;
    return std::noop_coroutine();
}

std::coroutine_handle<> Routine::NestedAwaiter::await_suspend(Handle parent) noexcept {
    promise_type& c = child.promise();
    // Waits inside the child must reach the same scheduler entry.
    c.entry = parent.promise().entry;
    c.parent = parent;
    if (c.entry) c.entry->active = child;
    return child;
}

void Routine::NestedAwaiter::await_resume() const {
    // An error in the child surfaces at the parent's co_await.
    if (child && child.promise().error) std::rethrow_exception(child.promise().error);
}

void wait::Awaiter::await_suspend(Routine::Handle h) const noexcept {
    RoutineEntry* e = h.promise().entry;
    if (e && e->scheduler) e->scheduler->beginWait(*e, kind, amount, routineId);
}

}  // namespace engine
