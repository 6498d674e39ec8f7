/*
 * Receives messages that Java sends to the game and queues them on the channel of the running
 * engine. registerHostMessages() binds sendMessage() to the player class; a HostMessageTarget sets
 * the shared target pointer for as long as it lives. targetMutex guards that pointer, since
 * messages can arrive on other threads than the game's.
 */
#include "engine/platform/jni/HostMessages.h"

#include <cstdio>
#include <mutex>

#include "engine/platform/jni/JniHostBridge.h"

#if defined(__ANDROID__)
#include <android/log.h>
#endif

namespace engine {

namespace {

std::mutex targetMutex;
HostChannel* target = nullptr;

void report(const std::string& line) {
#if defined(__ANDROID__)
    __android_log_print(ANDROID_LOG_WARN, "tumbletop", "%s", line.c_str());
#else
    std::fprintf(stderr, "tumbletop: %s\n", line.c_str());
#endif
}

void JNICALL sendMessage(JNIEnv* env, jclass, jstring objectName, jstring operation, jstring argument) {
    HostMessage message{fromJavaString(env, objectName), fromJavaString(env, operation), fromJavaString(env, argument)};
    // Held through post() as well: the destructor of HostMessageTarget waits for the same lock, so
    // the channel cannot be detached while a message is being queued.
    std::lock_guard lock(targetMutex);
    if (!target) {
        report("host message " + message.operation + " for '" + message.objectName +
               "' arrived with no game running: dropped");
        return;
    }
    target->post(std::move(message));
}

}  // namespace

bool registerHostMessages(JNIEnv* env, const std::string& playerClass) {
    jclass player = env->FindClass(JniHostBridge::internalName(playerClass).c_str());
    if (!player || env->ExceptionCheck()) {
        env->ExceptionClear();
        report("no host class " + playerClass + ": host messages cannot reach the game");
        return false;
    }
    static const JNINativeMethod methods[] = {
        {const_cast<char*>("sendMessage"),
         const_cast<char*>("(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V"),
         reinterpret_cast<void*>(&sendMessage)},
    };
    // RegisterNatives raises NoSuchMethodError if the class declares no matching native method; it
    // must be cleared before further JNI calls.
    const bool bound = env->RegisterNatives(player, methods, 1) == JNI_OK && !env->ExceptionCheck();
    if (!bound) {
        env->ExceptionClear();
        report(playerClass + " has no native sendMessage(String, String, String): host messages cannot reach the game");
    }
    env->DeleteLocalRef(player);
    return bound;
}

// There is one slot, so a new target replaces the previous one.
HostMessageTarget::HostMessageTarget(HostChannel& channel) {
    std::lock_guard lock(targetMutex);
    target = &channel;
}

HostMessageTarget::~HostMessageTarget() {
    std::lock_guard lock(targetMutex);
    target = nullptr;
}

}  // namespace engine
