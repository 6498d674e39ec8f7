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
    void callStatic(const HostObject& classOrObject, const std::string& method, const HostArgs& args) override;
    void callInstance(const HostObject& object, const std::string& method, const HostArgs& args) override;
    HostObject callStaticObject(const HostObject& classOrObject, const std::string& method, const HostArgs& args,
                                const std::string& resultClass) override;
    HostObject callInstanceObject(const HostObject& object, const std::string& method, const HostArgs& args,
                                  const std::string& resultClass) override;
    HostObject construct(const std::string& className, const HostArgs& args) override;
    void release(const HostObject& handle) override;
};

}  // namespace engine
