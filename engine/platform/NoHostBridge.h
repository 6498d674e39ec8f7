#pragma once
// The desktop default: there is no host application, so every call raises
// HostError and the game carries on as if the host had ignored it.
#include "engine/platform/HostBridge.h"

namespace engine {

class NoHostBridge : public HostBridge {
public:
    HostObject openClass(const std::string& className) override;
    HostObject getStaticObject(const HostObject& classOrObject, const std::string& field) override;
    std::string getStaticString(const HostObject& classOrObject, const std::string& field) override;
    void callStatic(const HostObject& classOrObject, const std::string& method,
                    const std::optional<std::string>& argument) override;
    void callInstance(const HostObject& object, const std::string& method,
                      const std::optional<std::string>& argument) override;
    HostObject construct(const std::string& className, const std::vector<std::string>& arguments) override;
    void release(const HostObject& handle) override;
};

}  // namespace engine
