#pragma once
namespace engine {
class Engine;
}

namespace tumbletop {

// "Game13_PatternsMath": dice and numerals, the row, the pieces, the bar and the overlay.
void buildPatternsMathScene(engine::Engine& engine);

}  // namespace tumbletop
