#pragma once
// A host for tests and scripts: it records every call, answers with scripted
// static strings (the store build's "platformName", or none), fails the
// methods it is told to, and can answer a method call with a message to the
// game (a rewarded video granted or refused).
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/HostChannel.h"
#include "engine/platform/HostBridge.h"

namespace engine {

enum class HostCallKind { OpenClass, GetStaticObject, GetStaticString, CallStatic, CallInstance, Construct, Release };

struct HostCall {
    HostCallKind kind;
    std::string target;  // class name of the handle the call went to ("" for openClass/construct)
    std::string name;    // class, field or method
    std::optional<std::string> argument;
    bool failed = false;  // raised HostError
};

const char* hostCallKindName(HostCallKind kind);

class RecordingHostBridge : public HostBridge {
public:
    // The class of the activity behind the player's "currentActivity".
    static constexpr const char* kActivityClass = "org.tumbletop.app.GameActivity";

    explicit RecordingHostBridge(HostChannel* replies = nullptr) : channel_(replies) {}

    // Static String fields of the activity's class; an unset field raises.
    void setStaticString(const std::string& field, std::string value) { staticStrings_[field] = std::move(value); }
    void removeStaticString(const std::string& field) { staticStrings_.erase(field); }
    // Calls of this method raise HostError, like an exception thrown by the host.
    void failMethod(const std::string& method) { failing_.insert(method); }
    // Every call of `method` is answered with `reply` through the message channel.
    void replyTo(const std::string& method, HostMessage reply) { repliesByMethod_[method] = std::move(reply); }
    void stopReplying(const std::string& method) { repliesByMethod_.erase(method); }

    const std::vector<HostCall>& calls() const { return calls_; }
    // The methods called (static or instance), in order.
    std::vector<std::string> methodsCalled() const;
    // Method calls since the previous take, for dumps.
    std::vector<HostCall> takeMethodCalls();
    // Handles handed out and not yet released.
    std::size_t openHandles() const { return open_.size(); }

    HostObject openClass(const std::string& className) override;
    HostObject getStaticObject(const HostObject& classOrObject, const std::string& field) override;
    std::string getStaticString(const HostObject& classOrObject, const std::string& field) override;
    void callStatic(const HostObject& classOrObject, const std::string& method,
                    const std::optional<std::string>& argument) override;
    void callInstance(const HostObject& object, const std::string& method,
                      const std::optional<std::string>& argument) override;
    HostObject construct(const std::string& className, const std::vector<std::string>& arguments) override;
    void release(const HostObject& handle) override;

protected:
    // What a method call does once recorded (the simulated host shows placeholders here).
    virtual void onMethodCalled(const std::string& method, const std::optional<std::string>& argument);

private:
    HostObject hand(std::string className);
    void requireOpen(const HostObject& handle, HostCall& call);
    void methodCall(HostCallKind kind, const HostObject& target, const std::string& method,
                    const std::optional<std::string>& argument);
    [[noreturn]] void fail(HostCall& call, const std::string& why);

    HostChannel* channel_;
    std::map<std::string, std::string> staticStrings_;
    std::set<std::string> failing_;
    std::map<std::string, HostMessage> repliesByMethod_;
    std::vector<HostCall> calls_;
    std::size_t taken_ = 0;
    std::map<std::uint64_t, std::string> open_;
    std::uint64_t nextId_ = 1;
};

}  // namespace engine
