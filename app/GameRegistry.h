#pragma once
// Every scene of the game, registered from one explicit list (a static
// initialiser in a static library would be dropped silently by the linker).
namespace engine {
class Engine;
}

namespace tumbletop {

void registerAllScenes(engine::Engine& engine);

}  // namespace tumbletop
