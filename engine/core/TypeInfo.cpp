/*
 * Turns a mangled type name into a short readable one, keeping the raw name if demangling fails.
 */
#include "engine/core/TypeInfo.h"

#include <cstdlib>

namespace engine::detail {

std::string shortTypeName(const char* mangled) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string full = (status == 0 && demangled) ? demangled : mangled;
    std::free(demangled);
    // Drop namespaces: the dump shows "Text", not "engine::Text".
    std::size_t depth = 0, cut = 0;
    // Only a :: outside template brackets cuts: engine::Ref<engine::Text> gives Ref<engine::Text>.
    for (std::size_t i = 0; i < full.size(); ++i) {
        if (full[i] == '<') ++depth;
        else if (full[i] == '>') --depth;
        else if (depth == 0 && full[i] == ':' && i + 1 < full.size() && full[i + 1] == ':') cut = i + 2;
    }
    return full.substr(cut);
}

}  // namespace engine::detail
