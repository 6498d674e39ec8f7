#pragma once
// The host's messages to the game over JNI: the player class's
//     public static native void sendMessage(String objectName, String operation, String argument);
// may be called from any Java thread. Each message is queued on the channel
// of the engine attached at that moment and delivered on the game's thread
// between frames; with no engine attached (before start-up, after the
// engine stopped) it is dropped with one log line.
#include <jni.h>

#include <string>

#include "engine/core/HostChannel.h"
#include "engine/platform/HostBridge.h"

namespace engine {

// Binds sendMessage of `playerClass` to the game; false (and a pending Java
// exception cleared and logged) when the class or method is missing.
bool registerHostMessages(JNIEnv* env, const std::string& playerClass = kHostPlayerClass);

// While it lives, host messages go to `channel`.
class HostMessageTarget {
public:
    explicit HostMessageTarget(HostChannel& channel);
    ~HostMessageTarget();
    HostMessageTarget(const HostMessageTarget&) = delete;
    HostMessageTarget& operator=(const HostMessageTarget&) = delete;
};

}  // namespace engine
