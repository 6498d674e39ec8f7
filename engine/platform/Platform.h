#pragma once
// What the game may ask of the device it runs on.
#include <string>

namespace engine {

struct Screen {
    int width = 1280;
    int height = 800;
    float dpi = 160;
};

struct Platform {
    Screen screen;
    bool isAndroid = false;
    // The device's language as a plain English name ("Spanish", "Chinese").
    std::string systemLanguage = "Chinese";
    // Folder of packaged read-only data (a URL on Android).
    std::string packagedDataPath;
    // Path of the installed application package (Android only).
    std::string applicationPackagePath;
};

}  // namespace engine
