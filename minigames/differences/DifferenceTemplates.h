#pragma once
// The difference overlays "Game1/Diff" + level: four areas, each with a
// collider over one difference and a hidden marker ring as its first child.
// One template serves both pictures; the game places a copy over each.
namespace engine {
class Engine;
}

namespace tumbletop {

void registerDifferenceTemplates(engine::Engine& engine);

}  // namespace tumbletop
