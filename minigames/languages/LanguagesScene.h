#pragma once
namespace engine {
class Engine;
}

namespace tumbletop {

// "Game14_Languages": the category menu, then ten picture cards on the board
// under the word to find with its speaker button, the exit button and the
// result overlay. Pictures and words come from vocabulary/words.json.
void buildLanguagesScene(engine::Engine& engine);

}  // namespace tumbletop
