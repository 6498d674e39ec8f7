#pragma once
// Ordered handlers with no argument: a button's click, a pointer press.
// Raising walks a snapshot, so a handler may add or remove handlers: one added
// is called from the next raise, one removed is not called again, even later
// in the same raise.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Arg.h"
#include "engine/core/Handle.h"

namespace engine {

class Component;

class Signal {
public:
    using Id = std::uint64_t;
    Id add(std::function<void()> handler) {
        handlers_.push_back({++nextId_, std::move(handler)});
        return nextId_;
    }
    // Calls a named operation of a component (skipped once it is gone).
    Id addCall(Component& target, std::string operation, Arg arg = {});
    void remove(Id id) {
        std::erase_if(handlers_, [id](const Entry& e) { return e.id == id; });
    }
    void removeAll() { handlers_.clear(); }
    std::size_t count() const { return handlers_.size(); }
    void raise() const {
        auto snapshot = handlers_;
        for (auto& e : snapshot)
            if (contains(e.id)) e.fn();
    }

private:
    bool contains(Id id) const {
        return std::any_of(handlers_.begin(), handlers_.end(), [id](const Entry& e) { return e.id == id; });
    }
    struct Entry {
        Id id;
        std::function<void()> fn;
    };
    std::vector<Entry> handlers_;
    Id nextId_ = 0;
};

}  // namespace engine
