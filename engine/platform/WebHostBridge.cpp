/*
 * Stands in for a host application in the browser: method calls become one console line each,
 * while reading a string field or constructing an object raises HostError. Handles carry only a
 * name for those lines, and nothing is tracked behind them.
 */
#include "engine/platform/WebHostBridge.h"

#include <cstdio>
#include <string>

namespace engine {

WebHostBridge::WebHostBridge(Console console) : console_(std::move(console)) {
    if (!console_)
        console_ = [](std::string_view line) {
            // A string_view need not end in a zero byte, so its length goes along as the
            // precision.
            std::printf("%.*s\n", static_cast<int>(line.size()), line.data());
            std::fflush(stdout);
        };
}

// Strings are quoted and objects appear by the name in their handle: "save" with the
// currentActivity handle and "a.png" gives: host: save currentActivity "a.png".
void WebHostBridge::tell(const std::string& method, const HostArgs& args) {
    std::string line = "host: " + method;
    for (const HostArg& arg : args) {
        if (const auto* text = std::get_if<std::string>(&arg))
            line += " \"" + *text + "\"";
        else
            line += " " + std::get<HostObject>(arg).className;
    }
    console_(line);
}

// Every class and field object is the same stand-in: one that takes every call.
HostObject WebHostBridge::openClass(const std::string& className) { return {1, className}; }
// The field's name takes the place of a class name, so tell can print it when the handle is passed
// as an argument.
HostObject WebHostBridge::getStaticObject(const HostObject&, const std::string& field) { return {1, field}; }

std::string WebHostBridge::getStaticString(const HostObject&, const std::string& field) {
    throw HostError("no host application in the browser: no " + field);
}

void WebHostBridge::callStatic(const HostObject&, const std::string& method, const HostArgs& args) {
    tell(method, args);
}
void WebHostBridge::callInstance(const HostObject&, const std::string& method, const HostArgs& args) {
    tell(method, args);
}
HostObject WebHostBridge::callStaticObject(const HostObject&, const std::string& method, const HostArgs& args,
                                           const std::string&) {
    tell(method, args);
    return {};
}
HostObject WebHostBridge::callInstanceObject(const HostObject&, const std::string& method, const HostArgs& args,
                                             const std::string&) {
    tell(method, args);
    return {};
}
// Raises without calling tell, so a refused construction leaves no console line.
HostObject WebHostBridge::construct(const std::string& className, const HostArgs&) {
    throw HostError("no host application in the browser: no " + className);
}

}  // namespace engine
