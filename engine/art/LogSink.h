#pragma once

#include <functional>
#include <string_view>

namespace engine::art {

// Where the content module reports problems. It stays a plain callback so this
// module needs no engine: the engine connects it to its log, tools to stderr.
using LogSink = std::function<void(std::string_view)>;

}  // namespace engine::art
