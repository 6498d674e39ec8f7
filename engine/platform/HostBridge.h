#pragma once
// The bridge to the application that hosts the game on a device (on Android:
// Java classes and objects reached by name). The game reads static fields,
// calls static and instance methods, and constructs objects. Arguments are
// strings or objects the host handed out earlier; a method returns nothing
// or an object. Any call may raise HostError: not running inside a host, no
// such class, field or method, or an exception thrown by the host.
//
// Classes and objects come back as handles that must be released (they are
// references the host keeps alive for us); HostRef releases on scope exit,
// also when a call in between failed.
//
// For a bridge over JNI: a string argument is a java.lang.String, an object
// argument is declared as the class its handle names (HostObject::className),
// and an object result as `resultClass`. So the game's
//     callStaticObject(uri, "parse", {"file:///x.png"}, "android.net.Uri")
// is the static method "parse" with the signature
// "(Ljava/lang/String;)Landroid/net/Uri;", a void call has the result "V",
// and construct() calls the constructor "<init>" with the arguments' types.
// A host that declares a parameter as a supertype of the object passed must
// be looked up by reflection instead; the game passes the exact classes.
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

namespace engine {

class Engine;

class HostError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A class or an object on the host side. Id 0 is no object (a null result).
struct HostObject {
    std::uint64_t id = 0;
    std::string className;
    explicit operator bool() const { return id != 0; }
};

// One argument of a host call: a string, or an object handle still open.
using HostArg = std::variant<std::string, HostObject>;
using HostArgs = std::vector<HostArg>;

class HostBridge {
public:
    virtual ~HostBridge() = default;

    virtual HostObject openClass(const std::string& className) = 0;
    // A static field of a class, or of the class of an object.
    virtual HostObject getStaticObject(const HostObject& classOrObject, const std::string& field) = 0;
    virtual std::string getStaticString(const HostObject& classOrObject, const std::string& field) = 0;
    // Methods that return nothing.
    virtual void callStatic(const HostObject& classOrObject, const std::string& method, const HostArgs& args) = 0;
    virtual void callInstance(const HostObject& object, const std::string& method, const HostArgs& args) = 0;
    // Methods that return an object of `resultClass`: a new handle to
    // release, with id 0 when the host returned null.
    virtual HostObject callStaticObject(const HostObject& classOrObject, const std::string& method,
                                        const HostArgs& args, const std::string& resultClass) = 0;
    virtual HostObject callInstanceObject(const HostObject& object, const std::string& method, const HostArgs& args,
                                          const std::string& resultClass) = 0;
    virtual HostObject construct(const std::string& className, const HostArgs& args) = 0;
    virtual void release(const HostObject& handle) = 0;
};

// The engine's player class on the host and its static field holding the
// running activity, through which the game reaches the host's own methods.
inline constexpr const char* kHostPlayerClass = "org.tumbletop.engine.TumbletopPlayer";
inline constexpr const char* kHostCurrentActivityField = "currentActivity";

// Owns one handle and releases it when it goes out of scope. A failing
// release is dropped: it runs during unwinding too.
class HostRef {
public:
    HostRef(HostBridge& bridge, HostObject handle) : bridge_(bridge), handle_(std::move(handle)) {}
    ~HostRef();
    HostRef(const HostRef&) = delete;
    HostRef& operator=(const HostRef&) = delete;
    const HostObject& get() const { return handle_; }

private:
    HostBridge& bridge_;
    HostObject handle_;
};

// The bridge the engine was given (engine.provide<HostBridge>), or the
// no-host bridge when there is none.
HostBridge& hostBridgeOf(Engine& engine);

}  // namespace engine
