#pragma once
// The device's language from the locales SDL reports (no video needed), for
// every program that starts the engine on SDL: the desktop game, the phone's
// entry point and the monkey.
#include <SDL.h>

#include <string>
#include <vector>

#include "engine/platform/SystemLanguage.h"

namespace engine::sdl {

inline std::string deviceLanguage() {
    std::vector<std::string> locales;
    if (SDL_Locale* list = SDL_GetPreferredLocales()) {
        for (SDL_Locale* l = list; l->language; ++l) locales.emplace_back(l->language);
        SDL_free(list);
    }
    return systemLanguageFromLocales(locales);
}

}  // namespace engine::sdl
