// The game on an Android device: SDL's activity loads this library ("main")
// and calls SDL_main on its own thread. Built only with TUMBLETOP_ANDROID
// (android/app/build.gradle); the desktop's entry is main.cpp.
#include <SDL.h>
#include <SDL_system.h>

#include <memory>

#include "app/GameRegistry.h"
#include "engine/backend/sdl/DeviceLanguage.h"
#include "engine/backend/sdl/SdlApp.h"
#include "engine/core/Engine.h"
#include "engine/platform/jni/AndroidEntry.h"
#include "engine/platform/jni/HostMessages.h"
#include "engine/platform/jni/JniHostBridge.h"

extern "C" int SDL_main(int, char**) {
    SDL_DisplayMode mode{};
    SDL_GetDesktopDisplayMode(0, &mode);

    engine::EngineConfig config;
    config.screenWidth = mode.w;
    config.screenHeight = mode.h;
    config.dataDir = SDL_AndroidGetInternalStoragePath();
    // The packaged data is read from the installed package itself (engine/resources reads its zip).
    config.assetRoots = {"assets"};
    config.systemLanguage = engine::sdl::deviceLanguage();

    auto engine = std::make_unique<engine::Engine>(config);
    engine->platform().isAndroid = true;
    JNIEnv* env = static_cast<JNIEnv*>(SDL_AndroidGetJNIEnv());
    jobject activity = static_cast<jobject>(SDL_AndroidGetActivity());
    jclass contextType = env->GetObjectClass(activity);
    jmethodID sourceDir = env->GetMethodID(contextType, "getPackageResourcePath", "()Ljava/lang/String;");
    engine->platform().applicationPackagePath =
        engine::fromJavaString(env, static_cast<jstring>(env->CallObjectMethod(activity, sourceDir)));
    env->DeleteLocalRef(activity);

    auto bridge = std::make_shared<engine::JniHostBridge>(engine::androidJavaVm());
    bridge->useClassLoader(engine::androidClassLoader());
    engine->provide<engine::HostBridge>(bridge);
    engine::HostMessageTarget messages(engine->hostMessages());

    tumbletop::registerAllScenes(*engine);
    engine->loadScene("FirstScene");
    engine->applyPendingSceneLoad();
    engine::sdl::DesktopOptions window;
    window.fullscreen = true;
    window.width = mode.w;
    window.height = mode.h;
    const int code = engine::sdl::runDesktop(*engine, window);
    engine->shutdown();
    return code;
}
