#pragma once
// A host for tests and scripts: it records every call, answers with scripted
// static strings (the store build's "platformName", or none), fails the
// methods (or constructors) it is told to, and can answer a method call with
// a message to the game (a rewarded video granted or refused). Every object
// it hands out remembers how it was made ("android.net.Uri(file:///a.png)"),
// so a test or a dump can read what an object argument stood for.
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
    std::string target;                  // class name of the handle the call went to ("" for openClass/construct)
    std::string name;                    // class, field or method
    std::vector<std::string> arguments;  // strings as given, objects as they were made
    bool failed = false;                 // raised HostError

    // The first argument, if any (most host methods take one string).
    std::optional<std::string> argument() const {
        if (arguments.empty()) return std::nullopt;
        return arguments.front();
    }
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
    // Calls of this method (or constructions of this class) raise HostError,
    // like an exception thrown by the host.
    void failMethod(const std::string& method) { failing_.insert(method); }
    // Every call of `method` is answered with `reply` through the message channel.
    void replyTo(const std::string& method, HostMessage reply) { repliesByMethod_[method] = std::move(reply); }
    void stopReplying(const std::string& method) { repliesByMethod_.erase(method); }

    const std::vector<HostCall>& calls() const { return calls_; }
    // The methods called (static or instance), in order.
    std::vector<std::string> methodsCalled() const;
    // The calls of one method, in order.
    std::vector<HostCall> callsOf(const std::string& method) const;
    // Method calls since the previous take, for dumps.
    std::vector<HostCall> takeMethodCalls();
    // Handles handed out and not yet released.
    std::size_t openHandles() const { return open_.size(); }
    // How an argument reads in the record.
    std::string describe(const HostArg& argument) const;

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

protected:
    // What a method call does once recorded (the simulated host shows
    // placeholders here); `argument` is the first argument as recorded.
    virtual void onMethodCalled(const std::string& method, const std::optional<std::string>& argument);

private:
    HostObject hand(std::string className, std::string description);
    void requireOpen(const HostObject& handle, HostCall& call);
    HostCall& methodCall(HostCallKind kind, const HostObject& target, const std::string& method, const HostArgs& args);
    std::vector<std::string> describeAll(const HostArgs& args) const;
    [[noreturn]] void fail(HostCall& call, const std::string& why);

    HostChannel* channel_;
    std::map<std::string, std::string> staticStrings_;
    std::set<std::string> failing_;
    std::map<std::string, HostMessage> repliesByMethod_;
    std::vector<HostCall> calls_;
    std::size_t taken_ = 0;
    std::map<std::uint64_t, std::string> open_;          // handle -> class name
    std::map<std::uint64_t, std::string> descriptions_;  // handle -> how it was made
    std::uint64_t nextId_ = 1;
};

}  // namespace engine
