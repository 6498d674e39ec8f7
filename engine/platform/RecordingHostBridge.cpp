#include "engine/platform/RecordingHostBridge.h"

namespace engine {

const char* hostCallKindName(HostCallKind kind) {
    switch (kind) {
        case HostCallKind::OpenClass:
            return "openClass";
        case HostCallKind::GetStaticObject:
            return "getStaticObject";
        case HostCallKind::GetStaticString:
            return "getStaticString";
        case HostCallKind::CallStatic:
            return "callStatic";
        case HostCallKind::CallInstance:
            return "callInstance";
        case HostCallKind::Construct:
            return "construct";
        case HostCallKind::Release:
            return "release";
    }
    return "call";
}

std::vector<std::string> RecordingHostBridge::methodsCalled() const {
    std::vector<std::string> out;
    for (const auto& c : calls_)
        if (c.kind == HostCallKind::CallInstance || c.kind == HostCallKind::CallStatic) out.push_back(c.name);
    return out;
}

std::vector<HostCall> RecordingHostBridge::takeMethodCalls() {
    std::vector<HostCall> out;
    for (; taken_ < calls_.size(); ++taken_) {
        const HostCall& c = calls_[taken_];
        if (c.kind == HostCallKind::CallInstance || c.kind == HostCallKind::CallStatic) out.push_back(c);
    }
    return out;
}

HostObject RecordingHostBridge::hand(std::string className) {
    HostObject h{nextId_++, std::move(className)};
    open_[h.id] = h.className;
    return h;
}

void RecordingHostBridge::fail(HostCall& call, const std::string& why) {
    call.failed = true;
    throw HostError(why);
}

void RecordingHostBridge::requireOpen(const HostObject& handle, HostCall& call) {
    if (!open_.contains(handle.id)) fail(call, "stale or unknown handle for " + call.name);
}

HostObject RecordingHostBridge::openClass(const std::string& className) {
    calls_.push_back({HostCallKind::OpenClass, "", className, std::nullopt});
    return hand(className);
}

HostObject RecordingHostBridge::getStaticObject(const HostObject& classOrObject, const std::string& field) {
    HostCall& call = calls_.emplace_back(HostCall{HostCallKind::GetStaticObject, classOrObject.className, field, {}});
    requireOpen(classOrObject, call);
    if (classOrObject.className != kHostPlayerClass || field != kHostCurrentActivityField)
        fail(call, "no static object " + field + " in " + classOrObject.className);
    return hand(kActivityClass);
}

std::string RecordingHostBridge::getStaticString(const HostObject& classOrObject, const std::string& field) {
    HostCall& call = calls_.emplace_back(HostCall{HostCallKind::GetStaticString, classOrObject.className, field, {}});
    requireOpen(classOrObject, call);
    auto it = staticStrings_.find(field);
    if (classOrObject.className != kActivityClass || it == staticStrings_.end())
        fail(call, "no static String " + field + " in " + classOrObject.className);
    return it->second;
}

void RecordingHostBridge::methodCall(HostCallKind kind, const HostObject& target, const std::string& method,
                                     const std::optional<std::string>& argument) {
    HostCall& call = calls_.emplace_back(HostCall{kind, target.className, method, argument});
    requireOpen(target, call);
    if (failing_.contains(method)) fail(call, "the host threw in " + method);
    onMethodCalled(method, argument);
}

void RecordingHostBridge::onMethodCalled(const std::string& method, const std::optional<std::string>&) {
    auto it = repliesByMethod_.find(method);
    if (it != repliesByMethod_.end() && channel_) channel_->post(it->second);
}

void RecordingHostBridge::callStatic(const HostObject& classOrObject, const std::string& method,
                                     const std::optional<std::string>& argument) {
    methodCall(HostCallKind::CallStatic, classOrObject, method, argument);
}

void RecordingHostBridge::callInstance(const HostObject& object, const std::string& method,
                                       const std::optional<std::string>& argument) {
    methodCall(HostCallKind::CallInstance, object, method, argument);
}

HostObject RecordingHostBridge::construct(const std::string& className, const std::vector<std::string>& arguments) {
    HostCall call{HostCallKind::Construct, "", className, {}};
    if (!arguments.empty()) call.argument = arguments.front();
    calls_.push_back(std::move(call));
    return hand(className);
}

void RecordingHostBridge::release(const HostObject& handle) {
    HostCall& call = calls_.emplace_back(HostCall{HostCallKind::Release, handle.className, handle.className, {}});
    if (open_.erase(handle.id) == 0) fail(call, "released twice: " + handle.className);
}

}  // namespace engine
