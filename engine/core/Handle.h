#pragma once
// Generational handles: a Ref<T> names a slot and the generation it saw.
// When the target dies the slot's generation moves on, so every Ref to it
// reads as empty from then on, even if the slot is reused.
#include <cstdint>
#include <cstdlib>
#include <typeinfo>
#include <type_traits>
#include <vector>

namespace engine {

class Handled;

namespace detail {
class HandleTable {
public:
    static HandleTable& instance();
    std::uint32_t acquire(Handled* target);
    void release(std::uint32_t slot);
    Handled* resolve(std::uint32_t slot, std::uint32_t generation) const {
        if (slot >= slots_.size()) return nullptr;
        const Slot& s = slots_[slot];
        return s.generation == generation ? s.target : nullptr;
    }
    std::uint32_t generation(std::uint32_t slot) const { return slots_[slot].generation; }

private:
    struct Slot {
        Handled* target = nullptr;
        std::uint32_t generation = 1;
    };
    std::vector<Slot> slots_;
    std::vector<std::uint32_t> free_;
};
[[noreturn]] void emptyRefDereferenced(const char* typeName);
}  // namespace detail

// Base of everything a Ref can point at (scene objects and components).
class Handled {
public:
    Handled() : slot_(detail::HandleTable::instance().acquire(this)),
                generation_(detail::HandleTable::instance().generation(slot_)) {}
    ~Handled() { detail::HandleTable::instance().release(slot_); }
    Handled(const Handled&) = delete;
    Handled& operator=(const Handled&) = delete;

    std::uint32_t handleSlot() const { return slot_; }
    std::uint32_t handleGeneration() const { return generation_; }

private:
    std::uint32_t slot_;
    std::uint32_t generation_;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) {
        if (target) {
            slot_ = target->handleSlot();
            generation_ = target->handleGeneration();
        }
    }
    Ref(T& target) : Ref(&target) {}
    template <class U>
        requires(std::is_convertible_v<U*, T*> && !std::is_same_v<U, T>)
    Ref(const Ref<U>& other) : Ref(other.get()) {}

    T* get() const {
        if (generation_ == 0) return nullptr;
        return static_cast<T*>(detail::HandleTable::instance().resolve(slot_, generation_));
    }
    T* operator->() const {
        T* p = get();
        if (!p) detail::emptyRefDereferenced(typeid(T).name());
        return p;
    }
    T& operator*() const { return *operator->(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& other) const { return get() == other.get(); }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }
    void reset() { slot_ = 0; generation_ = 0; }

private:
    std::uint32_t slot_ = 0;
    std::uint32_t generation_ = 0;  // 0 is never a live generation
};

}  // namespace engine
