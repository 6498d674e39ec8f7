#pragma once
// What the game may ask of the device it runs on.
#include <functional>
#include <string>

namespace engine {

struct Screen {
    int width = 1280;
    int height = 800;
    float dpi = 160;
};

// A moment on the device's wall clock, in its time zone.
struct LocalDateTime {
    int year = 1970, month = 1, day = 1;   // month 1..12
    int hour = 0, minute = 0, second = 0;  // 24-hour clock
};
LocalDateTime systemLocalNow();

// The device's photo folder on Android, where the gallery looks for pictures.
inline constexpr const char* kAndroidPhotoFolder = "/mnt/sdcard/DCIM/Lumora/";

struct Platform {
    Screen screen;
    bool isAndroid = false;
    // The device's language as a plain English name ("Spanish", "Chinese").
    std::string systemLanguage = "Chinese";
    // Folder of packaged read-only data (a URL on Android).
    std::string packagedDataPath;
    // Path of the installed application package (Android only).
    std::string applicationPackagePath;
    // The application's own data folder (empty: nothing is kept on disk).
    std::string persistentDataPath;
    // Where pictures the child saves are put for the device's photo gallery:
    // kAndroidPhotoFolder on Android, the user's pictures folder on the desktop,
    // a folder under the data folder in headless runs and tests.
    std::string galleryPath;
    // Whether the app's window is on the screen (not minimised, not in the
    // background), and the real time (Time::realtimeSinceStartup) it last came back.
    bool windowShown = true;
    double shownSince = 0;
    // The local date and time now; tests put a fixed clock here.
    std::function<LocalDateTime()> localNow = systemLocalNow;
};

}  // namespace engine
