#pragma once
// The device's language as the plain English name the game compares with
// ("Spanish", "Chinese"), from the locales the system prefers, most wanted
// first ("es_ES", "pt-BR", "zh"). Plain C++: the backend reads the locales.
#include <string>
#include <vector>

namespace engine {

// "Unknown" when the list is empty or its first language has no name here.
std::string systemLanguageFromLocales(const std::vector<std::string>& locales);

}  // namespace engine
