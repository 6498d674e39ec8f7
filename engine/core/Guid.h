#pragma once
#include <string>

namespace engine {
// A new random (version 4) GUID as 36 lower-case characters, 8-4-4-4-12.
std::string newGuid();
}  // namespace engine
