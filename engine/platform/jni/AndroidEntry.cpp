#include "engine/platform/jni/AndroidEntry.h"

#include "engine/platform/HostBridge.h"
#include "engine/platform/jni/HostMessages.h"
#include "engine/platform/jni/JniHostBridge.h"

namespace engine {

namespace {
JavaVM* loadedBy = nullptr;
jobject applicationLoader = nullptr;
}  // namespace

JavaVM* androidJavaVm() {
    return loadedBy;
}

jobject androidClassLoader() {
    return applicationLoader;
}

}  // namespace engine

#if defined(__ANDROID__)
// Java's System.loadLibrary runs this on a thread that sees the application's
// classes: bind the host's messages and keep its class loader for later.
extern "C" JNIEXPORT jint JNI_OnLoad(JavaVM* vm, void*) {
    JNIEnv* env = nullptr;
    if (vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) != JNI_OK) return JNI_ERR;
    engine::loadedBy = vm;
    engine::registerHostMessages(env);
    jclass player = env->FindClass(engine::JniHostBridge::internalName(engine::kHostPlayerClass).c_str());
    if (player) {
        jclass classType = env->FindClass("java/lang/Class");
        jmethodID getClassLoader = env->GetMethodID(classType, "getClassLoader", "()Ljava/lang/ClassLoader;");
        jobject loader = env->CallObjectMethod(player, getClassLoader);
        if (loader) engine::applicationLoader = env->NewGlobalRef(loader);
    }
    env->ExceptionClear();
    return JNI_VERSION_1_6;
}
#endif
