/*
 * Stands in for the host when the game runs without one: each lookup, call or construction throws
 * HostError, so callers take the same failure path as with a real host.
 */
#include "engine/platform/NoHostBridge.h"

namespace engine {

namespace {
// Being noreturn lets the methods below that promise a value end without a return statement. The
// message ends in the name asked for, such as "no host application: currentActivity".
[[noreturn]] void noHost(const std::string& what) {
    throw HostError("no host application: " + what);
}
}  // namespace

HostObject NoHostBridge::openClass(const std::string& className) {
    noHost(className);
}
HostObject NoHostBridge::getStaticObject(const HostObject&, const std::string& field) {
    noHost(field);
}
std::string NoHostBridge::getStaticString(const HostObject&, const std::string& field) {
    noHost(field);
}
void NoHostBridge::callStatic(const HostObject&, const std::string& method, const HostArgs&) {
    noHost(method);
}
void NoHostBridge::callInstance(const HostObject&, const std::string& method, const HostArgs&) {
    noHost(method);
}
HostObject NoHostBridge::callStaticObject(const HostObject&, const std::string& method, const HostArgs&,
                                          const std::string&) {
    noHost(method);
}
HostObject NoHostBridge::callInstanceObject(const HostObject&, const std::string& method, const HostArgs&,
                                            const std::string&) {
    noHost(method);
}
HostObject NoHostBridge::construct(const std::string& className, const HostArgs&) {
    noHost(className);
}
// Does not throw, unlike the rest: no handle was ever given out here, so there is nothing to free.
void NoHostBridge::release(const HostObject&) {}

}  // namespace engine
