// The game on an Android device: SDL's activity loads SDL2 and this library
// ("main") and calls SDL_main on its own thread. Built only with
// TUMBLETOP_ANDROID (android/app/build.gradle); the desktop's entry is
// main.cpp. Both take the one start path (app/StartPath.h).
#include <SDL.h>
#include <SDL_system.h>

#include <memory>
#include <string>

#include "app/SdlStartDevice.h"
#include "app/StartPath.h"
#include "engine/backend/sdl/DeviceLanguage.h"
#include "engine/core/Engine.h"
#include "engine/platform/jni/AndroidEntry.h"
#include "engine/platform/jni/HostMessages.h"
#include "engine/platform/jni/JniHostBridge.h"

namespace {

// The installed package's path (an APK is a zip archive), from the activity.
std::string packagePath() {
    JNIEnv* env = static_cast<JNIEnv*>(SDL_AndroidGetJNIEnv());
    jobject activity = static_cast<jobject>(SDL_AndroidGetActivity());
    if (!env || !activity) return {};
    jclass contextType = env->GetObjectClass(activity);
    jmethodID sourceDir = env->GetMethodID(contextType, "getPackageResourcePath", "()Ljava/lang/String;");
    std::string path;
    if (sourceDir) path = engine::fromJavaString(env, static_cast<jstring>(env->CallObjectMethod(activity, sourceDir)));
    if (env->ExceptionCheck()) env->ExceptionClear();
    env->DeleteLocalRef(contextType);
    env->DeleteLocalRef(activity);
    return path;
}

}  // namespace

extern "C" int SDL_main(int, char**) {
    tumbletop::StartPlace place;
    const char* internal = SDL_AndroidGetInternalStoragePath();
    place.dataFolder = internal ? internal : "";
    place.systemLanguage = engine::sdl::deviceLanguage();
    place.isAndroid = true;
    // Paintings reach the photo folder through the host's media store (engine/platform/HostMediaStore.h).
    place.galleryFolder = engine::kAndroidPhotoFolder;
    place.packagePath = packagePath();
    // Files and fonts are opened by path: the package's data is copied out of it once per version.
    place.unpackPackage = true;
    auto bridge = std::make_shared<engine::JniHostBridge>(engine::androidJavaVm());
    bridge->useClassLoader(engine::androidClassLoader());
    place.host = bridge;

    engine::sdl::DesktopOptions window;
    window.fullscreen = true;  // the phone's whole screen; its size is read from the window once open
    tumbletop::SdlStartDevice device(place, window);
    auto engine = tumbletop::startEngine(device, engine::EngineConfig{});
    if (!engine) return 1;
    engine::HostMessageTarget messages(engine->hostMessages());
    engine->loadScene("FirstScene");
    engine->applyPendingSceneLoad();
    const int code = device.run(*engine);
    engine->shutdown();
    return code;
}
