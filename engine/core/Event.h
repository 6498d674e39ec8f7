#pragma once
// A class-level event with ordered handlers. A component adds and removes
// its own member function; removing takes the last matching entry, adding
// twice calls twice. Raising walks a snapshot: a handler added meanwhile is
// called from the next raise, one removed is not called again. Handlers of a
// component that has died are skipped.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <vector>

#include "engine/core/Handle.h"

namespace engine {

template <class... Args>
class Event {
public:
    template <class T>
    void add(T* owner, void (T::*method)(Args...)) {
        Ref<T> ref(owner);
        handlers_.push_back({++nextId_, owner, key(method), [ref, method](Args... a) {
                                 if (T* t = ref.get()) (t->*method)(a...);
                             }});
    }
    template <class T>
    void remove(T* owner, void (T::*method)(Args...)) {
        auto k = key(method);
        for (auto it = handlers_.rbegin(); it != handlers_.rend(); ++it)
            if (it->owner == owner && it->method == k) {
                handlers_.erase(std::next(it).base());
                return;
            }
    }
    void raise(Args... args) const {
        auto snapshot = handlers_;
        for (auto& h : snapshot)
            if (contains(h.id)) h.fn(args...);
    }
    std::size_t count() const { return handlers_.size(); }
    void clear() { handlers_.clear(); }

private:
    using Key = std::array<std::byte, 2 * sizeof(void*)>;
    template <class M>
    static Key key(M method) {
        static_assert(sizeof(M) <= sizeof(Key));
        Key k{};
        std::memcpy(k.data(), &method, sizeof(M));
        return k;
    }
    bool contains(std::uint64_t id) const {
        for (const auto& h : handlers_)
            if (h.id == id) return true;
        return false;
    }
    struct Handler {
        std::uint64_t id;
        const void* owner;
        Key method;
        std::function<void(Args...)> fn;
    };
    std::vector<Handler> handlers_;
    std::uint64_t nextId_ = 0;
};

}  // namespace engine
