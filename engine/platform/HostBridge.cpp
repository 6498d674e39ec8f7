#include "engine/platform/HostBridge.h"

#include "engine/core/Engine.h"
#include "engine/platform/NoHostBridge.h"

namespace engine {

HostRef::~HostRef() {
    if (!handle_) return;
    try {
        bridge_.release(handle_);
    } catch (...) {
        // Nothing a caller could do about it; the host frees it with the process.
    }
}

HostBridge& hostBridgeOf(Engine& engine) {
    if (HostBridge* provided = engine.service<HostBridge>()) return *provided;
    static NoHostBridge none;
    return none;
}

}  // namespace engine
