/*
 * Simulates the host in memory: calls across the bridge are appended to calls_, checked, and then
 * answered or failed. The record comes before the checks, so a refused call stays in the list,
 * marked as failed, while the caller gets HostError. Handles come from hand(), which files a class
 * name and a readable description under a new id; release() drops both, and later use of that id
 * is refused. Method calls share methodCall(), which runs the onMethodCalled() hook that may queue
 * a scripted reply.
 */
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

namespace {
// Calls that return an object are recorded under these same two kinds, so they count as method
// calls too; constructions and field reads do not.
bool isMethodCall(const HostCall& c) {
    return c.kind == HostCallKind::CallInstance || c.kind == HostCallKind::CallStatic;
}

std::string joined(const std::vector<std::string>& parts) {
    std::string out;
    for (const auto& p : parts) out += (out.empty() ? "" : ", ") + p;
    return out;
}
}  // namespace

std::vector<std::string> RecordingHostBridge::methodsCalled() const {
    std::vector<std::string> out;
    for (const auto& c : calls_)
        if (isMethodCall(c)) out.push_back(c.name);
    return out;
}

std::vector<HostCall> RecordingHostBridge::callsOf(const std::string& method) const {
    std::vector<HostCall> out;
    for (const auto& c : calls_)
        if (isMethodCall(c) && c.name == method) out.push_back(c);
    return out;
}

// taken_ also moves past records that are not method calls. With openClass, callStatic and release
// recorded, the first take returns one call and leaves taken_ at 3; a second take returns nothing
// until more is recorded.
std::vector<HostCall> RecordingHostBridge::takeMethodCalls() {
    std::vector<HostCall> out;
    for (; taken_ < calls_.size(); ++taken_)
        if (isMethodCall(calls_[taken_])) out.push_back(calls_[taken_]);
    return out;
}

// Only open handles have a description, so a released one reads as its bare class name. Text
// already stored in a record is not changed by a later release.
std::string RecordingHostBridge::describe(const HostArg& argument) const {
    if (const auto* text = std::get_if<std::string>(&argument)) return *text;
    const HostObject& object = std::get<HostObject>(argument);
    if (!object) return "null";
    auto it = descriptions_.find(object.id);
    return it != descriptions_.end() ? it->second : object.className;
}

std::vector<std::string> RecordingHostBridge::describeAll(const HostArgs& args) const {
    std::vector<std::string> out;
    for (const HostArg& a : args) out.push_back(describe(a));
    return out;
}

// Ids count up and are not reused, so a stale handle cannot match a newer object. open_ and
// descriptions_ gain and lose an id together.
HostObject RecordingHostBridge::hand(std::string className, std::string description) {
    HostObject h{nextId_++, std::move(className)};
    open_[h.id] = h.className;
    descriptions_[h.id] = std::move(description);
    return h;
}

// Marks the record before throwing, because the record outlives the exception. Nothing may be
// appended to calls_ between recording a call and failing it, or the reference could dangle.
void RecordingHostBridge::fail(HostCall& call, const std::string& why) {
    call.failed = true;
    throw HostError(why);
}

void RecordingHostBridge::requireOpen(const HostObject& handle, HostCall& call) {
    if (!open_.contains(handle.id)) fail(call, "stale or unknown handle for " + call.name);
}

HostObject RecordingHostBridge::openClass(const std::string& className) {
    calls_.push_back({HostCallKind::OpenClass, "", className, {}});
    return hand(className, className);
}

HostObject RecordingHostBridge::getStaticObject(const HostObject& classOrObject, const std::string& field) {
    HostCall& call = calls_.emplace_back(HostCall{HostCallKind::GetStaticObject, classOrObject.className, field, {}});
    requireOpen(classOrObject, call);
    if (classOrObject.className != kHostPlayerClass || field != kHostCurrentActivityField)
        fail(call, "no static object " + field + " in " + classOrObject.className);
    return hand(kActivityClass, kActivityClass);
}

