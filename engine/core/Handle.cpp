/*
 * Slot bookkeeping behind Ref: freed slots are reused last in, first out, and release, not
 * acquire, moves the generation on.
 */
#include "engine/core/Handle.h"

#include <cstdio>
#include <typeinfo>

namespace engine::detail {

HandleTable& HandleTable::instance() {
    static HandleTable table;
    return table;
}

std::uint32_t HandleTable::acquire(Handled* target) {
    if (!free_.empty()) {
        std::uint32_t slot = free_.back();
        free_.pop_back();
        slots_[slot].target = target;
        return slot;
    }
    slots_.push_back(Slot{target, 1});
    return static_cast<std::uint32_t>(slots_.size() - 1);
}

void HandleTable::release(std::uint32_t slot) {
    Slot& s = slots_[slot];
    s.target = nullptr;
    // Generation 0 marks an empty Ref, so a counter wrapping from 4294967295 goes to 1; at 0,
    // Ref::get would return null for a live target.
    if (++s.generation == 0) s.generation = 1;
    free_.push_back(slot);
}

void emptyRefDereferenced(const char* typeName) {
    std::fprintf(stderr, "fatal: an empty Ref<%s> was dereferenced (its target was never set or was destroyed)\n",
                 typeName);
    std::abort();
}

}  // namespace engine::detail
