#pragma once
// The browser's host: the page carries no ad code and no host application, so
// the game's player and its activity are stand-ins whose methods do nothing
// but say on the page's console what was asked ("host: ADShowChaPing"). Fields
// the host would answer (the store's "platformName") are absent, as on the
// desktop, and objects it would make are null. The console line is written
// whether or not the engine's log is switched off (the ad facade switches it
// off), so a parent or a test can see every call.
#include <functional>
#include <string_view>

#include "engine/platform/HostBridge.h"

namespace engine {

class WebHostBridge : public HostBridge {
public:
    using Console = std::function<void(std::string_view line)>;
    explicit WebHostBridge(Console console = {});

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
    void release(const HostObject&) override {}

private:
    void tell(const std::string& method, const HostArgs& args);
    Console console_;
};

}  // namespace engine