std::string RecordingHostBridge::getStaticString(const HostObject& classOrObject, const std::string& field) {
    HostCall& call = calls_.emplace_back(HostCall{HostCallKind::GetStaticString, classOrObject.className, field, {}});
    requireOpen(classOrObject, call);
    // Strings are found by field name alone, so the class is checked as well: they answer only for
    // a handle whose class is kActivityClass, such as the one getStaticObject() returns.
    auto it = staticStrings_.find(field);
    if (classOrObject.className != kActivityClass || it == staticStrings_.end())
        fail(call, "no static String " + field + " in " + classOrObject.className);
    return it->second;
}

// The order matters: record, check the target, check object arguments, apply a scripted failure,
// then run the hook. A call refused at an earlier step therefore sends no reply. A null object
// argument is accepted and recorded as null.
HostCall& RecordingHostBridge::methodCall(HostCallKind kind, const HostObject& target, const std::string& method,
                                          const HostArgs& args) {
    HostCall& call = calls_.emplace_back(HostCall{kind, target.className, method, describeAll(args)});
    requireOpen(target, call);
    for (const HostArg& a : args)
        if (const auto* object = std::get_if<HostObject>(&a); object && *object) requireOpen(*object, call);
    if (failing_.contains(method)) fail(call, "the host threw in " + method);
    // A copy: the override may record further calls, which moves the record.
    const std::optional<std::string> first = call.argument();
    // The hook can append calls of its own, so the position is saved here; afterwards the last
    // element may be another call.
    const std::size_t index = calls_.size() - 1;
    onMethodCalled(method, first);
    return calls_[index];
}

// The stored reply stays in the map and answers the next call too. An override that does not call
// this one turns scripted replies off.
void RecordingHostBridge::onMethodCalled(const std::string& method, const std::optional<std::string>&) {
    auto it = repliesByMethod_.find(method);
    if (it != repliesByMethod_.end() && channel_) channel_->post(it->second);
}

void RecordingHostBridge::callStatic(const HostObject& classOrObject, const std::string& method, const HostArgs& args) {
    methodCall(HostCallKind::CallStatic, classOrObject, method, args);
}

void RecordingHostBridge::callInstance(const HostObject& object, const std::string& method, const HostArgs& args) {
    methodCall(HostCallKind::CallInstance, object, method, args);
}

HostObject RecordingHostBridge::callStaticObject(const HostObject& classOrObject, const std::string& method,
                                                 const HostArgs& args, const std::string& resultClass) {
    HostCall& call = methodCall(HostCallKind::CallStatic, classOrObject, method, args);
    return hand(resultClass, resultClass + "(" + joined(call.arguments) + ")");
}

HostObject RecordingHostBridge::callInstanceObject(const HostObject& object, const std::string& method,
                                                   const HostArgs& args, const std::string& resultClass) {
    HostCall& call = methodCall(HostCallKind::CallInstance, object, method, args);
    return hand(resultClass, resultClass + "(" + joined(call.arguments) + ")");
}

// There is no target handle, and onMethodCalled() does not run, so a construction gets no reply.
// failing_ holds method and class names in one set.
HostObject RecordingHostBridge::construct(const std::string& className, const HostArgs& args) {
    HostCall& call = calls_.emplace_back(HostCall{HostCallKind::Construct, "", className, describeAll(args)});
    for (const HostArg& a : args)
        if (const auto* object = std::get_if<HostObject>(&a); object && *object) requireOpen(*object, call);
    if (failing_.contains(className)) fail(call, "the host threw constructing " + className);
    return hand(className, className + "(" + joined(call.arguments) + ")");
}

void RecordingHostBridge::release(const HostObject& handle) {
    HostCall& call = calls_.emplace_back(HostCall{HostCallKind::Release, handle.className, handle.className, {}});
    if (open_.erase(handle.id) == 0) fail(call, "released twice: " + handle.className);
    descriptions_.erase(handle.id);
}

}  // namespace engine
