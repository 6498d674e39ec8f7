#pragma once
// The one argument a named operation may take: none, int, float, bool or text.
#include <optional>
#include <string>
#include <variant>

namespace engine {

using Arg = std::variant<std::monostate, int, float, bool, std::string>;

enum class ArgKind { None, Int, Float, Bool, String };

const char* argKindName(ArgKind kind);
std::string argToString(const Arg& arg);

// Converts between kinds (text is parsed); nullopt when the value does not fit.
std::optional<Arg> convertArg(const Arg& value, ArgKind kind);

}  // namespace engine
