#pragma once
// What the Android build learns when Java loads the game's library: the
// Java VM and the application's class loader, for the game's host bridge.
#include <jni.h>

namespace engine {

// Null until the library was loaded by the Java VM (always null on the desktop).
JavaVM* androidJavaVm();
// A global reference to the application's class loader, or null.
jobject androidClassLoader();

}  // namespace engine
