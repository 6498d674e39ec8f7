/*
 * Lets code reach a component's functions and state by string. typeInfoOf() builds a type's table
 * on first use and passes a TypeBuilder to its describe(), which fills in wrappers that take a
 * plain Component. The wrappers cast down to T without a check, so a table may only be used with
 * components of that type or of a class derived from it.
 */
#pragma once
// One table per component type: its name, its named operations and the
// state it publishes. Buttons, routines and delayed calls started by name,
// messages, the host's answers and the script driver all go through it.
//
//   static void describe(engine::TypeBuilder<Game1_Differences>& t) {
//       t.op("openWinLayer", &Game1_Differences::openWinLayer);
//       t.field("STOP_GAME", &Game1_Differences::STOP_GAME);
//   }
#include <cxxabi.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Arg.h"
#include "engine/core/Json.h"
#include "engine/core/Routine.h"

namespace engine {

class Component;

// TypeBuilder sets either call or routine, as isRoutine tells, and leaves the other empty. The Arg
// has to hold the type named by kind, because the wrapper takes it out with std::get.
struct Operation {
    std::string name;
    ArgKind kind = ArgKind::None;
    bool isRoutine = false;
    std::function<void(Component&, const Arg&)> call;       // plain operations
    std::function<Routine(Component&, const Arg&)> routine;  // timed routines
};

struct PublishedField {
    std::string name;
    std::function<nlohmann::json(const Component&)> read;
};

struct TypeInfo {
    std::string name;
    std::vector<Operation> operations;
    std::vector<PublishedField> fields;

    // Null means that the type has no such operation. The pointer aims into the vector and holds
    // while that stays unchanged.
    const Operation* findOperation(std::string_view op) const {
        for (const auto& o : operations)
            if (o.name == op) return &o;
        return nullptr;
    }
};

namespace detail {
std::string shortTypeName(const char* mangled);

// References and const are stripped first, so a const std::string& parameter counts as String.
template <class A>
constexpr ArgKind argKindOf() {
    using T = std::remove_cvref_t<A>;
    if constexpr (std::is_same_v<T, int>) return ArgKind::Int;
    else if constexpr (std::is_same_v<T, float>) return ArgKind::Float;
    else if constexpr (std::is_same_v<T, bool>) return ArgKind::Bool;
    else if constexpr (std::is_same_v<T, std::string>) return ArgKind::String;
    else static_assert(sizeof(T) == 0, "operations take no argument or one int, float, bool or string");
}
}  // namespace detail

template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    void name(std::string n) { info_.name = std::move(n); }

    // C is deduced apart from T, because a function inherited from a base has that base in its
    // pointer type. A result other than Routine is dropped.
    template <class C, class R>
        requires std::is_base_of_v<C, T>
    void op(std::string name, R (C::*fn)()) {
        Operation o{std::move(name), ArgKind::None, std::is_same_v<R, Routine>, {}, {}};
        if constexpr (std::is_same_v<R, Routine>)
            o.routine = [fn](Component& c, const Arg&) { return (static_cast<T&>(c).*fn)(); };
        else
            o.call = [fn](Component& c, const Arg&) { (static_cast<T&>(c).*fn)(); };
        add(std::move(o));
    }

    template <class C, class R, class A>
        requires std::is_base_of_v<C, T>
    void op(std::string name, R (C::*fn)(A)) {
        using V = std::remove_cvref_t<A>;
        Operation o{std::move(name), detail::argKindOf<A>(), std::is_same_v<R, Routine>, {}, {}};
        if constexpr (std::is_same_v<R, Routine>)
            o.routine = [fn](Component& c, const Arg& a) { return (static_cast<T&>(c).*fn)(std::get<V>(a)); };
        else
            o.call = [fn](Component& c, const Arg& a) { (static_cast<T&>(c).*fn)(std::get<V>(a)); };
        add(std::move(o));
    }

    // Publishes a data member (anything nlohmann::json can hold, Refs, colours, vectors).
    template <class C, class M>
        requires std::is_base_of_v<C, T>
    void field(std::string name, M C::*member) {
        // Captures the member pointer, not a value, so each read sees the component's current
        // state.
        info_.fields.push_back({std::move(name), [member](const Component& c) {
                                    return toJson(static_cast<const T&>(c).*member);
                                }});
    }

    // Publishes a computed value.
    template <class F>
    void property(std::string name, F read) {
        info_.fields.push_back({std::move(name), [read](const Component& c) {
                                    return toJson(read(static_cast<const T&>(c)));
                                }});
    }

    // Takes over the operations and fields of a described base component.
    template <class B>
    void inherit() {
        // Call this before the type's own op() lines: in add() the later entry wins, so inheriting
        // last would put the base's operations back. The base's name is dropped with the scratch
        // table.
        TypeInfo base;
        TypeBuilder<B> b(base);
        B::describe(b);
        for (auto& o : base.operations) add(std::move(o));
        for (auto& f : base.fields) info_.fields.push_back(std::move(f));
    }

private:
    // Keeps operation names unique: a repeated name replaces the earlier entry in its place.
    void add(Operation o) {
        for (auto& existing : info_.operations)
            if (existing.name == o.name) {
                existing = std::move(o);
                return;
            }
        info_.operations.push_back(std::move(o));
    }
    TypeInfo& info_;
};

// The class name is set first, so describe() may override it. If describe() does not accept a
// builder of T, as when it is inherited and takes the base's builder, the table holds just the
// name.
template <class T>
const TypeInfo& typeInfoOf() {
    static const TypeInfo info = [] {
        TypeInfo i;
        i.name = detail::shortTypeName(typeid(T).name());
        TypeBuilder<T> b(i);
        if constexpr (requires { T::describe(b); }) T::describe(b);
        return i;
    }();
    return info;
}

}  // namespace engine
