#pragma once
// The host bridge over the Java Native Interface: the game's calls reach
// the Android host's Java classes and objects by name.
//
// Every class and object handed to the game is a JNI global reference,
// released exactly once by release() (or when the bridge goes). A Java
// exception thrown by a call is cleared, logged and raised as HostError, so
// the game's catch-all around host calls stays the only error path.
// Signatures follow HostBridge's rules: a string argument is a
// java.lang.String, an object argument its handle's class, an object result
// the class the caller names. Static fields are read through reflection,
// since the game does not know their declared types.
//
// Call it from one thread (the game's); JNI references are per thread.
#include <jni.h>

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/platform/HostBridge.h"

namespace engine {

class JniHostBridge : public HostBridge {
public:
    // Where failures are reported (one line each); the default writes to stderr.
    using LogSink = std::function<void(const std::string&)>;

    explicit JniHostBridge(JavaVM* vm, LogSink log = {});
    ~JniHostBridge() override;
    JniHostBridge(const JniHostBridge&) = delete;
    JniHostBridge& operator=(const JniHostBridge&) = delete;

    HostObject openClass(const std::string& className) override;
    HostObject getStaticObject(const HostObject& classOrObject, const std::string& field) override;
    std::string getStaticString(const HostObject& classOrObject, const std::string& field) override;
    void callStatic(const HostObject& classOrObject, const std::string& method, const HostArgs& args) override;
    void callInstance(const HostObject& object, const std::string& method, const HostArgs& args) override;
    HostObject callStaticObject(const HostObject& classOrObject, const std::string& method, const HostArgs& args,
                                const std::string& resultClass) override;
    HostObject callInstanceObject(const HostObject& object, const std::string& method, const HostArgs& args,
                                  const std::string& resultClass) override;
    HostObject construct(const std::string& className, const HostArgs& args) override;
    void release(const HostObject& handle) override;

    // Classes are found through this class loader (a global reference the
    // caller keeps) instead of FindClass. On Android a thread the game started
    // sees only the system's classes through FindClass; the application's
    // loader, taken while Java loads the game's library, sees the host's too.
    void useClassLoader(jobject loader) { classLoader_ = loader; }

    // Global references handed out and not yet released.
    std::size_t openHandles() const { return open_.size(); }

    // "android.net.Uri" -> "android/net/Uri"; the JNI descriptor of a call.
    static std::string internalName(const std::string& className);
    static std::string methodSignature(const HostArgs& args, const std::string& resultClass);

private:
    struct Held {
        jobject ref = nullptr;
        std::string className;
        bool isClass = false;
    };
    enum class Result { Void, Object };

    JNIEnv* env();
    jclass findClass(JNIEnv* env, const std::string& className);
    const Held& held(const HostObject& handle, const char* call);
    HostObject keep(JNIEnv* env, jobject local, std::string className, bool isClass);
    jclass classOf(JNIEnv* env, const Held& h);
    // The call's arguments as JNI values (strings made in the caller's local frame).
    std::vector<jvalue> javaArguments(JNIEnv* env, const HostArgs& args, const char* call);
    jobject staticField(JNIEnv* env, const HostObject& classOrObject, const std::string& field,
                        std::string* declaredClass);
    HostObject invoke(const HostObject& target, bool isStatic, const std::string& method, const HostArgs& args,
                      Result result, const std::string& resultClass);
    // Raises HostError (logged) when a Java exception is pending, after clearing it.
    void checkException(JNIEnv* env, const std::string& context);
    [[noreturn]] void fail(const std::string& message);

    JavaVM* vm_;
    LogSink log_;
    jobject classLoader_ = nullptr;
    std::map<std::uint64_t, Held> open_;
    std::uint64_t nextId_ = 1;
};

// Java strings from and to UTF-8 (JNI's own "modified UTF-8" differs for
// characters outside the basic plane, such as emoji).
jstring newJavaString(JNIEnv* env, const std::string& utf8);
std::string fromJavaString(JNIEnv* env, jstring s);

}  // namespace engine
