/*
 * Binds a component's named operation as a signal handler, through a Ref that is checked at each
 * raise.
 */
#include "engine/core/Signal.h"

#include "engine/core/Component.h"

namespace engine {

Signal::Id Signal::addCall(Component& target, std::string operation, Arg arg) {
    Ref<Component> ref(target);
    return add([ref, op = std::move(operation), a = std::move(arg)] {
        if (Component* c = ref.get(); c && !c->isDestroying()) c->call(op, a);
    });
}

}  // namespace engine
